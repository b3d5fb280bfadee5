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

namespace {

std::string Score(std::int64_t score) {
    return engine::Format("{0:N0}", score);
}

}  // namespace

std::vector<std::string> AchievementScreenLines(const GameServicesRecord& record,
                                                const GameServicesCatalogue& catalogue) {
    std::vector<std::string> entries;
    int unlocked = 0;
    std::set<std::string> listed;
    for (const CatalogueAchievement& a : catalogue.achievements) {
        listed.insert(a.id);
        const auto it = record.achievements.find(a.id);
        const bool done = it != record.achievements.end() && it->second.unlocked;
        const double progress = it != record.achievements.end() ? it->second.progress : 0.0;
        unlocked += done ? 1 : 0;
        entries.push_back(
            done ? engine::Format("★ {0} · {1} · unlocked", a.name, a.description)
                 : engine::Format("☆ {0} · {1} · locked, {2:0}%", a.name, a.description, progress));
    }
    for (const auto& [id, a] : record.achievements) {
        if (listed.count(id)) continue;
        unlocked += a.unlocked ? 1 : 0;
        entries.push_back(a.unlocked ? id + "  unlocked"
                                     : engine::Format("{0}  {1:0}%", id, a.progress));
    }
    std::vector<std::string> lines;
    lines.push_back(engine::Format("{0} of {1} unlocked", unlocked, entries.size()));
    lines.insert(lines.end(), entries.begin(), entries.end());
    return lines;
}

std::vector<std::string> LeaderboardScreenLines(const GameServicesRecord& record,
                                                const GameServicesCatalogue& catalogue) {
    std::vector<CatalogueLeaderboard> boards = catalogue.leaderboards;
    for (const auto& entry : record.leaderboards) {
        // Not a structured binding: the browser build's compiler cannot capture one.
        const std::string& id = entry.first;
        const bool known = std::any_of(boards.begin(), boards.end(),
                                       [&](const CatalogueLeaderboard& b) { return b.id == id; });
        if (!known) boards.push_back({id, id});
    }
    std::vector<std::string> lines;
    for (const CatalogueLeaderboard& board : boards) {
        if (!lines.empty()) lines.push_back("");
        lines.push_back(board.name);
        const auto it = record.leaderboards.find(board.id);
        if (it == record.leaderboards.end() || it->second.reports == 0) {
            lines.push_back("No score yet: finish a level while signed in.");
            for (std::size_t i = 0; i < catalogue.rivals.size() && i < 10; ++i) {
                const CatalogueRival& r = catalogue.rivals[i];
                lines.push_back(engine::Format("#{0}  {1}  {2}", i + 1, r.name, Score(r.score)));
            }
            continue;
        }
        const std::int64_t best = it->second.bestScore;
        // Ties go to the player: the rivals' scores were there first, but a tie shares the place.
        const auto above =
            std::count_if(catalogue.rivals.begin(), catalogue.rivals.end(),
                          [best](const CatalogueRival& r) { return r.score > best; });
        const std::int64_t place = above + 1;
        lines.push_back(engine::Format("Your best: {0}, place {1} of {2}", Score(best), place,
                                       catalogue.rivals.size() + 1));
        std::int64_t rank = 0;
        bool shown = false;
        for (std::size_t i = 0; i <= catalogue.rivals.size() && rank < 10; ++i) {
            if (!shown && (i == catalogue.rivals.size() || catalogue.rivals[i].score <= best)) {
                lines.push_back(
                    engine::Format("#{0}  {1}  {2}  ◀", ++rank, catalogue.playerName, Score(best)));
                shown = true;
            }
            if (i < catalogue.rivals.size() && rank < 10) {
                const CatalogueRival& r = catalogue.rivals[i];
                lines.push_back(engine::Format("#{0}  {1}  {2}", ++rank, r.name, Score(r.score)));
            }
        }
    }
    return lines;
}

}  // namespace sdk::game_services
