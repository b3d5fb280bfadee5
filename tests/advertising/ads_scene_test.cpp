#include "advertising/ads_scene.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "advertising/adapters/admob_ads_adapter.h"
#include "advertising/adapters/zephra_ads_adapter.h"
#include "advertising/ads_manager.h"
#include "support/ads_test_support.h"

using namespace TesselEntity;
using ads_test::FreshSdks;

namespace {

class AdsSceneTest : public ::testing::Test {
  protected:
    // A derived fixture passes its own settings here, because they must be in force before the
    // networks initialize.
    explicit AdsSceneTest(const sdk::AdsSdkSettings& settings = ads_test::QuickSettings())
        : sdks(settings) {}

    // Declared before the world on purpose: settings are installed before the world exists, and
    // the reset in the destructor runs after the world has been destroyed.
    FreshSdks sdks;
    ads_test::AdsWorld scene{1.0 / 60};
    engine::World& world = scene.world;

    // The service unit's object, as the scene assembly builds it.
    engine::GameObject& BuildUnit() {
        engine::GameObject& unit = world.CreateObject("TesselUnit");
        unit.AddComponent<TesselUnit>();
        AddAdsManagerTo(unit);
        return unit;
    }

    // What the game does after a death: AdMob's video if it has one, else the second network's.
    static void AskForContinue(AdsManager& ads) {
        // Readiness is asked of AdMob alone. The other branch shows without asking, so a test that
        // expects a Zephra video must first run enough frames for it to load.
        if (ads.IsRewardedVideoReadyFrom<AdmobAdsAdapter>()) {
            ads.ShowRewardedVideoFrom<AdmobAdsAdapter>("Retry");
        } else {
            ads.ShowRewardedVideoFrom<ZephraAdsAdapter>("Retry");
        }
    }
};

TEST_F(AdsSceneTest, TheManagerSitsOnTheUnitWithAdMobFirstAndTheTestIdentifiers) {
    engine::GameObject& unit = BuildUnit();
    AdsManager* ads = TesselUnit::Ads();
    ASSERT_NE(ads, nullptr);
    EXPECT_EQ(&ads->gameObject(), &unit);
    EXPECT_EQ(ads->timeBasedAdPeriod, 120);
    EXPECT_TRUE(ads->enableTimeBasedAdOnStart);

    // The order of the components matters as well as their number, since the first ready provider
    // is the one that serves a request made without a network type.
    std::vector<AdsAdapter*> adapters = unit.GetComponents<AdsAdapter>();
    ASSERT_EQ(adapters.size(), 2u);
    auto* admob = dynamic_cast<AdmobAdsAdapter*>(adapters[0]);
    auto* zephra = dynamic_cast<ZephraAdsAdapter*>(adapters[1]);
    ASSERT_NE(admob, nullptr);
    ASSERT_NE(zephra, nullptr);
    EXPECT_EQ(admob->androidAppIdentifier, AdsSceneSettings::kAdmobAndroidAppId);
    EXPECT_TRUE(admob->androidBannerIdentifier.empty());
    EXPECT_FALSE(admob->androidInterstitialIdentifier.empty());
    EXPECT_FALSE(admob->androidRewardedVideoIdentifier.empty());
    EXPECT_FALSE(admob->iosRewardedVideoIdentifier.empty());
    EXPECT_EQ(zephra->androidGameId, AdsSceneSettings::kZephraAndroidGameId);
    EXPECT_EQ(zephra->rewardedVideoPlacementName, "rewardedVideo");
    EXPECT_EQ(zephra->skippableVideoPlacementName, "video");
}

TEST_F(AdsSceneTest, TheGameGetsItsRetryRewardFromAdMobWhenItHasAVideoReady) {
    BuildUnit();
    AdsManager& ads = *TesselUnit::Ads();
    ads.Initialize();
    world.Step(2);
    EXPECT_TRUE(ads.IsInitialized());
    std::vector<std::string> heard;
    ads.OnRewardObtain.Add([&](std::string id) { heard.push_back(id); });

    ASSERT_TRUE(scene.RunUntil([&] { return ads.IsRewardedVideoReadyFrom<AdmobAdsAdapter>(); }));
    ads.ShowInterstitial();  // the first ready provider of interstitials is AdMob
    // The interstitial lasts 2 seconds, about 120 frames at this step, and has to leave the screen
    // before the rewarded video is requested.
    ASSERT_TRUE(scene.RunUntil([&] { return !sdk::AdHost::Of(world).IsShowingFullScreenAd(); }));
    AskForContinue(ads);
    EXPECT_TRUE(sdk::AdHost::Of(world).IsShowingFullScreenAd());
    ASSERT_TRUE(scene.RunUntil([&] { return !heard.empty(); }));
    EXPECT_EQ(heard, (std::vector<std::string>{"Retry"}));
    // An empty history shows that the reward came from AdMob without the second network playing
    // anything.
    EXPECT_EQ(sdk::zephra::Advertisement::ShowHistory().size(), 0u);
}

class AdsSceneWithoutAdMobFillTest : public AdsSceneTest {
  protected:
    // Static because it is called to build the base class's argument, before the fixture object
    // exists. A fill of 0 leaves AdMob with no ad to offer.
    static sdk::AdsSdkSettings NoAdMob() {
        sdk::AdsSdkSettings s = ads_test::QuickSettings();
        s.admob.fill = 0;
        return s;
    }
    AdsSceneWithoutAdMobFillTest() : AdsSceneTest(NoAdMob()) {}
};

TEST_F(AdsSceneWithoutAdMobFillTest, TheSecondNetworkServesTheContinueWhenAdMobHasNone) {
    BuildUnit();
    AdsManager& ads = *TesselUnit::Ads();
    ads.Initialize();
    std::vector<std::string> heard;
    ads.OnRewardObtain.Add([&](std::string id) { heard.push_back(id); });
    // One second is 60 frames, twice the 0.5 second load latency of both networks, so AdMob has
    // had its chance to fill and Zephra's placement is ready.
    scene.RunFor(1);
    ASSERT_FALSE(ads.IsRewardedVideoReadyFrom<AdmobAdsAdapter>());
    AskForContinue(ads);
    ASSERT_TRUE(scene.RunUntil([&] { return !heard.empty(); }));
    EXPECT_EQ(heard, (std::vector<std::string>{"Retry"}));
    EXPECT_EQ(sdk::zephra::Advertisement::ShowHistory(),
              (std::vector<std::string>{"rewardedVideo"}));
}

}  // namespace
