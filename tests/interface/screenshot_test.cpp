// Screenshots on F12: the file name in the current culture, no overwriting, unusable folders.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/input/key_code.h"
#include "engine/input/screen_capture.h"
#include "engine/platform/files.h"
#include "engine/platform/log.h"
#include "interface/screenshot_capture.h"
#include "support/interface_fixture.h"

namespace interface_test {
namespace {

// A day above 12 cannot pass for a month, the afternoon hour reads 14 or 2 depending on the
// culture's clock, and the one-digit minute and second show whether their zeros are kept.
const engine::DateTime kMoment(2026, 12, 22, 14, 5, 9);

TEST(ScreenshotName, DayMonthYearCultureKeepsTheDotsAndDashesTheColons) {
    EXPECT_EQ(ScreenshotCapture::FileNameFor(kMoment, engine::Culture::FromName("de-DE")),
              "Screenshot_22.12.26, 14-05-09.png");
}

TEST(ScreenshotName, SlashesAndColonsOfACultureBecomeDashes) {
    std::string name = ScreenshotCapture::FileNameFor(kMoment, engine::Culture::FromName("en-US"));
    EXPECT_EQ(name.find('/'), std::string::npos);
    EXPECT_EQ(name.find(':'), std::string::npos);
    EXPECT_EQ(name.rfind("Screenshot_12-22-26, 2-05-09", 0), 0u) << name;
    EXPECT_EQ(name.substr(name.size() - 6), "PM.png");  // the 12-hour clock's letters stay
    EXPECT_EQ(ScreenshotCapture::FileNameFor(kMoment, engine::Culture::Invariant()),
              "Screenshot_12-22-2026 14-05-09.png");
}

// Fixes culture, time zone and clock so that the tests can spell out the file names.
class ScreenshotTest : public InterfaceFixture {
  protected:
    void SetUp() override {
        InterfaceFixture::SetUp();
        engine::Culture::SetCurrent(engine::Culture::FromName("de-DE"));
        engine::DateTime::SetLocalTimeZone("UTC");
        // The clock stands still however many frames run, so repeated captures fall in one second
        // and must be told apart by a number.
        engine::DateTime::SetClock([] { return kMoment.Ticks(); });
    }
    void TearDown() override {
        // Clock and zone were set through static calls, not on this fixture, so they would
        // otherwise reach into the tests that follow.
        engine::DateTime::SetClock({});
        engine::DateTime::SetLocalTimeZone("");
        InterfaceFixture::TearDown();
    }
    std::string Pictures() const { return data / "Pictures"; }
    // A folder that was never made counts as empty. The names are sorted because a directory
    // iterator gives them in no set order, and the tests compare whole lists.
    std::vector<std::string> Files() const {
        std::vector<std::string> out;
        if (!std::filesystem::exists(Pictures())) return out;
        for (const auto& e : std::filesystem::directory_iterator(Pictures()))
            out.push_back(e.path().filename().string());
        std::sort(out.begin(), out.end());
        return out;
    }
};

TEST_F(ScreenshotTest, HoldingF12DoesNothingUntilItsReleaseWritesOneFile) {
    backend.HoldKey(engine::KeyCode::F12, 20);
    // The key is down in all 20 frames; the next frame is the first to see it up, and by its end
    // the file is there.
    world.Step(20);
    EXPECT_TRUE(Files().empty());
    world.Step();  // released
    EXPECT_EQ(Files(), std::vector<std::string>{"Screenshot_22.12.26, 14-05-09.png"});
    world.Step(10);
    EXPECT_EQ(Files().size(), 1u);
    auto& results = world.GetSystem<engine::ScreenCapture>().results();
    ASSERT_EQ(results.size(), 1u);
    EXPECT_TRUE(results[0].written);
    EXPECT_EQ(results[0].width, 720);
    EXPECT_EQ(results[0].height, 1280);
}

TEST_F(ScreenshotTest, CapturesInTheSameSecondNeverOverwriteEachOther) {
    std::filesystem::create_directories(Pictures());
    std::ofstream(Pictures() + "/Screenshot_22.12.26, 14-05-09.png") << "older";
    for (int i = 0; i < 3; ++i) {
        backend.PressKey(engine::KeyCode::F12);
        world.Step(2);
    }
    // Numbering starts at (2), the plain name being taken by the older file. In the sorted list
    // the plain name comes last, since a space sorts before a dot.
    EXPECT_EQ(Files(),
              (std::vector<std::string>{
                  "Screenshot_22.12.26, 14-05-09 (2).png", "Screenshot_22.12.26, 14-05-09 (3).png",
                  "Screenshot_22.12.26, 14-05-09 (4).png", "Screenshot_22.12.26, 14-05-09.png"}));
    EXPECT_EQ(engine::File::ReadAllText(Pictures() + "/Screenshot_22.12.26, 14-05-09.png"),
              "older");
}

TEST_F(ScreenshotTest, TwoRequestsInOneFrameGetTwoNames) {
    std::string first = ui.screenshotCapture->Capture();
    // No frame runs between the two calls, so the second name has to avoid one handed out just
    // before, not just names from earlier frames.
    std::string second = ui.screenshotCapture->Capture();
    EXPECT_NE(first, second);
    EXPECT_EQ(engine::Path::GetFileName(second), "Screenshot_22.12.26, 14-05-09 (2).png");
    world.Step();
    EXPECT_EQ(Files().size(), 2u);
}

TEST_F(ScreenshotTest, AFolderThatCannotBeMadeGivesOneWarningAndNoCapture) {
    // A plain file at the folder's path keeps the folder from being made. The failure comes before
    // a capture is requested, so the results stay empty, unlike in the next test.
    std::ofstream(data / "NotAFolder") << "x";
    engine::Device::SetPicturesDirectory(data / "NotAFolder");
    engine::Log::Capture log;
    backend.PressKey(engine::KeyCode::F12);
    world.Step(3);
    EXPECT_EQ(log.Texts(engine::LogLevel::Warning).size(), 1u);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "NotAFolder"));
    EXPECT_EQ(log.Count(), 1u);
    EXPECT_TRUE(world.GetSystem<engine::ScreenCapture>().results().empty());
}

TEST_F(ScreenshotTest, AFolderThatCannotBeWrittenGivesOneWarningAndGoesOn) {
    // Not even the superuser may make files there.
    engine::Device::SetPicturesDirectory("/proc/self");
    engine::Log::Capture log;
    backend.PressKey(engine::KeyCode::F12);
    world.Step(4);
    auto& results = world.GetSystem<engine::ScreenCapture>().results();
    // /proc/self is there as a folder, so the request is made and the failure comes with the
    // write: one result, marked as not written.
    ASSERT_EQ(results.size(), 1u);
    EXPECT_FALSE(results[0].written);
    EXPECT_EQ(log.Texts(engine::LogLevel::Warning).size(), 1u);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "/proc/self/Screenshot_"));
    // The game goes on, and a later capture to a usable folder works.
    engine::Device::SetPicturesDirectory(Pictures());
    backend.PressKey(engine::KeyCode::F12);
    world.Step(3);
    EXPECT_EQ(Files().size(), 1u);
    EXPECT_EQ(log.Texts(engine::LogLevel::Warning).size(), 1u);
}

}  // namespace
}  // namespace interface_test
