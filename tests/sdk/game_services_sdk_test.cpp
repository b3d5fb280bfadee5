// The game-services stand-in: sign-in on the real clock, reports accepted only while signed in,
// the record kept in the data folder across restarts, and the built-in screens.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <string>

#include "engine/core/world.h"
#include "engine/platform/device.h"
#include "engine/platform/files.h"
#include "engine/platform/log.h"
#include "engine/platform/save_tally.h"
#include "sdk/game_services/game_services_screen.h"
#include "sdk/game_services/games_platform.h"
#include "support/temp_dir.h"

using namespace sdk::game_services;

namespace {

class GameServicesSdkTest : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::Device::SetDataDirectory(data.path());
        GamesPlatform::ResetForTests();
        GamesPlatform::SetBehaviourForTests(GameServicesBehaviour{0.5f, false});
        world.SetFixedRealStep(0.25);
    }
    void TearDown() override {
        GamesPlatform::ResetForTests();
        engine::Device::ResetForTests();
    }
    GamesPlatform& Start() {
        GamesPlatform::InitializeInstance(world,
                                          ClientConfiguration::Builder().RequestIdToken().Build());
        return GamesPlatform::Activate();
    }
    // A fresh process with the same data folder.
    GamesPlatform& Restart() {
        GamesPlatform::ResetForTests();
        GamesPlatform::SetBehaviourForTests(GameServicesBehaviour{0.5f, false});
        return Start();
    }

    test_support::TempDir data;
    engine::World world;
};

TEST_F(GameServicesSdkTest, NothingIsUsableBeforeInitialisation) {
    EXPECT_THROW(GamesPlatform::Instance(), engine::InvalidOperationException);
    EXPECT_THROW(GamesPlatform::Activate(), engine::InvalidOperationException);
    EXPECT_EQ(Social::Active(), nullptr);
    bool heard = true;
    Social::ReportProgress("a", 100, [&](bool ok) { heard = ok; });
    EXPECT_FALSE(heard);  // no provider: the report fails at once
}

TEST_F(GameServicesSdkTest, TheConfigurationAndActivationAreKept) {
    GamesPlatform& platform = Start();
    EXPECT_EQ(Social::Active(), &platform);
    EXPECT_TRUE(platform.Configuration().requestIdToken);
    EXPECT_EQ(GamesPlatform::InitializeCount(), 1);
}

TEST_F(GameServicesSdkTest, SignInSucceedsAfterItsDelayAndAnswersEveryCaller) {
    Start();
    std::vector<bool> answers;
    Social::AuthenticateLocalUser([&](bool ok) { answers.push_back(ok); });
    Social::AuthenticateLocalUser([&](bool ok) { answers.push_back(ok); });  // while under way
    world.Step(1);
    EXPECT_FALSE(Social::IsLocalUserAuthenticated());
    EXPECT_TRUE(answers.empty());
    world.Step(2);  // 0.5 s
    EXPECT_TRUE(Social::IsLocalUserAuthenticated());
    EXPECT_EQ(answers, (std::vector<bool>{true, true}));
    Social::AuthenticateLocalUser([&](bool ok) { answers.push_back(ok); });
    EXPECT_EQ(answers.size(), 2u);  // never inside the call
    world.Step(1);
    EXPECT_EQ(answers.size(), 3u);
}

TEST_F(GameServicesSdkTest, ASettingMakesSignInFail) {
    ::setenv("ROWFALL_GAME_SERVICES_SIGN_IN", "fail", 1);
    GamesPlatform::ResetForTests();  // no test behaviour: the environment is read
    Start();
    ::unsetenv("ROWFALL_GAME_SERVICES_SIGN_IN");
    EXPECT_TRUE(GamesPlatform::Instance().Behaviour().signInFails);
    std::vector<bool> answers;
    Social::AuthenticateLocalUser([&](bool ok) { answers.push_back(ok); });
    world.Step(8);
    EXPECT_EQ(answers, (std::vector<bool>{false}));
    EXPECT_FALSE(Social::IsLocalUserAuthenticated());
}

TEST_F(GameServicesSdkTest, ABadSettingIsReportedAndLeavesTheDefault) {
    ::setenv("ROWFALL_GAME_SERVICES_SIGN_IN_LATENCY", "soon", 1);
    GamesPlatform::ResetForTests();
    engine::Log::Capture log;
    Start();
    ::unsetenv("ROWFALL_GAME_SERVICES_SIGN_IN_LATENCY");
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "ROWFALL_GAME_SERVICES_SIGN_IN_LATENCY"));
    EXPECT_EQ(GamesPlatform::Instance().Behaviour().signInLatency, 1.0f);
}

TEST_F(GameServicesSdkTest, ReportsCountOnlyWhileSignedInAndSurviveARestart) {
    GamesPlatform& platform = Start();
    std::vector<bool> answers;
    auto note = [&](bool ok) { answers.push_back(ok); };
    Social::ReportProgress("ach1", 100.0, note);
    Social::ReportScore(500, "board", note);
    world.Step(1);
    EXPECT_EQ(answers, (std::vector<bool>{false, false}));
    EXPECT_TRUE(platform.Record().achievements.empty());
    EXPECT_FALSE(engine::File::Exists(data / GameServicesRecord::kFileName));

    Social::AuthenticateLocalUser(nullptr);
    world.Step(2);
    Social::ReportProgress("ach1", 100.0, note);
    Social::ReportProgress("ach2", 40.0, note);
    Social::ReportScore(500, "board", note);
    Social::ReportScore(300, "board", note);  // lower: the best stays
    world.Step(1);
    EXPECT_EQ(answers, (std::vector<bool>{false, false, true, true, true, true}));
    ASSERT_EQ(platform.History().size(), 6u);
    EXPECT_FALSE(platform.History()[0].accepted);
    EXPECT_TRUE(platform.History()[2].accepted);

    GamesPlatform& again = Restart();
    EXPECT_FALSE(again.IsLocalUserAuthenticated());  // every run starts signed out
    const GameServicesRecord& r = again.Record();
    EXPECT_EQ(r.achievements.at("ach1"), (AchievementRecord{100.0, true}));
    EXPECT_EQ(r.achievements.at("ach2"), (AchievementRecord{40.0, false}));
    EXPECT_EQ(r.leaderboards.at("board"), (LeaderboardRecord{500, 300, 2}));
}

TEST_F(GameServicesSdkTest, ADamagedRecordIsKeptAsideAndTheServicesStartEmpty) {
    { std::ofstream(data / GameServicesRecord::kFileName) << "{\"achievements\": ["; }
    engine::Log::Capture log;
    GamesPlatform& platform = Start();
    EXPECT_TRUE(platform.Record().achievements.empty());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "game_services.json"));
    EXPECT_EQ(engine::File::ReadAllText(data / "game_services.json.damaged"),
              "{\"achievements\": [");
    Social::AuthenticateLocalUser(nullptr);
    world.Step(2);
    Social::ReportProgress("ach1", 100.0, nullptr);
    EXPECT_EQ(GamesPlatform::Instance().Record().achievements.size(), 1u);
    EXPECT_TRUE(engine::File::Exists(data / "game_services.json.damaged"));
}

// Records that would have converted out of range or thrown from the JSON library: each is moved
// aside (never over an earlier copy) with a warning naming the field.
TEST(GameServicesRecordTest, EveryDamagedRecordIsMovedAsideNamingTheField) {
    struct Case {
        std::string text;
        std::string field;
    };
    const std::string board = R"({"achievements":{},"leaderboards":{"b":)";
    const Case cases[] = {
        {board + R"({"bestScore":1,"lastScore":1,"reports":1e300}}})", "leaderboards.b.reports"},
        {board + R"({"bestScore":1e999,"lastScore":1,"reports":1}}})", "leaderboards.b.bestScore"},
        {board + R"({"bestScore":9223372036854775808,"lastScore":1,"reports":1}}})",
         "leaderboards.b.bestScore"},
        {board + R"({"bestScore":1,"reports":1}}})", "leaderboards.b.lastScore"},
        {R"({"achievements":{"a":{"progress":"x","unlocked":true}},"leaderboards":{}})",
         "achievements.a.progress"},
        {R"({"achievements":[],"leaderboards":{}})", "achievements"},
        {"[" + std::string(5000, '['), ""},
    };
    test_support::TempDir data;
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].text.substr(0, 80));
        std::ofstream(data / GameServicesRecord::kFileName) << cases[i].text;
        engine::Log::Capture log;
        EXPECT_EQ(GameServicesRecord::Load(data.path()), GameServicesRecord{});
        ASSERT_EQ(log.Texts(engine::LogLevel::Warning).size(), 1u);
        const std::string said =
            cases[i].field.empty() ? "nested too deeply" : "'" + cases[i].field + "'";
        EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, said)) << log.Texts()[0];
        const std::string aside = data / (std::string(GameServicesRecord::kFileName) + ".damaged" +
                                          (i ? "." + std::to_string(i) : ""));
        EXPECT_EQ(engine::File::ReadAllText(aside), cases[i].text);
    }
}

TEST_F(GameServicesSdkTest, TheScreensOpenOnlyForASignedInPlayerAndClose) {
    Start();
    Social::ShowAchievementsUI();
    EXPECT_EQ(world.FindObjectOfType<GameServicesScreen>(true), nullptr);

    Social::AuthenticateLocalUser(nullptr);
    world.Step(2);
    Social::ReportProgress("ach1", 100.0, nullptr);
    Social::ReportScore(1200, "board", nullptr);
    Social::ShowAchievementsUI();
    GameServicesScreen& screen = GameServicesScreen::Of(world);
    EXPECT_TRUE(screen.IsOpen());
    EXPECT_EQ(screen.Title(), "Achievements");
    // The ten the game registered, all locked, then the one reported outside the registration.
    ASSERT_EQ(screen.Lines().size(), 12u);
    EXPECT_EQ(screen.Lines().front(), "1 of 11 unlocked");
    EXPECT_EQ(screen.Lines()[1], "☆ Starter · Complete 10 levels · locked, 0%");
    EXPECT_EQ(screen.Lines().back(), "ach1  unlocked");
    screen.Close();
    EXPECT_FALSE(screen.IsOpen());
    Social::ShowLeaderboardUI();
    EXPECT_EQ(screen.Title(), "Leaderboards");
    const std::vector<std::string>& lines = screen.Lines();
    EXPECT_EQ(lines.front(), "Global leaderboard");
    EXPECT_EQ(lines[1], "No score yet: finish a level while signed in.");
    const auto board = std::find(lines.begin(), lines.end(), "board");
    ASSERT_NE(board, lines.end());
    EXPECT_EQ(*(board + 1), "Your best: 1,200, place 10 of 10");
}

// The screens list what the record holds: unlocked and locked achievements with their progress,
// and the player's best score with its place among the others on the board.
TEST_F(GameServicesSdkTest, TheScreensShowTheRecordWithNamesAndPlace) {
    Start();
    Social::AuthenticateLocalUser(nullptr);
    world.Step(2);
    Social::ReportProgress("rowfallach000001", 100.0, nullptr);
    Social::ReportProgress("rowfallach000002", 40.0, nullptr);
    Social::ReportScore(38200, "rowfalllbd000001", nullptr);
    Social::ReportScore(9000, "rowfalllbd000001", nullptr);  // lower: the best stays

    Social::ShowAchievementsUI();
    GameServicesScreen& screen = GameServicesScreen::Of(world);
    const std::vector<std::string> achievements = {
        "1 of 10 unlocked",
        "★ Starter · Complete 10 levels · unlocked",
        "☆ Trainee · Complete 20 levels · locked, 40%",
        "☆ Rookie · Complete 30 levels · locked, 0%",
        "☆ Novice · Complete 40 levels · locked, 0%",
        "☆ Amateur · Complete 50 levels · locked, 0%",
        "☆ Proficient · Complete 60 levels · locked, 0%",
        "☆ Expert · Complete 70 levels · locked, 0%",
        "☆ Quick Fingers · Complete 80 levels · locked, 0%",
        "☆ Master · Complete 90 levels · locked, 0%",
        "☆ Legend · Complete 100 levels · locked, 0%"};
    EXPECT_EQ(screen.Lines(), achievements);

    Social::ShowLeaderboardUI();
    const std::vector<std::string>& lines = screen.Lines();
    ASSERT_GE(lines.size(), 12u);
    EXPECT_EQ(lines[0], "Global leaderboard");
    EXPECT_EQ(lines[1], "Your best: 38,200, place 7 of 10");
    EXPECT_EQ(lines[2], "#1  Mira  412,000");
    EXPECT_EQ(lines[7], "#6  Sam  40,150");
    EXPECT_EQ(lines[8], "#7  You  38,200  ◀");
    EXPECT_EQ(lines[9], "#8  Ines  24,800");
}

// Signing in shows itself: a notice while it runs, another when it is done, gone by itself.
TEST_F(GameServicesSdkTest, SigningInShowsAShortNotice) {
    Start();
    Social::AuthenticateLocalUser(nullptr);
    GameServicesScreen& screen = GameServicesScreen::Of(world);
    EXPECT_TRUE(screen.IsNoticeShown());
    EXPECT_EQ(screen.NoticeText(), "Signing in…");
    world.Step(3);  // the half-second sign-in on quarter-second frames
    ASSERT_TRUE(Social::IsLocalUserAuthenticated());
    EXPECT_TRUE(screen.IsNoticeShown());
    EXPECT_EQ(screen.NoticeText(), "✓ Signed in");
    world.Step(static_cast<int>(GameServicesScreen::kNoticeSeconds / 0.25f) + 1);
    EXPECT_FALSE(screen.IsNoticeShown());
    EXPECT_FALSE(screen.IsOpen());  // a notice is not the screen

    GamesPlatform::ResetForTests();
    GamesPlatform::SetBehaviourForTests(GameServicesBehaviour{0.0f, true});
    Start();
    Social::AuthenticateLocalUser(nullptr);
    world.Step(2);
    EXPECT_FALSE(Social::IsLocalUserAuthenticated());
    EXPECT_EQ(screen.NoticeText(), "Sign-in failed");
    EXPECT_TRUE(screen.IsNoticeShown());
}

// A frame's reports cost one write of the record, made before any of their completions is
// delivered: a completion that confirms a report finds it on disk.
TEST_F(GameServicesSdkTest, OneFramesReportsAreWrittenOnceBeforeTheyAreConfirmed) {
    Start();
    Social::AuthenticateLocalUser(nullptr);
    world.Step(2);
    engine::SaveTally::ResetForTests();
    std::vector<std::int64_t> onDisk;
    for (int i = 1; i <= 5; ++i) {
        Social::ReportScore(i * 100, "board", [&](bool ok) {
            ASSERT_TRUE(ok);
            onDisk.push_back(GameServicesRecord::Load(data.path()).leaderboards["board"].lastScore);
        });
        Social::ReportProgress("ach" + std::to_string(i), 100.0, nullptr);
    }
    EXPECT_EQ(engine::SaveTally::SucceededCount(), 0);  // nothing written inside the calls
    world.Step(1);
    EXPECT_EQ(engine::SaveTally::SucceededCount(), 1);
    EXPECT_EQ(onDisk, (std::vector<std::int64_t>(5, 500)));
    EXPECT_EQ(GameServicesRecord::Load(data.path()).achievements.size(), 5u);
    world.Step(3);  // nothing changed: no further write
    EXPECT_EQ(engine::SaveTally::SucceededCount(), 1);

    // Without a completion, the end of the frame writes it.
    Social::ReportScore(900, "board", nullptr);
    world.Step(1);
    EXPECT_EQ(engine::SaveTally::SucceededCount(), 2);
    EXPECT_EQ(GameServicesRecord::Load(data.path()).leaderboards["board"].bestScore, 900);
}

// Temporaries of saves cut short by a kill go when the record is next opened; a live writer's
// (locked) would stay, as for every other store.
TEST(GameServicesRecordTest, TemporariesOfKilledSavesGoWhenTheRecordOpens) {
    test_support::TempDir data;
    GameServicesRecord record;
    record.leaderboards["b"] = LeaderboardRecord{7, 7, 1};
    ASSERT_TRUE(record.Save(data.path()));
    for (const char* name : {".game_services.json.tmp-aaaaaa", ".game_services.json.tmp-Zz09xy"})
        engine::File::WriteAllText(data / name, "{\"achievements\":");
    EXPECT_EQ(GameServicesRecord::Load(data.path()), record);
    EXPECT_EQ(data.Entries(), std::vector<std::string>{"game_services.json"});
}

// A record that cannot be read is left as it is and never saved over in that run; one warning.
TEST_F(GameServicesSdkTest, ARecordThatCannotBeReadIsLeftInPlaceAndNotSavedOver) {
    const std::string path = data / GameServicesRecord::kFileName;
    for (const char* kind : {"I/O error", "too large"}) {
        SCOPED_TRACE(kind);
        GamesPlatform::ResetForTests();
        GamesPlatform::SetBehaviourForTests(GameServicesBehaviour{0.5f, false});
        for (const auto& name : data.Entries()) engine::File::Delete(data / name);
        if (std::string(kind) == "I/O error")
            ASSERT_EQ(::symlink("/proc/self/mem", path.c_str()), 0);
        else
            engine::File::WriteAllText(path,
                                       std::string(GameServicesRecord::kMaxFileBytes + 1, ' '));
        struct stat before {};
        ASSERT_EQ(::lstat(path.c_str(), &before), 0);
        engine::Device::SetDataDirectory(data.path());  // a new folder generation: read again
        engine::Log::Capture log;
        engine::SaveTally::ResetForTests();
        GamesPlatform& platform = Start();
        EXPECT_TRUE(platform.Record().achievements.empty());
        Social::AuthenticateLocalUser(nullptr);
        world.Step(2);
        for (int i = 0; i < 3; ++i) {
            Social::ReportProgress("ach1", 100.0, nullptr);
            world.Step(1);
        }
        EXPECT_EQ(log.Texts(engine::LogLevel::Warning).size(), 1u);
        EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "left as it is"));
        struct stat after {};
        ASSERT_EQ(::lstat(path.c_str(), &after), 0);
        EXPECT_EQ(after.st_ino, before.st_ino);
        EXPECT_EQ(data.Entries(), std::vector<std::string>{"game_services.json"});
        EXPECT_TRUE(engine::SaveTally::AllFailed());
    }
    engine::SaveTally::ResetForTests();
}

// The settings file is read only if it is a regular file of a sensible size; a FIFO in its place
// is refused at once rather than waited on.
TEST_F(GameServicesSdkTest, TheSettingsFileIsReadOnlyIfItIsAFile) {
    ASSERT_EQ(::mkfifo((data / GamesPlatform::kSettingsFile).c_str(), 0600), 0);
    engine::Log::Capture log;
    const GameServicesBehaviour b = GamesPlatform::ReadBehaviour();
    EXPECT_EQ(b.signInLatency, GameServicesBehaviour{}.signInLatency);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "is a FIFO"));
}

}  // namespace
