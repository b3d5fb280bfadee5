#include "advertising/adapters/zephra_ads_adapter.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "engine/platform/log.h"
#include "support/ads_test_support.h"

namespace sdk {
// GoogleTest finds this through the argument's namespace, so it has to stay in sdk beside the
// settings type. It makes a failing parameter readable in the test output.
void PrintTo(const AdsSdkSettings& s, std::ostream* os) {
    *os << "viewer " << s.zephra.viewer << ", failure share " << s.zephra.failureShare;
}
}  // namespace sdk

using namespace TesselEntity;
using ads_test::FreshSdks;
using engine::LogLevel;
using sdk::zephra::Advertisement;

namespace {

sdk::AdsSdkSettings WithViewer(const char* viewer, float failureShare = 0) {
    sdk::AdsSdkSettings s = ads_test::QuickSettings();
    s.zephra.viewer = viewer;
    s.zephra.failureShare = failureShare;
    return s;
}

class ZephraAdsAdapterTest : public ::testing::Test {
  protected:
    explicit ZephraAdsAdapterTest(const sdk::AdsSdkSettings& settings = ads_test::QuickSettings())
        : sdks(settings) {
        // The identifiers are set before any test calls Initialize, which hands the game
        // identifier to the SDK.
        adapter.androidGameId = "1486550";
        adapter.rewardedVideoPlacementName = "rewardedVideo";
        adapter.skippableVideoPlacementName = "video";
        adapter.OnRewardObtain.Add([this](std::string id) { rewards.push_back(id); });
    }

    FreshSdks sdks;
    ads_test::AdsWorld scene{0.25};
    engine::World& world = scene.world;
    ZephraAdsAdapter& adapter = world.CreateObject("Ads").AddComponent<ZephraAdsAdapter>();
    std::vector<std::string> rewards;
    // Captures from after the adapter's creation. Tests compare the complete list of lines, so one
    // additional log message from the adapter makes them fail.
    engine::Log::Capture log;

    // Half a second is two frames of 0.25, exactly the load latency in the quick settings. A
    // failed ASSERT leaves this helper alone: the test is marked as failed but continues.
    void Ready() {
        adapter.Initialize();
        scene.RunFor(0.5);
        ASSERT_TRUE(adapter.IsRewardedVideoReady());
    }
    // Runs until the video on the screen has gone and its result has come.
    void Watch() {
        scene.RunUntil([] { return !Advertisement::IsShowing(); });
        // The result is delivered after the video has left the screen, so one more frame is needed
        // before rewards can be checked.
        world.Step();
    }
};

TEST_F(ZephraAdsAdapterTest, InitializeUsesTheGameIdentifierWithoutTestMode) {
    EXPECT_FALSE(adapter.IsInitialized());
    EXPECT_FALSE(adapter.IsRewardedVideoReady());
    adapter.Initialize();
    EXPECT_TRUE(adapter.IsInitialized());
    EXPECT_EQ(Advertisement::GameId(), "1486550");
    EXPECT_FALSE(Advertisement::IsTestMode());
    EXPECT_FALSE(adapter.IsRewardedVideoReady());  // the placement loads first
    scene.RunFor(0.5);
    EXPECT_TRUE(adapter.IsRewardedVideoReady());
    EXPECT_TRUE(adapter.IsSkippableVideoReady());
}

TEST_F(ZephraAdsAdapterTest, AFinishedRewardedVideoRewardsTheIdentifierItWasStartedWith) {
    Ready();
    adapter.ShowRewardedVideo("Retry");
    // The identifier is stored when the show starts, and the reward raised at the end carries that
    // stored value.
    EXPECT_EQ(adapter.RewardIdentifier(), "Retry");
    Watch();
    EXPECT_EQ(rewards, (std::vector<std::string>{"Retry"}));
    EXPECT_EQ(log.Lines(),
              (std::vector<engine::Log::Line>{{LogLevel::Info, "[AdsManager] Showing video."}}));
}

TEST_F(ZephraAdsAdapterTest, ANotLoadedVideoIsLoggedAndKeepsThePreviousIdentifier) {
    Ready();
    adapter.ShowRewardedVideo("First");
    // The placement is busy now, then reloading: not ready.
    adapter.ShowRewardedVideo("Retry");
    // Watch runs a single 0.25 second frame after the video ends, less than the 0.5 second load
    // latency, so the next attempt still finds nothing loaded.
    Watch();
    adapter.ShowRewardedVideo("Retry");
    // A refused show must not replace the identifier. If it did, the reward of the video already
    // playing would go out under the name of the refused request.
    EXPECT_EQ(adapter.RewardIdentifier(), "First");
    EXPECT_EQ(rewards, (std::vector<std::string>{"First"}));
    EXPECT_EQ(log.Lines(),
              (std::vector<engine::Log::Line>{
                  {LogLevel::Info, "[AdsManager] Showing video."},
                  {LogLevel::Info, "[AdsManager] Tried to show video, but it was not loaded."},
                  {LogLevel::Info, "[AdsManager] Tried to show video, but it was not loaded."}}));
}

TEST_F(ZephraAdsAdapterTest, BeforeInitializeNothingIsReadyAndAShowOnlyLogs) {
    adapter.ShowRewardedVideo("Retry");
    adapter.ShowSkippableVideo();
    EXPECT_EQ(adapter.RewardIdentifier(), "");
    // The parentheses build a list of two equal strings, one for each refused show; both kinds log
    // the same text.
    EXPECT_EQ(
        log.Texts(LogLevel::Info),
        (std::vector<std::string>(2, "[AdsManager] Tried to show video, but it was not loaded.")));
}

TEST_F(ZephraAdsAdapterTest, ASkippableVideoLogsItsShowAndEarnsNothing) {
    Ready();
    adapter.ShowSkippableVideo();
    // The placement is in use as soon as its video starts, before a frame has passed.
    EXPECT_FALSE(adapter.IsSkippableVideoReady());
    Watch();
    EXPECT_TRUE(rewards.empty());
    EXPECT_EQ(log.Texts(LogLevel::Info), (std::vector<std::string>{"[AdsManager] Showing video."}));
}

class ZephraViewerTest : public ZephraAdsAdapterTest,
                         public ::testing::WithParamInterface<sdk::AdsSdkSettings> {
  protected:
    // GetParam is static, so it can be called here before the base classes are constructed, and
    // the settings are in place before the adapter is created.
    ZephraViewerTest() : ZephraAdsAdapterTest(GetParam()) {}
};

// A viewer who skips, and a video that fails to play, earn no reward.
TEST_P(ZephraViewerTest, ASkippedOrFailedRewardedVideoRaisesNoReward) {
    Ready();
    adapter.ShowRewardedVideo("Retry");
    EXPECT_EQ(adapter.RewardIdentifier(), "Retry");
    Watch();
    // Four more seconds, 16 frames, exceed the 3 second video, so a late reward would be caught
    // and the placement has time to load again.
    scene.RunFor(4);
    EXPECT_TRUE(rewards.empty());
    EXPECT_EQ(log.Texts(LogLevel::Info), (std::vector<std::string>{"[AdsManager] Showing video."}));
    EXPECT_TRUE(adapter.IsRewardedVideoReady());  // the network loaded another
}

// The first case has a viewer who skips. The second has one who watches, but a failure share of 1
// makes the playback fail.
INSTANTIATE_TEST_SUITE_P(SkipAndFailure, ZephraViewerTest,
                         ::testing::Values(WithViewer("skip"), WithViewer("watch", 1)),
                         [](const auto& info) {
                             // The suffix becomes part of the test's name, so it must be unique
                             // among the cases and contain no spaces or punctuation.
                             return std::string(info.param.zephra.failureShare > 0 ? "Failed"
                                                                                   : "Skipped");
                         });

TEST_F(ZephraAdsAdapterTest, AResultAfterTheAdapterIsGoneReachesNobody) {
    Ready();
    adapter.ShowRewardedVideo("Retry");
    // Destroys the adapter while its video is still playing. The fixture's adapter reference
    // dangles from here on and must not be used; the rewards list belongs to the fixture and stays
    // valid.
    world.DestroyImmediate(adapter.gameObject());
    // Runs past the end of the 3 second video, so the network's result arrives with its adapter
    // already gone.
    scene.RunFor(4);
    EXPECT_TRUE(rewards.empty());
}

}  // namespace
