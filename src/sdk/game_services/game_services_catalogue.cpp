#include "sdk/game_services/game_services_catalogue.h"

#include <algorithm>
#include <set>

#include "engine/runtime/format.h"
#include "sdk/game_services/game_services_record.h"

namespace sdk::game_services {

const GameServicesCatalogue& GameServicesCatalogue::Get() {
    static const GameServicesCatalogue catalogue = [] {
        GameServicesCatalogue c;
        const char* names[] = {"Starter",    "Trainee", "Rookie",        "Novice", "Amateur",
                               "Proficient", "Expert",  "Quick Fingers", "Master", "Legend"};
        for (int i = 0; i < 10; ++i) {
            const std::string number = std::to_string(i + 1);
            c.achievements.push_back({"rowfallach" + std::string(6 - number.size(), '0') + number,
                                      names[i],
                                      "Complete " + std::to_string(10 * (i + 1)) + " levels"});
        }
        c.leaderboards.push_back({"rowfalllbd000001", "Global leaderboard"});
        c.rivals = {{"Mira", 412000}, {"Jonas", 186400}, {"Priya", 121750},
                    {"Kenji", 88300}, {"Lotte", 61200},  {"Sam", 40150},
                    {"Ines", 24800},  {"Theo", 12600},   {"Ada", 5400}};
        c.playerName = "You";
        return c;
    }();
    return catalogue;
}

std::string ScoreText(std::int64_t score) {
    return engine::Format("{0:N0}", score);
}

std::vector<AchievementEntry> AchievementEntries(const GameServicesRecord& record,
                                                 const GameServicesCatalogue& catalogue) {
    std::vector<AchievementEntry> entries;
    std::set<std::string> listed;
    for (const CatalogueAchievement& a : catalogue.achievements) {
        listed.insert(a.id);
        const auto it = record.achievements.find(a.id);
        const bool done = it != record.achievements.end() && it->second.unlocked;
        const double progress = it != record.achievements.end() ? it->second.progress : 0.0;
        entries.push_back({a.name, a.description, true, done, progress});
    }
    for (const auto& [id, a] : record.achievements) {
        if (!listed.count(id)) entries.push_back({id, "", false, a.unlocked, a.progress});
    }
    return entries;
}

int UnlockedCount(const std::vector<AchievementEntry>& entries) {
    return static_cast<int>(std::count_if(entries.begin(), entries.end(),
                                          [](const AchievementEntry& e) { return e.unlocked; }));
}

std::vector<std::string> AchievementScreenLines(const std::vector<AchievementEntry>& entries) {
    std::vector<std::string> lines;
    lines.push_back(engine::Format("{0} of {1} unlocked", UnlockedCount(entries), entries.size()));
    for (const AchievementEntry& a : entries) {
        if (!a.registered) {
            lines.push_back(a.unlocked ? a.name + "  unlocked"
                                       : engine::Format("{0}  {1:0}%", a.name, a.progress));
        } else {
            lines.push_back(a.unlocked
                                ? engine::Format("★ {0} · {1} · unlocked", a.name, a.description)
                                : engine::Format("☆ {0} · {1} · locked, {2:0}%", a.name,
                                                 a.description, a.progress));
        }
    }
    return lines;
}

std::vector<std::string> AchievementScreenLines(const GameServicesRecord& record,
                                                const GameServicesCatalogue& catalogue) {
    return AchievementScreenLines(AchievementEntries(record, catalogue));
}

std::vector<LeaderboardEntry> LeaderboardEntries(const GameServicesRecord& record,
                                                 const GameServicesCatalogue& catalogue) {
    std::vector<CatalogueLeaderboard> boards = catalogue.leaderboards;
    for (const auto& entry : record.leaderboards) {
        // Not a structured binding: the browser build's compiler cannot capture one.
        const std::string& id = entry.first;
        const bool known = std::any_of(boards.begin(), boards.end(),
                                       [&](const CatalogueLeaderboard& b) { return b.id == id; });
        if (!known) boards.push_back({id, id});
    }
    const auto rivals = static_cast<std::int64_t>(catalogue.rivals.size());
    std::vector<LeaderboardEntry> entries;
    for (const CatalogueLeaderboard& board : boards) {
        LeaderboardEntry& e = entries.emplace_back();
        e.name = board.name;
        e.players = rivals + 1;
        const auto it = record.leaderboards.find(board.id);
        e.hasScore = it != record.leaderboards.end() && it->second.reports > 0;
        if (!e.hasScore) {
            for (std::int64_t i = 0; i < rivals && i < 10; ++i) {
                const CatalogueRival& r = catalogue.rivals[static_cast<std::size_t>(i)];
                e.top.push_back({i + 1, r.name, r.score, false});
            }
            continue;
        }
        const std::int64_t best = it->second.bestScore;
        e.bestScore = best;
        // Ties go to the player: the rivals' scores were there first, but a tie shares the place.
        e.place = 1 + std::count_if(catalogue.rivals.begin(), catalogue.rivals.end(),
                                    [best](const CatalogueRival& r) { return r.score > best; });
        std::int64_t rank = 0;
        bool shown = false;
        for (std::size_t i = 0; i <= catalogue.rivals.size() && rank < 10; ++i) {
            if (!shown && (i == catalogue.rivals.size() || catalogue.rivals[i].score <= best)) {
                e.top.push_back({++rank, catalogue.playerName, best, true});
                shown = true;
            }
            if (i < catalogue.rivals.size() && rank < 10) {
                const CatalogueRival& r = catalogue.rivals[i];
                e.top.push_back({++rank, r.name, r.score, false});
            }
        }
    }
    return entries;
}

std::vector<std::string> LeaderboardScreenLines(const std::vector<LeaderboardEntry>& entries) {
    std::vector<std::string> lines;
    for (const LeaderboardEntry& board : entries) {
        if (!lines.empty()) lines.push_back("");
        lines.push_back(board.name);
        lines.push_back(board.hasScore
                            ? engine::Format("Your best: {0}, place {1} of {2}",
                                             ScoreText(board.bestScore), board.place, board.players)
                            : "No score yet: finish a level while signed in.");
        for (const LeaderboardRow& r : board.top) {
            lines.push_back(engine::Format("#{0}  {1}  {2}{3}", r.place, r.name, ScoreText(r.score),
                                           r.isPlayer ? "  ◀" : ""));
        }
    }
    return lines;
}

std::vector<std::string> LeaderboardScreenLines(const GameServicesRecord& record,
                                                const GameServicesCatalogue& catalogue) {
    return LeaderboardScreenLines(LeaderboardEntries(record, catalogue));
}

}  // namespace sdk::game_services
