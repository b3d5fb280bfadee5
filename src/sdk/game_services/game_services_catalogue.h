#pragma once
// What the game registered with the game services, as their console would hold it: the ten
// achievements with their names and what unlocks them, the leaderboard's name, and the other
// players the stand-in's leaderboard ranks the local player among. The built-in screens list
// from here; progress and scores come from the player's record.
#include <cstdint>
#include <string>
#include <vector>

namespace sdk::game_services {

struct CatalogueAchievement {
    std::string id;
    std::string name;
    std::string description;
};

struct CatalogueLeaderboard {
    std::string id;
    std::string name;
};

struct CatalogueRival {
    std::string name;
    std::int64_t score;
};

struct GameServicesCatalogue {
    std::vector<CatalogueAchievement> achievements;  // in the order the screen lists them
    std::vector<CatalogueLeaderboard> leaderboards;
    std::vector<CatalogueRival> rivals;  // best first
    // The local player's name on the screens.
    std::string playerName;

    static const GameServicesCatalogue& Get();
};

struct GameServicesRecord;

// One achievement as the achievements screen shows it.
struct AchievementEntry {
    std::string name;         // the registered name; the identifier of one only reported
    std::string description;  // what unlocks it ("" for one only reported)
    bool registered = true;
    bool unlocked = false;
    double progress = 0;  // per cent reported so far
};

// The registered achievements in the catalogue's order, then those reported but not
// registered, by identifier.
std::vector<AchievementEntry> AchievementEntries(const GameServicesRecord& record,
                                                 const GameServicesCatalogue& catalogue);

// One leaderboard as the leaderboards screen shows it: the player's best and place once a score
// was reported, and the top ten with the player among the rivals.
struct LeaderboardRow {
    std::int64_t place = 0;
    std::string name;
    std::int64_t score = 0;
    bool isPlayer = false;
};
struct LeaderboardEntry {
    std::string name;
    bool hasScore = false;
    std::int64_t bestScore = 0;
    std::int64_t place = 0;
    std::int64_t players = 0;  // the player and the rivals
    std::vector<LeaderboardRow> top;
};

// The registered leaderboards, then those only reported (named by their identifier).
std::vector<LeaderboardEntry> LeaderboardEntries(const GameServicesRecord& record,
                                                 const GameServicesCatalogue& catalogue);

// The achievements screen in words: a summary line, then one line per achievement, unlocked (★)
// or locked (☆) with the progress reported so far; those only reported by their identifier.
std::vector<std::string> AchievementScreenLines(const std::vector<AchievementEntry>& entries);
std::vector<std::string> AchievementScreenLines(const GameServicesRecord& record,
                                                const GameServicesCatalogue& catalogue);
// The leaderboards screen in words: per leaderboard its name, the player's best score and
// place, and the top ten.
std::vector<std::string> LeaderboardScreenLines(const std::vector<LeaderboardEntry>& entries);
std::vector<std::string> LeaderboardScreenLines(const GameServicesRecord& record,
                                                const GameServicesCatalogue& catalogue);
// The number of unlocked achievements among entries.
int UnlockedCount(const std::vector<AchievementEntry>& entries);
// A score as the screens write it ("38,200").
std::string ScoreText(std::int64_t score);

}  // namespace sdk::game_services
