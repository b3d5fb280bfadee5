#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "advertising/ads_manager.h"
#include "advertising/sequencers/cyclic_ads_sequencer.h"
#include "advertising/sequencers/prioritized_ads_sequencer.h"
#include "advertising/sequencers/random_ads_sequencer.h"
#include "engine/runtime/shared_random.h"
#include "support/ads_test_support.h"

using namespace TesselEntity;
using ads_test::FakeAdsAdapter;
using ads_test::InterstitialOnlyAdapter;

namespace {

class AdsSequencerTest : public ::testing::Test {
  protected:
    ads_test::AdsWorld scene;
    engine::World& world = scene.world;
    engine::GameObject& object = world.CreateObject("Ads");

    FakeAdsAdapter& Fake(bool interstitialReady) {
        auto& fake = object.AddComponent<FakeAdsAdapter>();
        fake.interstitialReady = interstitialReady;
        return fake;
    }
    // The unit keeps a plain pointer to the adapter, which belongs to its game object and must
    // outlive the unit's use. The empty identifier is enough here, as interstitials are shown
    // without one.
    static AdsUnit Unit(AdsAdapter& adapter, float weight = 1,
                        AdsType type = AdsType::Interstitial) {
        return AdsUnit{type, &adapter, weight, ""};
    }
    // How many values of the shared generator one call took, found by replaying the seed.
    template <class F>
    static int DrawsTakenBy(F&& call) {
        constexpr std::uint32_t kSeed = 2024;
        engine::Random::InitState(kSeed);
        call();
        const float next = engine::Random::Value();
        engine::Random::InitState(kSeed);
        for (int taken = 0; taken < 1000; ++taken) {
            if (engine::Random::Value() == next) return taken;
        }
        return -1;
    }
};

TEST_F(AdsSequencerTest, CyclicShowsEachUnitInTurnReadyOrNot) {
    auto& a = Fake(false);
    auto& b = Fake(true);
    auto& c = Fake(false);
    auto& cyclic = object.AddComponent<CyclicAdsSequencer>();
    cyclic.adsUnits = {Unit(a), Unit(b), Unit(c)};
    // Four calls over three units go a, b, c, a, so the index wraps and ends at 1, with b next.
    for (int i = 0; i < 4; ++i) cyclic.ShowNext();
    EXPECT_EQ(a.calls.size(), 2u);
    EXPECT_EQ(b.calls.size(), 1u);
    EXPECT_EQ(c.calls.size(), 1u);
    EXPECT_EQ(cyclic.AdsUnitIndex(), 1);
    // The cyclic sequencer never asks about readiness; a unit that isn't ready still uses up its
    // turn.
    EXPECT_EQ(a.readinessQueries + b.readinessQueries + c.readinessQueries, 0);
}

TEST_F(AdsSequencerTest, CyclicWithNoUnitsDoesNothingAndAShrunkListStartsOver) {
    auto& cyclic = object.AddComponent<CyclicAdsSequencer>();
    cyclic.ShowNext();
    EXPECT_EQ(cyclic.AdsUnitIndex(), 0);

    auto& a = Fake(true);
    auto& b = Fake(true);
    cyclic.adsUnits = {Unit(a), Unit(b)};
    cyclic.ShowNext();  // a; the turn is now b
    // The index is 1 but the list now has one unit, so the turn has to fall back to 0 instead of
    // reading past the end. That shows a a second time.
    cyclic.adsUnits = {Unit(a)};
    cyclic.ShowNext();
    EXPECT_EQ(a.calls.size(), 2u);
    EXPECT_TRUE(b.calls.empty());
}

TEST_F(AdsSequencerTest, PrioritisedShowsTheFirstReadyUnit) {
    auto& a = Fake(false);
    auto& b = Fake(true);
    auto& prioritized = object.AddComponent<PrioritizedAdsSequencer>();
    prioritized.adsUnits = {Unit(a), Unit(b)};
    prioritized.ShowNext();
    EXPECT_TRUE(a.calls.empty());
    EXPECT_EQ(b.calls, (std::vector<std::string>{"interstitial"}));

    // The list is searched from the front on each call, so a unit that becomes ready takes
    // precedence again at once, and b's count stays at 1.
    a.interstitialReady = true;
    prioritized.ShowNext();
    EXPECT_EQ(a.calls.size(), 1u);
    EXPECT_EQ(b.calls.size(), 1u);

    a.interstitialReady = b.interstitialReady = false;
    prioritized.ShowNext();
    // The total is still the 2 shows from before: with nothing ready, the call shows nothing.
    EXPECT_EQ(a.calls.size() + b.calls.size(), 2u);
}

TEST_F(AdsSequencerTest, UnitsAskTheProviderOfTheirOwnKind) {
    auto& fake = object.AddComponent<FakeAdsAdapter>();
    auto& interstitialsOnly = object.AddComponent<InterstitialOnlyAdapter>();
    // Interstitials are left unready on the fake, so a request sent to the wrong kind would not
    // pass unnoticed as a show.
    fake.bannerReady = fake.skippableReady = fake.rewardedReady = true;
    auto& prioritized = object.AddComponent<PrioritizedAdsSequencer>();
    const std::vector<std::pair<AdsType, std::string>> cases = {
        {AdsType::Banner, "banner"},
        {AdsType::SkippableVideo, "skippable"},
        {AdsType::RewardedVideo, "rewarded:Bonus"},
    };
    for (const auto& [type, call] : cases) {
        fake.calls.clear();
        // Each kind gets the identifier, but the expected calls show that just the rewarded video
        // passes it on to the adapter.
        AdsUnit unit{type, &fake, 1, "Bonus"};
        // An adapter without the kind's interface comes first and is passed over.
        prioritized.adsUnits = {AdsUnit{type, &interstitialsOnly, 1, ""}, unit};
        prioritized.ShowNext();
        EXPECT_EQ(fake.calls, (std::vector<std::string>{call}));
    }
    // A unit without an adapter, or of a kind outside the four, is never ready and shows nothing.
    fake.calls.clear();
    prioritized.adsUnits = {AdsUnit{AdsType::Banner, nullptr, 1, ""},
                            AdsUnit{static_cast<AdsType>(7), &fake, 1, ""}};
    prioritized.ShowNext();
    auto& cyclic = object.AddComponent<CyclicAdsSequencer>();
    cyclic.adsUnits = prioritized.adsUnits;
    // Cyclic shows without a readiness check, so these two calls, one for each unit, reach the
    // show step itself with a null adapter and an unknown kind.
    cyclic.ShowNext();
    cyclic.ShowNext();
    EXPECT_TRUE(fake.calls.empty());
}

TEST_F(AdsSequencerTest, RandomWithWeightsOneAndThreeShowsTheFirstAboutAQuarterOfTheTime) {
    auto& light = Fake(true);
    auto& heavy = Fake(true);
    auto& random = object.AddComponent<RandomAdsSequencer>();
    random.adsUnits = {Unit(light, 1), Unit(heavy, 3)};
    // The fixed seed makes the outcome repeatable. The expected share is 1 / (1 + 3) = 0.25, or
    // about 1000 of 4000 calls.
    engine::Random::InitState(7);
    constexpr int kCalls = 4000;
    for (int i = 0; i < kCalls; ++i) random.ShowNext();
    const double share = static_cast<double>(light.calls.size()) / kCalls;
    // Both units are ready, so the first draw of each call succeeds and no call ends without a
    // show.
    EXPECT_EQ(light.calls.size() + heavy.calls.size(), static_cast<std::size_t>(kCalls));
    EXPECT_NEAR(share, 0.25, 0.03);
}

TEST_F(AdsSequencerTest, RandomNeverDrawsAUnitOfWeightZero) {
    auto& unready = Fake(false);
    auto& zero = Fake(true);
    auto& random = object.AddComponent<RandomAdsSequencer>();
    random.adsUnits = {Unit(unready, 1), Unit(zero, 0)};
    for (int call = 0; call < 50; ++call) {
        // Two units allow 2 x 2 = 4 draws. All of them land on the unready unit, because the ready
        // one has weight 0 and is not even asked.
        EXPECT_EQ(DrawsTakenBy([&] { random.ShowNext(); }), 4);
    }
    EXPECT_TRUE(zero.calls.empty());
    EXPECT_EQ(zero.readinessQueries, 0);
    EXPECT_TRUE(unready.calls.empty());
}

TEST_F(AdsSequencerTest, RandomWithEveryUnitUnreadyDrawsTwicePerUnitThenGivesUp) {
    auto& a = Fake(false);
    auto& b = Fake(false);
    auto& c = Fake(false);
    auto& random = object.AddComponent<RandomAdsSequencer>();
    random.adsUnits = {Unit(a), Unit(b), Unit(c)};
    // Three units allow 3 x 2 = 6 draws. Each draw asks its unit about readiness once, hence also
    // 6 queries, whichever units were drawn.
    EXPECT_EQ(DrawsTakenBy([&] { random.ShowNext(); }), 6);
    EXPECT_EQ(a.readinessQueries + b.readinessQueries + c.readinessQueries, 6);
    EXPECT_TRUE(a.calls.empty() && b.calls.empty() && c.calls.empty());

    random.adsUnits.clear();
    // An empty list must leave the shared generator untouched, so that other users of it see the
    // same sequence.
    EXPECT_EQ(DrawsTakenBy([&] { random.ShowNext(); }), 0);
}

TEST_F(AdsSequencerTest, RandomStopsAtTheFirstReadyDraw) {
    auto& ready = Fake(true);
    auto& random = object.AddComponent<RandomAdsSequencer>();
    random.adsUnits = {Unit(ready)};
    // One unit would allow two draws; the second is not taken once the first has found a ready
    // unit.
    EXPECT_EQ(DrawsTakenBy([&] { random.ShowNext(); }), 1);
    EXPECT_EQ(ready.calls.size(), 1u);
}

TEST(RandomAdsUnitDraw, FollowsTheRunningSumOfWeights) {
    engine::World world;
    auto& object = world.CreateObject("Ads");
    auto& random = object.AddComponent<RandomAdsSequencer>();
    EXPECT_EQ(random.GetRandomAdsUnit(), nullptr);  // no units
    random.adsUnits = {AdsUnit{}, AdsUnit{}};
    random.adsUnits[0].weight = 0;
    random.adsUnits[1].weight = 0;
    // With a total weight of zero there is nothing to choose from, so callers have to expect null
    // even when the list has units.
    for (int i = 0; i < 20; ++i) EXPECT_EQ(random.GetRandomAdsUnit(), nullptr);

    // A negative weight lowers the chances of the units after it: with weights 1, -1, 2 the last
    // unit is drawn half of the time, where 1, 0, 2 would give it two thirds.
    random.adsUnits = {AdsUnit{}, AdsUnit{}, AdsUnit{}};
    // The total is 2 and the running sums are 1, 0 and 2. A draw below 1 takes the first unit, and
    // the rest up to 2 goes to the last, since the sum of 0 in the middle is never above a draw
    // that has passed 1.
    random.adsUnits[0].weight = 1;
    random.adsUnits[1].weight = -1;
    random.adsUnits[2].weight = 2;
    engine::Random::InitState(3);
    int first = 0;
    int last = 0;
    constexpr int kDraws = 4000;
    for (int i = 0; i < kDraws; ++i) {
        const AdsUnit* unit = random.GetRandomAdsUnit();
        ASSERT_NE(unit, &random.adsUnits[1]);
        if (unit == &random.adsUnits[0]) ++first;
        if (unit == &random.adsUnits[2]) ++last;
    }
    EXPECT_NEAR(static_cast<double>(first) / kDraws, 0.5, 0.03);
    EXPECT_NEAR(static_cast<double>(last) / kDraws, 0.5, 0.03);
}

TEST_F(AdsSequencerTest, ARewardedUnitsIdentifierReachesTheManager) {
    auto& manager = object.AddComponent<AdsManager>();
    auto& fake = object.AddComponent<FakeAdsAdapter>();
    fake.rewardedReady = true;
    auto& sequencer = object.AddComponent<PrioritizedAdsSequencer>();
    // The manager finds the sequencer by this name, so it must match the one passed to
    // ShowAdsFromSequencer.
    sequencer.sequencerName = "bonus";
    sequencer.adsUnits = {AdsUnit{AdsType::RewardedVideo, &fake, 1, "DoubleCoins"}};
    manager.Initialize();
    scene.RunUntil([&] { return manager.IsInitialized(); }, 5);
    std::vector<std::string> heard;
    manager.OnRewardObtain.Add([&](std::string id) { heard.push_back(id); });

    manager.ShowAdsFromSequencer("bonus");
    // The fake never rewards on its own. This call raises its event with the identifier stored at
    // the show, and the manager passes that on to its own listeners.
    fake.EarnReward();
    EXPECT_EQ(fake.calls, (std::vector<std::string>{"rewarded:DoubleCoins"}));
    EXPECT_EQ(heard, (std::vector<std::string>{"DoubleCoins"}));
}

TEST_F(AdsSequencerTest, AClonedSequencerPointsAtTheClonesOwnAdapter) {
    engine::GameObject& prefab = world.CreateTemplate("AdsPrefab");
    auto& adapter = prefab.AddComponent<FakeAdsAdapter>();
    auto& sequencer = prefab.AddComponent<CyclicAdsSequencer>();
    // The unit points at the template's adapter, so instantiating has to redirect the pointer to
    // the copy's adapter, or the copy would show ads through the template. A cyclic sequencer
    // suits this because it shows although neither adapter is ready.
    sequencer.adsUnits = {Unit(adapter)};
    engine::GameObject& copy = world.Instantiate(prefab);
    auto* copiedSequencer = copy.GetComponent<CyclicAdsSequencer>();
    auto* copiedAdapter = copy.GetComponent<FakeAdsAdapter>();
    ASSERT_NE(copiedSequencer, nullptr);
    copiedSequencer->ShowNext();
    EXPECT_EQ(copiedAdapter->calls.size(), 1u);
    EXPECT_TRUE(adapter.calls.empty());
}

}  // namespace
