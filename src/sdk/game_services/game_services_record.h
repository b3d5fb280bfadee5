#pragma once
// What the game-services stand-in keeps for the player, as the real services would keep it on
// their servers: achievement progress and leaderboard scores. It lives in "game_services.json" in
// the data folder, written atomically, so it survives restarts and a crash mid-write.
#include <cstdint>
#include <map>
#include <string>

namespace sdk::game_services {

struct AchievementRecord {
    double progress = 0;  // the highest progress reported, in per cent
    bool unlocked = false;
    bool operator==(const AchievementRecord&) const = default;
};

struct LeaderboardRecord {
    std::int64_t bestScore = 0;
    std::int64_t lastScore = 0;
    int reports = 0;
    bool operator==(const LeaderboardRecord&) const = default;
};

struct GameServicesRecord {
    static constexpr const char* kFileName = "game_services.json";

    std::map<std::string, AchievementRecord> achievements;
    std::map<std::string, LeaderboardRecord> leaderboards;

    // The record in folder; empty when there is none. A damaged file is moved aside to
    // "game_services.json.damaged" with a warning, so nothing in it is lost.
    static GameServicesRecord Load(const std::string& folder);
    // Replaces the file atomically. False, with a warning, when it cannot be written.
    bool Save(const std::string& folder) const;

    bool operator==(const GameServicesRecord&) const = default;
};

}  // namespace sdk::game_services
