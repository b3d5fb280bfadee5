// The game-event log on a short seeded run: one JSON object a line, in frame order, each kind
// with its fields, and what it tells agreeing with the run's own record.
#include "app/event_log.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "app/auto_player.h"
#include "app/run_recorder.h"
#include "support/game_harness.h"

namespace {

std::vector<nlohmann::json> Lines(const std::string& path) {
    std::ifstream in(path);
    std::vector<nlohmann::json> lines;
    for (std::string line; std::getline(in, line);) {
        nlohmann::json j = nlohmann::json::parse(line, nullptr, false);
        EXPECT_FALSE(j.is_discarded()) << "not JSON: " << line;
        lines.push_back(j);
    }
    return lines;
}

// The built-in player at skill, seeded, until the run has completed levels levels (or for 9000
// frames), its events logged to path in the game's data folder and the run recorded alongside.
struct LoggedRun {
    std::string path;
    rowfall::RunRecorder record;
};

void PlayLogged(harness::Game& game, float skill, int levels, LoggedRun& run) {
    run.path = game.process.data / "events.jsonl";
    std::FILE* file = std::fopen(run.path.c_str(), "w");
    ASSERT_NE(file, nullptr);
    rowfall::EventLog log(file);
    harness::Shaft& shaft = game.shaft;
    log.Attach(shaft.world);
    rowfall::AutoPlayer player(skill, 5);
    for (int i = 0; i < 9000 && run.record.Totals().levelsCompleted < levels; ++i) {
        shaft.Touch(player.Think(shaft.world));
        shaft.world.Step();
        run.record.Observe(shaft.world);
        log.Observe(shaft.world);
    }
    EXPECT_TRUE(log.Close());
    std::fclose(file);
}

}  // namespace

TEST(EventLog, ASeededRunWritesEveryEventInOrderWithItsFields) {
    harness::Game game;
    LoggedRun run;
    ASSERT_NO_FATAL_FAILURE(PlayLogged(game, 0.3f, 1, run));
    const rowfall::RunRecorder& record = run.record;
    ASSERT_EQ(record.Totals().levelsCompleted, 1);
    ASSERT_GT(record.Totals().deaths, 0) << "a player at 0.3 dies: the run shows no death";

    const std::vector<nlohmann::json> lines = Lines(run.path);
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.front()["kind"], "levelStarted");
    EXPECT_EQ(lines.front()["level"], 1);
    // The fields each kind carries, beyond frame, time and kind.
    const std::map<std::string, std::set<std::string>> fields = {
        {"bounce", {"row", "colours", "points"}},
        {"boost", {"row", "boost"}},
        {"smash", {"row", "points"}},
        {"death", {"row", "cause", "level", "deaths"}},
        {"continue", {"level", "continues"}},
        {"retry", {"level", "retries"}},
        {"tutorialShown", {"tutorial"}},
        {"panelShown", {"panel"}},
        {"panelHidden", {"panel"}},
        {"adShown", {"ad", "network"}},
        {"adClosed", {"ad", "network", "finished", "seconds"}},
        {"levelStarted", {"level", "points"}},
        {"levelCompleted", {"level", "points", "deaths", "continues", "retries", "frames"}},
        {"achievement", {"id"}},
        {"scoreReported", {"leaderboard", "score", "accepted"}},
    };
    std::map<std::string, int> count;
    std::int64_t frame = 0;
    double time = 0;
    bool adOnScreen = false;
    std::multiset<std::string> open;
    std::int64_t swipeShown = -1;
    for (const nlohmann::json& j : lines) {
        const std::string kind = j.value("kind", "");
        ASSERT_TRUE(fields.contains(kind)) << j.dump();
        std::set<std::string> got;
        for (const auto& [key, value] : j.items()) got.insert(key);
        std::set<std::string> want = fields.at(kind);
        want.insert({"frame", "time", "kind"});
        EXPECT_EQ(got, want) << j.dump();
        EXPECT_GE(j["frame"].get<std::int64_t>(), frame) << j.dump();
        EXPECT_GE(j["time"].get<double>(), time) << j.dump();
        frame = j["frame"];
        time = j["time"];
        ++count[kind];
        if (kind == "death") {
            EXPECT_TRUE(j["cause"] == "deadly block" || j["cause"] == "bounced block") << j.dump();
        }
        if (kind == "adShown") {
            EXPECT_FALSE(adOnScreen) << "two ads at once: " << j.dump();
            adOnScreen = true;
        }
        if (kind == "adClosed") {
            EXPECT_TRUE(adOnScreen) << "closed an ad never shown: " << j.dump();
            adOnScreen = false;
        }
        if (kind == "panelShown") open.insert(j["panel"].get<std::string>());
        if (kind == "panelHidden") {
            auto it = open.find(j["panel"].get<std::string>());
            EXPECT_NE(it, open.end()) << "hid a panel never shown: " << j.dump();
            if (it != open.end()) open.erase(it);
        }
        if (kind == "tutorialShown" && j["tutorial"] == "swipe") swipeShown = frame;
    }
    EXPECT_GE(swipeShown, 1) << "the swipe hint never showed";
    EXPECT_EQ(count["death"], record.Totals().deaths);
    EXPECT_EQ(count["continue"], record.Totals().continues);
    EXPECT_EQ(count["retry"], record.Totals().retries);
    EXPECT_GT(count["bounce"], 0);
    EXPECT_GT(count["boost"], 0);
    EXPECT_EQ(count["levelCompleted"], 1);
    const nlohmann::json& done = *std::find_if(
        lines.begin(), lines.end(), [](const auto& j) { return j["kind"] == "levelCompleted"; });
    EXPECT_EQ(done["deaths"], record.Levels().front().deaths);
    EXPECT_EQ(done["points"], record.Levels().front().points);
    EXPECT_EQ(count["adShown"], record.Totals().interstitials + record.Totals().rewarded);
    EXPECT_EQ(count["scoreReported"], 1) << "the level's points go to the leaderboard once";
}

// With one level in the set the level's number never changes; each win is still a completion
// followed by a new start.
TEST(EventLog, EachCompletionOfAOneLevelSetIsLogged) {
    harness::Game::Options options;
    options.levels = LevelSet{};
    options.levels->levelDefinitions.push_back(harness::PlainLevel(3, "Only"));
    harness::Game game(options);
    LoggedRun run;
    ASSERT_NO_FATAL_FAILURE(PlayLogged(game, 1.0f, 2, run));
    ASSERT_EQ(run.record.Totals().levelsCompleted, 2);
    std::vector<std::string> flow;
    for (const nlohmann::json& j : Lines(run.path)) {
        const std::string kind = j["kind"];
        if (kind == "levelCompleted" || kind == "levelStarted")
            flow.push_back(kind + " " + std::to_string(j["level"].get<int>()));
    }
    EXPECT_EQ(flow,
              (std::vector<std::string>{"levelStarted 1", "levelCompleted 1", "levelStarted 1",
                                        "levelCompleted 1", "levelStarted 1"}));
}
