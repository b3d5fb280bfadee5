#include "advertising/adapters/admob_ads_adapter.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "advertising/ads_manager.h"
#include "engine/platform/log.h"
#include "sdk/admob/banner_view.h"
#include "sdk/admob/interstitial_ad.h"
#include "sdk/admob/reward_based_video_ad.h"
#include "support/ads_test_support.h"

using namespace TesselEntity;
using ads_test::AdsWorld;
using ads_test::FreshSdks;
using sdk::admob::LoadRecord;
using sdk::admob::MobileAds;

namespace {

constexpr const char* kAppId = "ca-app-pub-3940256099942544~3347511713";
constexpr const char* kBannerId = "ca-app-pub-3940256099942544/6300978111";
constexpr const char* kInterstitialId = "ca-app-pub-3940256099942544/1033173712";
constexpr const char* kRewardedId = "ca-app-pub-3940256099942544/5224354917";

// Returns copies in the order the loads were made, so a result stays valid while later loads are
// added, but it has to be fetched again to see them.
std::vector<LoadRecord> LoadsOf(const std::string& format) {
    std::vector<LoadRecord> out;
    for (const LoadRecord& r : MobileAds::LoadHistory()) {
        if (r.format == format) out.push_back(r);
    }
    return out;
}

// A failure share of 1 makes each load fail, which leaves the retry timing as the only thing that
// varies.
sdk::AdsSdkSettings Failing() {
    sdk::AdsSdkSettings s = ads_test::QuickSettings();
    s.admob.failureShare = 1;
    return s;
}

class AdmobAdsAdapterTest : public ::testing::Test {
  protected:
    // The default argument keeps the fixture default-constructible for TEST_F, while a derived
    // fixture can hand in other settings before any member is built.
    explicit AdmobAdsAdapterTest(const sdk::AdsSdkSettings& settings = ads_test::QuickSettings())
        : sdks(settings) {}

    // Members are built in the order written: the SDK settings first, then the world, the object
    // and the adapter in it. Destruction runs backwards, so the world goes before the SDK setup it
    // relies on.
    FreshSdks sdks;
    AdsWorld scene{0.25};
    engine::World& world = scene.world;
    engine::GameObject& object = world.CreateObject("Ads");
    AdmobAdsAdapter& adapter = Configure(object.AddComponent<AdmobAdsAdapter>());
    engine::Log::Capture log;

    // Leaves the banner identifier unset, so a test that wants a banner has to add one before
    // Initialize. The adapter is configured here but not initialised.
    static AdmobAdsAdapter& Configure(AdmobAdsAdapter& a) {
        a.androidAppIdentifier = kAppId;
        a.androidInterstitialIdentifier = kInterstitialId;
        a.androidRewardedVideoIdentifier = kRewardedId;
        return a;
    }
    // Switches the stand-in's behaviour; the SDK reads it when initialised again.
    void Behave(const sdk::AdsSdkSettings& settings) {
        // The order matters: initialising first would make the SDK read the previous settings.
        FreshSdks::Use(settings);
        MobileAds::Initialize(world, kAppId);
    }
};

TEST_F(AdmobAdsAdapterTest,
       InitializeCreatesTheAdsWithEmptyRequestsAndNoBannerWithoutAnIdentifier) {
    EXPECT_FALSE(adapter.IsInterstitialReady());
    adapter.Initialize();
    EXPECT_TRUE(adapter.IsInitialized());
    EXPECT_EQ(MobileAds::AppId(), kAppId);
    EXPECT_EQ(adapter.Banner(), nullptr);
    EXPECT_FALSE(adapter.IsBannerReady());
    // With no banner view both calls have to do nothing; the count of two loads below also shows
    // that they start no banner load.
    adapter.ShowBanner();
    adapter.HideBanner();
    ASSERT_EQ(MobileAds::LoadHistory().size(), 2u);
    EXPECT_EQ(LoadsOf("interstitial").at(0).adUnitId, kInterstitialId);
    EXPECT_EQ(LoadsOf("rewarded").at(0).adUnitId, kRewardedId);
    for (const LoadRecord& r : MobileAds::LoadHistory()) EXPECT_TRUE(r.emptyRequest);

    EXPECT_FALSE(adapter.IsInterstitialReady());
    EXPECT_FALSE(adapter.IsRewardedVideoReady());
    // Half a second covers the load latency, so both ads turn ready without any further call to
    // the adapter.
    scene.RunFor(0.5);
    EXPECT_TRUE(adapter.IsInterstitialReady());
    EXPECT_TRUE(adapter.IsRewardedVideoReady());
    EXPECT_EQ(log.Count(), 0u);
}

TEST_F(AdmobAdsAdapterTest, ABannerIdentifierGivesABannerViewOfTheChosenSizeAndPlace) {
    // The identifier, place and size are set before Initialize, which is where the banner view is
    // created.
    adapter.androidBannerIdentifier = kBannerId;
    adapter.bannerPosition = sdk::admob::AdPosition::TopLeft;
    adapter.useSmartBanner = false;
    EXPECT_FALSE(adapter.IsBannerReady());
    adapter.Initialize();
    ASSERT_NE(adapter.Banner(), nullptr);
    EXPECT_TRUE(adapter.IsBannerReady());  // before its ad has loaded
    EXPECT_EQ(adapter.Banner()->Size(), sdk::admob::AdSize::Banner);
    EXPECT_EQ(adapter.Banner()->Position(), sdk::admob::AdPosition::TopLeft);
    scene.RunFor(0.5);
    EXPECT_TRUE(adapter.Banner()->IsOnScreen());
    adapter.HideBanner();
    EXPECT_FALSE(adapter.Banner()->IsOnScreen());
    adapter.ShowBanner();
    EXPECT_TRUE(adapter.Banner()->IsOnScreen());
}

TEST_F(AdmobAdsAdapterTest,
       ARewardedVideoAskedForWithNothingLoadedStoresTheIdentifierForTheNextReward) {
    adapter.Initialize();
    std::vector<std::string> rewards;
    adapter.OnRewardObtain.Add([&](std::string id) { rewards.push_back(id); });
    // Nothing has loaded yet, so no ad is shown, but the identifier is still kept.
    adapter.ShowRewardedVideo("Retry");
    EXPECT_EQ(adapter.RewardIdentifier(), "Retry");
    EXPECT_EQ(MobileAds::Counters().adsShown, 0);

    // The next reward, however its video was started, carries the stored identifier.
    scene.RunFor(0.5);
    // Shown directly through the SDK, past the adapter, so "Retry" can only come from the earlier
    // request that showed nothing.
    sdk::admob::RewardBasedVideoAd::Instance().Show();
    scene.RunFor(3.25);
    EXPECT_EQ(rewards, (std::vector<std::string>{"Retry"}));
}

TEST_F(AdmobAdsAdapterTest, AClosedInterstitialIsReplacedAtOnce) {
    adapter.Initialize();
    scene.RunFor(0.5);
    // By the SDK's count of objects made, not by address: a replacement may sit where the old
    // one was freed.
    const int made = MobileAds::Counters().interstitialsCreated;
    ASSERT_TRUE(adapter.IsInterstitialReady());
    adapter.ShowInterstitial();
    EXPECT_FALSE(adapter.IsInterstitialReady());  // on the screen
    // Stops in the very frame the replacement is created, which lets the load time below be
    // compared with the current time exactly.
    scene.RunUntil([&] { return MobileAds::Counters().interstitialsCreated > made; });
    // The close came in this frame: the old one is gone and the new one is loading.
    EXPECT_EQ(MobileAds::Counters().interstitialsDestroyed, 1);
    // Two created and one destroyed leaves exactly one interstitial alive.
    EXPECT_EQ(MobileAds::Counters().interstitialsCreated, 2);
    ASSERT_EQ(LoadsOf("interstitial").size(), 2u);
    EXPECT_DOUBLE_EQ(LoadsOf("interstitial")[1].at, scene.Now());
    EXPECT_FALSE(adapter.IsInterstitialReady());
    // The replacement load is started by the close itself and does not go through the delayed
    // retry.
    EXPECT_FALSE(adapter.IsRetryPending(AdsType::Interstitial));
    scene.RunFor(0.5);
    EXPECT_TRUE(adapter.IsInterstitialReady());
}

TEST_F(AdmobAdsAdapterTest, ARewardedVideoClosedEarlyEarnsNothingAndIsReplaced) {
    sdk::AdsSdkSettings closing = ads_test::QuickSettings();
    closing.admob.viewer = "close";
    // Applied before Initialize, so the viewer who closes early is in force from the first video.
    FreshSdks::Use(closing);
    adapter.Initialize();
    std::vector<std::string> rewards;
    adapter.OnRewardObtain.Add([&](std::string id) { rewards.push_back(id); });
    scene.RunFor(0.5);
    adapter.ShowRewardedVideo("Retry");
    EXPECT_FALSE(adapter.IsRewardedVideoReady());
    scene.RunFor(1.25);  // closed at 1 s, the close delivered a frame later
    EXPECT_TRUE(rewards.empty());
    // One load from Initialize and one for the replacement: an early close costs the reward but
    // not the next video.
    EXPECT_EQ(LoadsOf("rewarded").size(), 2u);
    scene.RunFor(0.5);
    EXPECT_TRUE(adapter.IsRewardedVideoReady());
}

TEST_F(AdmobAdsAdapterTest, RewardsReachTheManagersListenersThroughTheTypedRoute) {
    auto& manager = object.AddComponent<AdsManager>();
    manager.Initialize();
    std::vector<std::string> game;
    std::vector<std::string> other;
    manager.OnRewardObtain.Add([&](std::string id) { game.push_back(id); });
    manager.OnRewardObtain.Add([&](std::string id) { other.push_back(id); });
    // Waits on readiness and not on a fixed time, since the manager brings its adapters up in
    // later frames and the video then has to load.
    scene.RunUntil([&] { return manager.IsRewardedVideoReadyFrom<AdmobAdsAdapter>(); });
    manager.ShowRewardedVideoFrom<AdmobAdsAdapter>("Retry");
    scene.RunUntil([&] { return !game.empty(); });
    EXPECT_EQ(game, (std::vector<std::string>{"Retry"}));
    EXPECT_EQ(other, game);
    EXPECT_EQ(log.Count(), 0u);
}

TEST_F(AdmobAdsAdapterTest, AnAdapterDestroyedWhileItsAdsLoadLeavesNothingBehind) {
    adapter.Initialize();
    // No frame has run since Initialize, so both loads are still under way when the adapter goes.
    world.DestroyImmediate(object);
    // The rewarded video object is a single shared instance that outlives the adapter. A handler
    // left on it would call into a destroyed component when the load completes.
    EXPECT_EQ(sdk::admob::RewardBasedVideoAd::Instance().OnAdRewarded.Count(), 0u);
    EXPECT_EQ(sdk::admob::RewardBasedVideoAd::Instance().OnAdClosed.Count(), 0u);
    EXPECT_EQ(MobileAds::Counters().interstitialsDestroyed, 1);
    scene.RunFor(1);  // the rewarded load completes with nobody listening
}

// ---- failed loads: the doubling pause --------------------------------------------------------

struct AdKind {
    // Has to equal the format text in the SDK's load records, since LoadsOf filters by it. It also
    // names the test instance.
    const char* format;
    AdsType type;
    // Starts a show of a loaded ad and lets it go away; the adapter then replaces it at once.
    std::function<void(AdmobAdsAdapter&, AdsWorld&)> showAndClose;
};

// GoogleTest finds this by argument-dependent lookup and uses it in messages, in place of a dump
// of the struct's bytes.
void PrintTo(const AdKind& kind, std::ostream* os) {
    *os << kind.format;
}

// Adds the parameter to the existing fixture through WithParamInterface, because the base already
// derives from Test.
class AdmobRetryTest : public AdmobAdsAdapterTest, public ::testing::WithParamInterface<AdKind> {
  protected:
    // Failing settings go to the base so that the very first load fails. The banner identifier is
    // added here because without it the banner case would never load anything.
    AdmobRetryTest() : AdmobAdsAdapterTest(Failing()) {
        adapter.androidBannerIdentifier = kBannerId;
    }
    // The pauses between a failure (which comes one latency after its load) and the next load.
    std::vector<double> Pauses() const {
        std::vector<LoadRecord> loads = LoadsOf(GetParam().format);
        std::vector<double> pauses;
        // Starts at the second load, so n loads give n - 1 pauses and fewer than two give none.
        // Loads at 0 and 1.5 s give 1.5 - 0 - 0.5 = 1.
        for (std::size_t i = 1; i < loads.size(); ++i)
            pauses.push_back(loads[i].at - loads[i - 1].at - 0.5);
        return pauses;
    }
};

TEST_P(AdmobRetryTest, AFailedLoadIsRetriedAfterAPauseThatDoublesUpTo64SecondsAndResetsOnSuccess) {
    adapter.Initialize();
    // 9 loads: the first and eight retries after 1, 2, 4, ..., 64, 64 s (plus the latency each).
    scene.RunUntil([&] { return LoadsOf(GetParam().format).size() == 9; }, 2000);
    // Exact comparison of doubles works because frame and latency are binary fractions. The pauses
    // add up to 191 s and eight latencies to 4 s, so the ninth load comes 195 s after the first.
    EXPECT_EQ(Pauses(), (std::vector<double>{1, 2, 4, 8, 16, 32, 64, 64}));
    EXPECT_FLOAT_EQ(adapter.NextRetryDelay(GetParam().type), 64);

    // The network recovers: the retry waiting now loads, and the pause falls back to 1 s.
    Behave(ads_test::QuickSettings());
    scene.RunUntil([&] { return LoadsOf(GetParam().format).size() == 10; }, 2000);
    // Lets the tenth load finish; it is the success, not the start of the load, that resets the
    // delay.
    scene.RunFor(0.5);
    EXPECT_FLOAT_EQ(adapter.NextRetryDelay(GetParam().type), 1);
    EXPECT_FALSE(adapter.IsRetryPending(GetParam().type));

    // A close is still answered at once; when that load fails, the next try waits 1 s.
    Behave(Failing());
    // The ad loaded earlier can still be shown; only its replacement, the eleventh load, meets the
    // failing settings.
    GetParam().showAndClose(adapter, scene);
    ASSERT_EQ(LoadsOf(GetParam().format).size(), 11u);
    EXPECT_DOUBLE_EQ(LoadsOf(GetParam().format).back().at,
                     scene.Now());  // in the frame of the close
    scene.RunUntil([&] { return LoadsOf(GetParam().format).size() == 12; }, 2000);
    // Only the last gap is a retry pause here. The one before it spans the time the loaded ad
    // waited and was shown.
    EXPECT_DOUBLE_EQ(Pauses().back(), 1);
    EXPECT_EQ(log.Count(), 0u);
}

TEST_P(AdmobRetryTest, ANetworkThatFailsAtOnceIsNotAskedAgainWithoutPause) {
    sdk::AdsSdkSettings instant = Failing();
    instant.admob.loadLatency = 0;
    // Replaces the fixture's settings before Initialize, so even the first load has no latency.
    FreshSdks::Use(instant);
    adapter.Initialize();
    scene.RunFor(60);
    // Each failure arrives a frame after its load; the tries come at 0, 1.25, 3.5, 7.75, 16 and
    // 32.25 s: six in a minute, not one a frame.
    EXPECT_EQ(LoadsOf(GetParam().format).size(), 6u);
}

// The count is read before the show, so the wait ends on the replacement and not on an earlier
// object. A failed ASSERT leaves only this helper, and the load count checked by the caller then
// shows the failure.
void CloseInterstitial(AdmobAdsAdapter& a, AdsWorld& scene) {
    ASSERT_TRUE(a.IsInterstitialReady());
    const int made = MobileAds::Counters().interstitialsCreated;
    a.ShowInterstitial();
    scene.RunUntil([&] { return MobileAds::Counters().interstitialsCreated > made; });
}

void CloseRewardedVideo(AdmobAdsAdapter& a, AdsWorld& scene) {
    ASSERT_TRUE(a.IsRewardedVideoReady());
    // Watches loads and not created objects, because the rewarded video is one shared instance
    // that is loaded again.
    const std::size_t before = LoadsOf("rewarded").size();
    a.ShowRewardedVideo("Retry");
    scene.RunUntil([&] { return LoadsOf("rewarded").size() > before; });
}

void CloseBanner(AdmobAdsAdapter& a, AdsWorld& scene) {
    ASSERT_TRUE(a.Banner()->IsOnScreen());
    const int made = MobileAds::Counters().bannersCreated;
    // Guards the index below and makes sure the tap can only land on this adapter's banner.
    ASSERT_EQ(scene.Screen()->BannerKeys().size(), 1u);
    ASSERT_TRUE(scene.Screen()->TapBanner(scene.Screen()->BannerKeys()[0]));
    scene.RunUntil([&] { return MobileAds::Counters().bannersCreated > made; });
}

// Each format becomes the suffix of a test name, so it has to be unique and made of characters
// GoogleTest accepts in names.
INSTANTIATE_TEST_SUITE_P(
    EachKind, AdmobRetryTest,
    ::testing::Values(AdKind{"banner", AdsType::Banner, CloseBanner},
                      AdKind{"interstitial", AdsType::Interstitial, CloseInterstitial},
                      AdKind{"rewarded", AdsType::RewardedVideo, CloseRewardedVideo}),
    [](const auto& info) { return std::string(info.param.format); });

}  // namespace
