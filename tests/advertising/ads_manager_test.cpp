#include "advertising/ads_manager.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "advertising/sequencers/prioritized_ads_sequencer.h"
#include "engine/platform/log.h"
#include "support/ads_test_support.h"

using namespace TesselEntity;
using ads_test::DerivedFakeAdapter;
using ads_test::FakeAdsAdapter;
using ads_test::InterstitialOnlyAdapter;

namespace {

// Member order matters: the world has to exist before the object, and the object before the
// manager that is added to it. The log capture comes last and is gone first.
class AdsManagerTest : public ::testing::Test {
  protected:
    ads_test::AdsWorld scene{0.5};
    engine::World& world = scene.world;
    engine::GameObject& object = world.CreateObject("Ads");
    AdsManager& manager = object.AddComponent<AdsManager>();
    engine::Log::Capture log;

    // The order of calls is the component order, and so the routing priority among the fakes. The
    // name only labels the adapter.
    FakeAdsAdapter& AddFake(const std::string& name) {
        auto& fake = object.AddComponent<FakeAdsAdapter>();
        fake.name = name;
        return fake;
    }
    // Initialize and run the routine to its end.
    void Bring() {
        // Call this after the components are added, since adapters are gathered inside Initialize.
        // The final ASSERT ends only this helper, not the test that called it.
        manager.Initialize();
        scene.RunUntil([&] { return manager.IsInitialized(); }, 20);
        ASSERT_TRUE(manager.IsInitialized());
    }
};

TEST_F(AdsManagerTest, FirstReadyRoutingSkipsUnreadyProvidersAndAdaptersOfOtherKinds) {
    auto& interstitialsOnly = object.AddComponent<InterstitialOnlyAdapter>();
    // First in component order but not ready, so the interstitial request has to pass over it and
    // over "first" before "second" serves it.
    interstitialsOnly.ready = false;
    auto& first = AddFake("first");
    auto& second = AddFake("second");
    second.interstitialReady = true;
    second.rewardedReady = true;
    first.bannerReady = true;
    Bring();

    manager.ShowInterstitial();
    manager.ShowRewardedVideo("Retry");
    manager.ShowBanner();
    manager.ShowSkippableVideo();  // none ready: silently nothing

    EXPECT_EQ(interstitialsOnly.shows, 0);
    // One banner call and nothing else: being earlier in order does not help for kinds that are
    // not ready.
    EXPECT_EQ(first.calls, (std::vector<std::string>{"banner"}));
    EXPECT_EQ(second.calls, (std::vector<std::string>{"interstitial", "rewarded:Retry"}));

    // Both ready: only the first in component order serves.
    first.interstitialReady = true;
    // Readiness is read at each request, so a change made after Bring takes effect at once.
    manager.ShowInterstitial();
    EXPECT_EQ(first.calls.back(), "interstitial");
    // Still the two calls from before, so the second adapter was not asked to show as well.
    EXPECT_EQ(second.calls.size(), 2u);
    EXPECT_EQ(log.Count(), 0u);
}

TEST_F(AdsManagerTest, RequestsBeforeInitializeFindNoAdapters) {
    auto& fake = AddFake("a");
    // Ready on purpose: the empty call list can then only mean that the manager knows no adapters
    // yet.
    fake.interstitialReady = true;
    manager.ShowInterstitial();
    EXPECT_TRUE(fake.calls.empty());
}

TEST_F(AdsManagerTest, MasterSwitchGatesEveryRequestButHidingAndSequencers) {
    auto& fake = AddFake("a");
    // With each kind ready, a missing call can only come from the switch.
    fake.bannerReady = fake.interstitialReady = fake.rewardedReady = fake.skippableReady = true;
    auto& sequencer = object.AddComponent<PrioritizedAdsSequencer>();
    sequencer.sequencerName = "menu";
    sequencer.adsUnits = {AdsUnit{AdsType::Interstitial, &fake, 1, ""}};
    Bring();

    struct Case {
        const char* name;
        std::function<void()> request;
        const char* call;  // what the adapter gets while enabled
    };
    // The same table runs twice, first with ads disabled and then enabled. The second pass proves
    // that each request would have reached the adapter, so the silence of the first pass means
    // something.
    const std::vector<Case> gated = {
        {"ShowBanner", [&] { manager.ShowBanner(); }, "banner"},
        {"ShowInterstitial", [&] { manager.ShowInterstitial(); }, "interstitial"},
        {"ShowRewardedVideo", [&] { manager.ShowRewardedVideo("R"); }, "rewarded:R"},
        {"ShowSkippableVideo", [&] { manager.ShowSkippableVideo(); }, "skippable"},
        {"ShowBannerFrom", [&] { manager.ShowBannerFrom<FakeAdsAdapter>(); }, "banner"},
        {"ShowInterstitialFrom", [&] { manager.ShowInterstitialFrom<FakeAdsAdapter>(); },
         "interstitial"},
        {"ShowRewardedVideoFrom", [&] { manager.ShowRewardedVideoFrom<FakeAdsAdapter>("T"); },
         "rewarded:T"},
        {"ShowSkippableVideoFrom", [&] { manager.ShowSkippableVideoFrom<FakeAdsAdapter>(); },
         "skippable"},
        {"ShowTimeBasedInterstitial", [&] { manager.ShowTimeBasedInterstitial(); }, "interstitial"},
        {"ShowTimeBasedInterstitialFrom",
         [&] { manager.ShowTimeBasedInterstitialFrom<FakeAdsAdapter>(); }, "interstitial"},
    };

    manager.DisableAds();
    EXPECT_TRUE(manager.IsAdvertisingDisabled());
    // Taken before the gated requests so that the check after the loop can show that none of them
    // moved it.
    const float stamp = manager.LastTimeBasedAdTimestamp();
    for (const Case& c : gated) {
        c.request();
        EXPECT_TRUE(fake.calls.empty()) << c.name << " while disabled";
    }
    // The adapter is ready, so this false comes from the switch: the game sees no rewarded video
    // to offer while ads are disabled.
    EXPECT_FALSE(manager.IsRewardedVideoReadyFrom<FakeAdsAdapter>());
    // A gated time-based request does not use up the turn.
    EXPECT_EQ(manager.LastTimeBasedAdTimestamp(), stamp);

    // Hiding has to work while ads are disabled, or a banner already on the screen could not be
    // removed. The sequencer also reaches its adapter without asking the switch.
    manager.HideAllBanners();
    manager.ShowAdsFromSequencer("menu");
    EXPECT_EQ(fake.calls, (std::vector<std::string>{"hide", "interstitial"}));

    manager.EnableAds();
    EXPECT_FALSE(manager.IsAdvertisingDisabled());
    EXPECT_TRUE(manager.IsRewardedVideoReadyFrom<FakeAdsAdapter>());
    for (const Case& c : gated) {
        // Cleared for each case so that exactly one call is expected from each request.
        fake.calls.clear();
        c.request();
        EXPECT_EQ(fake.calls, (std::vector<std::string>{c.call})) << c.name << " while enabled";
        // Both time-based requests share one stamp, so the first would block the second. The
        // elapsed time has to exceed the period, which is why a period of 0 still needs a step: 0
        // is not greater than 0.
        if (std::string(c.name).find("TimeBased") != std::string::npos) {
            world.Step(1);  // the next turn needs real time to pass
            manager.timeBasedAdPeriod = 0;
        }
    }
}

TEST_F(AdsManagerTest, TypedRoutingUsesOnlyTheFirstAdapterOfTheTypeWithNoFallback) {
    auto& plain = AddFake("plain");
    auto& derivedFirst = object.AddComponent<DerivedFakeAdapter>();
    auto& derivedSecond = object.AddComponent<DerivedFakeAdapter>();
    auto& interstitialsOnly = object.AddComponent<InterstitialOnlyAdapter>();
    // Only the second derived adapter is ready, so a search that went on past the first of the
    // type would show up in its calls.
    derivedSecond.rewardedReady = derivedSecond.interstitialReady = true;
    plain.rewardedReady = true;
    Bring();

    // The first DerivedFakeAdapter is not ready: nothing, although a later one is.
    manager.ShowRewardedVideoFrom<DerivedFakeAdapter>("Retry");
    // Checked for a second kind of ad, so the lack of a fallback is not peculiar to rewarded
    // videos.
    manager.ShowInterstitialFrom<DerivedFakeAdapter>();
    EXPECT_FALSE(manager.IsRewardedVideoReadyFrom<DerivedFakeAdapter>());
    EXPECT_TRUE(derivedFirst.calls.empty());
    EXPECT_TRUE(derivedSecond.calls.empty());

    // A base type matches derived adapters too: the first in order is `plain`.
    manager.ShowRewardedVideoFrom<FakeAdsAdapter>("Retry");
    EXPECT_EQ(plain.calls, (std::vector<std::string>{"rewarded:Retry"}));

    // The first adapter of the type lacks the kind: nothing, no search further.
    manager.ShowBannerFrom<InterstitialOnlyAdapter>();
    // Asking about a kind the adapter does not provide answers false and does not fail.
    EXPECT_FALSE(manager.IsRewardedVideoReadyFrom<InterstitialOnlyAdapter>());
    manager.ShowInterstitialFrom<InterstitialOnlyAdapter>();
    // The one show comes from the interstitial request; the banner request before it left no
    // trace.
    EXPECT_EQ(interstitialsOnly.shows, 1);

    // A destroyed adapter no longer counts as the first of its type.
    world.DestroyImmediate(derivedFirst);
    // The second derived adapter was passed over until now and serves only because it has become
    // the first of its type. The reference to the destroyed one must not be used from here on.
    manager.ShowRewardedVideoFrom<DerivedFakeAdapter>("Again");
    EXPECT_EQ(derivedSecond.calls, (std::vector<std::string>{"rewarded:Again"}));
}

TEST_F(AdsManagerTest, TimeBasedInterstitialsArePacedOnTheRealClock) {
    auto& fake = AddFake("a");
    Bring();                       // 1 frame: real time 0.5
    // With game time frozen, pacing by the game clock would never let the second ad come due, so
    // the success below proves that the real clock is used.
    world.time().SetTimeScale(0);  // game time plays no part

    // Due at once after Initialize; the turn is used even though nothing was ready.
    manager.ShowTimeBasedInterstitial();
    EXPECT_TRUE(fake.calls.empty());
    // The stamp is the time of the request, 0.5 s, although no ad was shown.
    EXPECT_FLOAT_EQ(manager.LastTimeBasedAdTimestamp(), 0.5f);

    fake.interstitialReady = true;
    scene.RunFor(119.5);  // real time 120.0: only 119.5 s since the last turn
    manager.ShowTimeBasedInterstitial();
    EXPECT_TRUE(fake.calls.empty());
    scene.RunFor(0.5);  // 120.5: exactly one period is not enough, it must be exceeded
    manager.ShowTimeBasedInterstitial();
    EXPECT_TRUE(fake.calls.empty());
    // Real time is now 121.0, which is 120.5 s after the stamp of 0.5 and so past the 120 s
    // period.
    scene.RunFor(0.5);
    manager.ShowTimeBasedInterstitial();
    EXPECT_EQ(fake.calls, (std::vector<std::string>{"interstitial"}));
    EXPECT_FLOAT_EQ(manager.LastTimeBasedAdTimestamp(), 121.0f);
    // Asked again at the same instant: the elapsed time is 0, so the turn just used blocks it.
    manager.ShowTimeBasedInterstitial();
    EXPECT_EQ(fake.calls.size(), 1u);
}

TEST_F(AdsManagerTest, WithoutTheStartSettingTheFirstTimeBasedAdWaitsAPeriod) {
    manager.enableTimeBasedAdOnStart = false;
    manager.timeBasedAdPeriod = 10;
    auto& fake = AddFake("a");
    fake.interstitialReady = true;
    Bring();
    // The adapter is ready and only 0.5 s have passed, so it is the period that holds the ad back.
    manager.ShowTimeBasedInterstitialFrom<FakeAdsAdapter>();
    EXPECT_TRUE(fake.calls.empty());
    // The clock now reads 10.5 s. Had the refused request moved the stamp to 0.5, exactly 10 s
    // would have passed, which does not exceed the period, and the next request would fail too.
    scene.RunFor(10);
    manager.ShowTimeBasedInterstitialFrom<FakeAdsAdapter>();
    EXPECT_EQ(fake.calls, (std::vector<std::string>{"interstitial"}));
}

TEST_F(AdsManagerTest, ThreeAdaptersComeUpOnePerFrameAfterAFrameOfWaiting) {
    auto& a = AddFake("a");
    auto& b = object.AddComponent<InterstitialOnlyAdapter>();
    auto& c = AddFake("c");
    int raised = 0;
    // Added before Initialize so that a raise at any point of the start-up is counted.
    manager.OnInitialize.Add([&] { ++raised; });
    // Frame numbers are compared relative to this one, so the test does not depend on where the
    // world's count begins.
    const long start = static_cast<long>(world.time().frameCount());

    manager.Initialize();
    EXPECT_FALSE(manager.IsInitialized());
    EXPECT_FALSE(a.initialized);
    // The whole list is known as soon as Initialize returns, in component order, although no
    // adapter has been brought up.
    ASSERT_EQ(manager.Adapters().size(), 3u);
    EXPECT_EQ(manager.Adapters()[1].Get(), &b);

    world.Step();
    // The first adapter waits for the next frame. The three then take frames start + 1, start + 2
    // and start + 3.
    EXPECT_EQ(a.initializedAtFrame, start + 1);
    EXPECT_FALSE(c.initialized);
    EXPECT_FALSE(manager.IsInitialized());
    world.Step();
    EXPECT_FALSE(c.initialized);
    EXPECT_FALSE(manager.IsInitialized());
    world.Step();
    EXPECT_EQ(c.initializedAtFrame, start + 3);
    // The manager becomes ready in the same frame as its last adapter, with no extra frame in
    // between.
    EXPECT_TRUE(manager.IsInitialized());
    EXPECT_EQ(raised, 1);
    // The forwarder went on the rewarded-video providers only.
    EXPECT_EQ(a.OnRewardObtain.Count(), 1u);
    EXPECT_EQ(c.OnRewardObtain.Count(), 1u);
}

TEST_F(AdsManagerTest, WithNoAdaptersTheManagerIsInitialisedInsideInitialize) {
    int early = 0;
    // With no adapters the event is raised before Initialize returns, so a listener added after
    // the call would miss it.
    manager.OnInitialize.Add([&] { ++early; });
    manager.Initialize();
    EXPECT_TRUE(manager.IsInitialized());
    EXPECT_EQ(early, 1);
}

TEST_F(AdsManagerTest, ARewardReachesEveryListenerWithTheAdaptersStoredIdentifier) {
    auto& admobLike = AddFake("a");
    auto& other = AddFake("b");
    Bring();
    std::vector<std::string> heardByGame;
    std::vector<std::string> heardByHud;
    // Listeners added after start-up are still reached, because the forwarder on each adapter
    // raises the manager's own event at the time of the reward.
    manager.OnRewardObtain.Add([&](std::string id) { heardByGame.push_back(id); });
    manager.OnRewardObtain.Add([&](std::string id) { heardByHud.push_back(id); });

    admobLike.storedIdentifier = "Retry";
    admobLike.EarnReward();
    other.storedIdentifier = "Coins";
    other.EarnReward();
    EXPECT_EQ(heardByGame, (std::vector<std::string>{"Retry", "Coins"}));
    // Both listeners get the same identifiers in the same order; one does not consume the reward
    // for the other.
    EXPECT_EQ(heardByHud, heardByGame);
}

TEST_F(AdsManagerTest, ASecondInitializeForwardsEachRewardOnce) {
    auto& fake = AddFake("a");
    Bring();
    int raised = 0;
    // Added after the first start-up, so the count of 1 below belongs to the second run alone.
    manager.OnInitialize.Add([&] { ++raised; });
    manager.Initialize();  // stays initialised while it runs again
    EXPECT_TRUE(manager.IsInitialized());
    // A single adapter needs a single frame.
    world.Step();
    EXPECT_EQ(fake.initializeCalls, 2);
    EXPECT_EQ(raised, 1);
    std::vector<std::string> heard;
    manager.OnRewardObtain.Add([&](std::string id) { heard.push_back(id); });
    fake.storedIdentifier = "Retry";
    fake.EarnReward();
    // A second forwarder on the same adapter would deliver "Retry" twice, and a game could grant
    // the reward twice.
    EXPECT_EQ(heard, (std::vector<std::string>{"Retry"}));
}

TEST_F(AdsManagerTest, AManagerDestroyedBeforeItsAdaptersLeavesNoForwarderBehind) {
    auto& fake = AddFake("a");
    Bring();
    // Destroys only the component; the object and its adapter live on. The manager reference must
    // not be used after this line.
    world.DestroyImmediate(manager);
    // A forwarder left here would call into the destroyed manager at the next reward.
    EXPECT_EQ(fake.OnRewardObtain.Count(), 0u);
    fake.EarnReward();  // nothing to reach, nothing breaks
}

TEST_F(AdsManagerTest, SequencersAreCalledByTheirExactName) {
    auto& fake = AddFake("a");
    fake.interstitialReady = fake.bannerReady = true;
    auto& first = object.AddComponent<PrioritizedAdsSequencer>();
    first.sequencerName = "Menu";
    first.adsUnits = {AdsUnit{AdsType::Interstitial, &fake, 1, ""}};
    // Same name as the first, but with a banner unit, so the recorded call tells which of the two
    // ran.
    auto& twin = object.AddComponent<PrioritizedAdsSequencer>();
    twin.sequencerName = "Menu";
    twin.adsUnits = {AdsUnit{AdsType::Banner, &fake, 1, ""}};
    Bring();
    ASSERT_EQ(manager.AdsSequencers().size(), 2u);

    manager.ShowAdsFromSequencer("menu");  // case matters
    manager.ShowAdsFromSequencer("Unknown");
    EXPECT_TRUE(fake.calls.empty());
    manager.ShowAdsFromSequencer("Menu");
    // A duplicate name is accepted, and only the first sequencer in component order runs.
    EXPECT_EQ(fake.calls, (std::vector<std::string>{"interstitial"}));
    // Names that match nothing are passed over without a log entry.
    EXPECT_EQ(log.Count(), 0u);
}

TEST_F(AdsManagerTest, ACopyKeepsTheSettingsAndStartsEnabledAndEmpty) {
    manager.timeBasedAdPeriod = 30;
    manager.enableTimeBasedAdOnStart = false;
    // Gives the original a non-empty adapter list, so that the empty list in the copy is a real
    // result.
    AddFake("a");
    Bring();
    // The original is now initialised and disabled, the opposite of what the copy is expected to
    // be in both respects.
    manager.DisableAds();
    engine::GameObject& copy = world.Instantiate(object);
    auto* copied = copy.GetComponent<AdsManager>();
    // Fatal, because the checks below dereference the pointer.
    ASSERT_NE(copied, nullptr);
    EXPECT_EQ(copied->timeBasedAdPeriod, 30);
    EXPECT_FALSE(copied->enableTimeBasedAdOnStart);
    EXPECT_FALSE(copied->IsAdvertisingDisabled());
    EXPECT_FALSE(copied->IsInitialized());
    // The copy has to run its own Initialize to find the adapters on its own object; a copied list
    // would still refer to those of the original.
    EXPECT_TRUE(copied->Adapters().empty());
}

}  // namespace
