#pragma once
// Shared pieces of the advertising tests: adapters that record what they are asked, a world with
// a fixed real step, and a fresh state of the stand-in SDKs for every test.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "advertising/ads_adapter.h"
#include "advertising/i_banner_provider.h"
#include "advertising/i_interstitial_provider.h"
#include "advertising/i_rewarded_video_provider.h"
#include "advertising/i_skippable_video_provider.h"
#include "engine/core/world.h"
#include "sdk/admob/mobile_ads.h"
#include "sdk/ads/ad_host.h"
#include "sdk/ads/ad_screen_presenter.h"
#include "sdk/ads/ads_sdk_settings.h"
#include "sdk/zephra/advertisement.h"
#include "services/tessel_unit.h"

namespace ads_test {

// An adapter of every kind whose readiness the test sets; it records each call it gets.
class FakeAdsAdapter : public engine::ComponentOf<FakeAdsAdapter, TesselEntity::AdsAdapter>,
                       public TesselEntity::IBannerProvider,
                       public TesselEntity::IInterstitialProvider,
                       public TesselEntity::IRewardedVideoProvider,
                       public TesselEntity::ISkippableVideoProvider {
  public:
    bool bannerReady = false;
    bool interstitialReady = false;
    bool rewardedReady = false;
    bool skippableReady = false;
    std::string name;  // shows up in the calls

    bool initialized = false;
    int initializeCalls = 0;
    long initializedAtFrame = -1;
    std::string storedIdentifier;
    std::vector<std::string> calls;  // "banner", "hide", "interstitial", "rewarded:Id", "skippable"
    mutable int readinessQueries = 0;

    bool IsInitialized() const override { return initialized; }
    void Initialize() override {
        initialized = true;
        ++initializeCalls;
        initializedAtFrame = static_cast<long>(world().time().frameCount());
    }
    bool IsBannerReady() const override { return Ask(bannerReady); }
    void HideBanner() override { calls.push_back("hide"); }
    void ShowBanner() override { calls.push_back("banner"); }
    bool IsInterstitialReady() const override { return Ask(interstitialReady); }
    void ShowInterstitial() override { calls.push_back("interstitial"); }
    bool IsRewardedVideoReady() const override { return Ask(rewardedReady); }
    void ShowRewardedVideo(const std::string& id) override {
        storedIdentifier = id;
        calls.push_back("rewarded:" + id);
    }
    bool IsSkippableVideoReady() const override { return Ask(skippableReady); }
    void ShowSkippableVideo() override { calls.push_back("skippable"); }

    // The network reports the reward of the last video asked for.
    void EarnReward() { OnRewardObtain.Invoke(storedIdentifier); }

  private:
    bool Ask(bool ready) const {
        ++readinessQueries;
        return ready;
    }
};

// A type derived from the fake, for typed routing.
class DerivedFakeAdapter : public engine::ComponentOf<DerivedFakeAdapter, FakeAdsAdapter> {};

// An adapter that offers interstitials only.
class InterstitialOnlyAdapter
    : public engine::ComponentOf<InterstitialOnlyAdapter, TesselEntity::AdsAdapter>,
      public TesselEntity::IInterstitialProvider {
  public:
    bool ready = true;
    int shows = 0;
    bool IsInitialized() const override { return true; }
    void Initialize() override {}
    bool IsInterstitialReady() const override { return ready; }
    void ShowInterstitial() override { ++shows; }
};

// Settings that make the stand-ins quick and certain: every load fills, nothing fails.
inline sdk::AdsSdkSettings QuickSettings() {
    sdk::AdsSdkSettings s;
    s.seed = 11;
    s.admob.loadLatency = 0.5f;
    s.admob.interstitialDuration = 2;
    s.admob.interstitialClosableAfter = 2;
    s.admob.rewardedDuration = 3;
    s.admob.rewardedClosableAfter = 1;
    s.zephra.readyLatency = 0.5f;
    s.zephra.videoDuration = 3;
    s.zephra.skippableAfter = 1;
    return s;
}

// Fresh stand-in SDKs, service unit and settings for each test.
class FreshSdks {
  public:
    explicit FreshSdks(const sdk::AdsSdkSettings& settings = QuickSettings()) {
        Reset();
        sdk::AdsSdkSettings::SetOverrideForTests(settings);
    }
    ~FreshSdks() {
        Reset();
        sdk::AdsSdkSettings::SetOverrideForTests(std::nullopt);
    }
    FreshSdks(const FreshSdks&) = delete;
    FreshSdks& operator=(const FreshSdks&) = delete;

    // New settings take hold at the SDKs' next initialisation.
    static void Use(const sdk::AdsSdkSettings& settings) {
        sdk::AdsSdkSettings::SetOverrideForTests(settings);
    }

  private:
    static void Reset() {
        sdk::admob::MobileAds::ResetForTests();
        sdk::zephra::Advertisement::ResetForTests();
        TesselEntity::TesselUnit::ResetForTests();
    }
};

// A world whose frames each advance the real clock by `step` seconds.
class AdsWorld {
  public:
    explicit AdsWorld(double step = 0.25) : step_(step) { world.SetFixedRealStep(step); }

    engine::World world;

    double Now() const { return world.time().realtimeSinceStartup(); }
    // Frames until the real clock has advanced by at least `seconds`.
    void RunFor(double seconds) {
        int frames = static_cast<int>(std::ceil(seconds / step_ - 1e-9));
        world.Step(frames);
    }
    // Frames until pred holds (at most `limit` frames); whether it held.
    template <class Pred>
    bool RunUntil(Pred pred, int limit = 10000) {
        for (int i = 0; i < limit; ++i) {
            if (pred()) return true;
            world.Step();
        }
        return pred();
    }
    // The headless screen, once an SDK has put something on it.
    sdk::AdScreenPresenter* Screen() { return sdk::AdHost::Of(world).DefaultPresenter(); }

  private:
    double step_;
};

}  // namespace ads_test
