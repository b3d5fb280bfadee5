// Recordings: what a file holds comes back as written; another version or level set is refused
// naming the difference, unless only levels the run never reached differ; a damaged file names
// its fault; a bug report's folder holds what it promises.
#include "app/recording.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "app/bug_report.h"
#include "app/run_recording.h"
#include "engine/core/world.h"
#include "engine/headless/headless_backend.h"
#include "engine/platform/device.h"
#include "support/temp_dir.h"

namespace {

LevelSet Levels(int n) {
    LevelSet set;
    for (int i = 0; i < n; ++i)
        set.levelDefinitions.push_back(
            {"Level " + std::to_string(i + 1), BlockColor::Red, 10 + i, 1, 0.1f, 0.5f});
    return set;
}

rowfall::Recording Sample(const LevelSet& levels) {
    rowfall::Recording r;
    r.game = ROWFALL_VERSION;
    r.levelCount = static_cast<int>(levels.levelDefinitions.size());
    r.levelsDigest = rowfall::LevelSetDigest(levels);
    r.levelsPlayed = {{1, rowfall::LevelDigest(levels.levelDefinitions[0])},
                      {2, rowfall::LevelDigest(levels.levelDefinitions[1])}};
    r.levelsFolder = "levels";
    r.seed = 77;
    r.start = {{"prefs.json", R"({"ints":{"currentLevel":1}})"}};
    r.environment = {{"ROWFALL_ADMOB_VIEWER", "none"}};
    r.screen = {540, 960, 96.0f, engine::ScreenOrientation::Portrait};
    r.window = true;
    r.autoplaySkill = 0.25f;
    r.frames = 30;
    r.summary = {{"frames", 30}, {"points", 100}};
    r.saves = {{"prefs.json", "abc"}};
    r.checks = {{12, 1, 0, 0, "00ff"}, {30, 2, 100, 1, "ff00"}};
    engine::TrackWriter track(r.step);
    engine::InputFrame f;
    f.fingers.push_back({0, {100.5f, 200.25f}, false, false});
    track.Add({.frame = 3, .step = 0.025, .input = f});
    track.Add(
        {.frame = 9,
         .screen = engine::ScreenState{960, 540, 96.0f, engine::ScreenOrientation::LandscapeLeft}});
    r.track = track.bytes();
    return r;
}

std::string Error(std::string_view bytes) {
    try {
        rowfall::ReadRecording(bytes);
    } catch (const rowfall::RecordingError& e) {
        return e.what();
    }
    return "read";
}

}  // namespace

TEST(Recording, WhatIsWrittenIsReadBack) {
    const LevelSet levels = Levels(3);
    const rowfall::Recording r = Sample(levels);
    const rowfall::Recording back = rowfall::ReadRecording(rowfall::WriteRecording(r));
    EXPECT_EQ(back.game, r.game);
    EXPECT_EQ(back.levelsPlayed, r.levelsPlayed);
    EXPECT_EQ(back.seed, 77u);
    EXPECT_EQ(back.start, r.start);
    EXPECT_EQ(back.environment, r.environment);
    EXPECT_EQ(back.screen, r.screen);
    EXPECT_EQ(back.step, r.step);
    EXPECT_TRUE(back.window);
    EXPECT_EQ(back.autoplaySkill, r.autoplaySkill);
    EXPECT_EQ(back.frames, 30);
    EXPECT_EQ(back.summary, r.summary);
    EXPECT_EQ(back.saves, r.saves);
    EXPECT_EQ(back.checks, r.checks);
    EXPECT_EQ(back.track, r.track);
}

TEST(Recording, DamageIsNamed) {
    const std::string good = rowfall::WriteRecording(Sample(Levels(3)));
    const std::size_t eol = good.find('\n');
    struct Case {
        std::string bytes;
        const char* says;
    };
    std::string edited = good;
    edited.replace(edited.find("\"seed\":77"), 9, "\"seed\":78");
    std::string version = good;
    version.replace(version.find("\"formatVersion\":1"), 17, "\"formatVersion\":9");
    const Case cases[] = {
        {"", "empty"},
        {good.substr(0, eol / 2), "header line is cut off"},
        {good.substr(0, good.size() - 3), "truncated: its input track holds"},
        {good + "xx", "2 bytes follow its input track"},
        {edited, "changed after it was written"},
        {version, "format version 9"},
        {"plain text\n", "not a Rowfall recording"},
        {"{\"format\":\"other\"}\n", "not a Rowfall recording"},
    };
    for (const Case& c : cases)
        EXPECT_NE(Error(c.bytes).find(c.says), std::string::npos) << Error(c.bytes);
}

TEST(Recording, AnotherVersionOrPlayedLevelIsRefusedButUnplayedLevelsMayDiffer) {
    LevelSet levels = Levels(3);
    rowfall::Recording r = Sample(levels);
    EXPECT_EQ(rowfall::ReplayRefusal(r, levels), "");

    // Level 3 was never reached: its change cannot change the replay.
    LevelSet later = levels;
    later.levelDefinitions[2].rowCount = 40;
    EXPECT_EQ(rowfall::ReplayRefusal(r, later), "");
    // A file's layout or name is not play: the digest is of what play takes.
    EXPECT_EQ(rowfall::LevelSetDigest(levels), rowfall::LevelSetDigest(Levels(3)));

    LevelSet played = levels;
    played.levelDefinitions[1].deadlyBlocksChancePerRow = 0.3f;
    EXPECT_NE(rowfall::ReplayRefusal(r, played).find("level 2 (Level 2) differs"),
              std::string::npos);
    EXPECT_NE(rowfall::ReplayRefusal(r, Levels(4)).find("a set of 3 levels"), std::string::npos);

    r.game = "0.0.9";
    EXPECT_NE(rowfall::ReplayRefusal(r, levels).find("recorded by Rowfall 0.0.9"),
              std::string::npos);
}

TEST(Recording, ABugReportHoldsTheRecordingSoFarTheSavesAndAScreenshot) {
    test_support::TempDir data;
    engine::Device::SetDataDirectory(data.path());
    {
        std::FILE* prefs = std::fopen((data / "prefs.json").c_str(), "w");
        std::fputs(R"({"ints":{"points":5},"floats":{},"strings":{}})", prefs);
        std::fclose(prefs);
    }
    const LevelSet levels = Levels(2);
    rowfall::RunRecording recording(levels, "levels", 9);
    engine::World world;
    engine::HeadlessBackend backend(engine::HeadlessBackend::Settings{.recordDraws = false});
    backend.Attach(world);
    recording.Begin(world, true, false);
    backend.Tap({10, 10});
    world.Step(5);
    std::string error;
    const auto folder = rowfall::WriteBugReport(world, recording, &error);
    ASSERT_TRUE(folder.has_value()) << error;
    world.Step();  // the screenshot is of the next frame drawn
    EXPECT_TRUE(std::filesystem::exists(*folder + "/prefs.json"));
    EXPECT_TRUE(std::filesystem::exists(*folder + "/screenshot.png"));
    const rowfall::Recording r = rowfall::LoadRecording(*folder);  // the folder stands for it
    EXPECT_EQ(r.frames, 5);
    EXPECT_EQ(r.seed, 9u);
    EXPECT_TRUE(r.summary.is_null());
    EXPECT_EQ(r.start.at("prefs.json"), R"({"ints":{"points":5},"floats":{},"strings":{}})");
    EXPECT_FALSE(r.track.empty());
    // A second report in the same second never lands in the first one's folder.
    const auto second = rowfall::WriteBugReport(world, recording, &error);
    ASSERT_TRUE(second.has_value()) << error;
    EXPECT_NE(*second, *folder);
    recording.End(world);
    ::unsetenv("ROWFALL_ADS_SDK_SEED");  // the recording fixed the ad draws for this process
}
