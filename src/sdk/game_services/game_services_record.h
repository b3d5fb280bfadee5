#pragma once
// What the game-services stand-in keeps for the player, as the real services would keep it on
// their servers: achievement progress and leaderboard scores. It lives in "game_services.json" in
// the data folder, written atomically, so it survives restarts and a crash mid-write.
#include <cstddef>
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
    // The largest record read: thousands of times what a player's record holds.
    static constexpr std::size_t kMaxFileBytes = 1u << 20;

    std::map<std::string, AchievementRecord> achievements;
    std::map<std::string, LeaderboardRecord> leaderboards;

    enum class LoadOutcome {
        Absent,      // no file: a new player
        Loaded,      // read and understood
        MovedAside,  // read whole but damaged: kept as "game_services.json.damaged"
        Unreadable,  // not read (permissions, an I/O error, too large, not a regular file), or
                     // damaged and not movable: left in place, and must not be saved over
    };
    // The record in folder; empty when there is none. Temporaries that a killed save left behind
    // are removed first. A damaged file is moved aside to "game_services.json.damaged" (never
    // over an earlier copy) with a warning, so nothing in it is lost; a file that cannot be read
    // is left as it is, with a warning. outcome, when given, tells which.
    static GameServicesRecord Load(const std::string& folder, LoadOutcome* outcome = nullptr);
    // Replaces the file atomically. False when it cannot be written: with a warning, or, when
    // failure is given, with the reason put there instead (the caller decides what to say).
    bool Save(const std::string& folder, std::string* failure = nullptr) const;

    bool operator==(const GameServicesRecord&) const = default;
};

}  // namespace sdk::game_services
