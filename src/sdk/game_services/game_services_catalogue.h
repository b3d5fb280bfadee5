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

// The achievements screen: a summary line, then one line per registered achievement, unlocked
// (★) or locked (☆) with the progress reported so far; achievements reported but not
// registered follow by their identifier.
std::vector<std::string> AchievementScreenLines(const GameServicesRecord& record,
                                                const GameServicesCatalogue& catalogue);
// The leaderboards screen: per registered leaderboard (then those only reported) its name, the
// player's best score and place, and the top ten with the player among the rivals.
std::vector<std::string> LeaderboardScreenLines(const GameServicesRecord& record,
                                                const GameServicesCatalogue& catalogue);

}  // namespace sdk::game_services
