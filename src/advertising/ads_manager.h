#pragma once
// The advertising service manager. It brings up the ad network adapters on its own scene object
// (one per frame, see services/service_manager.h), collects the sequencers beside them, and
// routes every request for an ad either to the first adapter that can serve it now or to the
// first adapter of a named type. The reward reports of all rewarded-video adapters come out of
// its one OnRewardObtain, with the identifier given when the video was asked for.
//
// The manager logs nothing and throws nothing: a request that no adapter can serve ends
// silently. Everything runs on the main thread.
#include <string>
#include <type_traits>
#include <vector>

#include "advertising/ads_adapter.h"
#include "advertising/i_banner_provider.h"
#include "advertising/i_interstitial_provider.h"
#include "advertising/i_rewarded_video_provider.h"
#include "advertising/i_skippable_video_provider.h"
#include "advertising/sequencers/ads_sequencer.h"
#include "engine/event.h"
#include "services/service_manager.h"

namespace TesselEntity {

class AdsManager : public engine::ComponentOf<AdsManager, ServiceManager<AdsAdapter>> {
  public:
    TESSEL_TYPE_NAME(AdsManager, "TesselEntity.AdsManager");

    // Scene settings.
    float timeBasedAdPeriod = 120;         // real seconds between two time-based interstitials
    bool enableTimeBasedAdOnStart = true;  // the first time-based interstitial is due at once

    AdsManager() = default;
    // A copy keeps the settings and starts afresh otherwise (enabled, no lists, no listeners).
    AdsManager(const AdsManager& other)
        : ComponentOf(other),
          timeBasedAdPeriod(other.timeBasedAdPeriod),
          enableTimeBasedAdOnStart(other.enableTimeBasedAdOnStart) {}

    // The master switch. Gates new requests only: banners on the screen stay, HideAllBanners and
    // the sequencers are not gated.
    bool IsAdvertisingDisabled() const { return !isAdvertisementEnabled; }
    void EnableAds() { isAdvertisementEnabled = true; }
    void DisableAds() { isAdvertisementEnabled = false; }

    // Moves the time-based timestamp back by a period and a second (when enabled on start),
    // collects the adapters and sequencers on this scene object in component order, and begins
    // the initialisation routine: one frame of waiting, then one adapter per frame; IsInitialized
    // turns true with the last adapter (at once with none). Returns at once.
    void Initialize() override;

    // First-ready routing: the first adapter, in list order, that provides the kind and has one
    // ready gets the show call. Nothing while the switch is off or when none is ready.
    void ShowBanner();
    void ShowInterstitial();
    void ShowRewardedVideo(const std::string& rewardIdentifier);
    void ShowSkippableVideo();
    // HideBanner() on every banner provider, whatever the switch says.
    void HideAllBanners();

    // Typed routing: only the first adapter of type T (or derived), if it provides the kind and
    // has one ready; never another adapter. Nothing while the switch is off.
    template <class T>
    void ShowBannerFrom();
    template <class T>
    void ShowInterstitialFrom();
    template <class T>
    void ShowRewardedVideoFrom(const std::string& rewardIdentifier);
    template <class T>
    void ShowSkippableVideoFrom();
    // Whether the first adapter of type T has a rewarded video ready; false while the switch is
    // off.
    template <class T>
    bool IsRewardedVideoReadyFrom() const;

    // An interstitial at most once per timeBasedAdPeriod of real time. When due, the timestamp
    // moves to now whether or not an interstitial is ready.
    void ShowTimeBasedInterstitial();
    template <class T>
    void ShowTimeBasedInterstitialFrom();

    // ShowNext() on the first sequencer with exactly this name; nothing when none has it. The
    // switch is not consulted.
    void ShowAdsFromSequencer(const std::string& sequencerName);

    // Raised with the reward identifier whenever a rewarded-video adapter reports a reward.
    // Listeners must remove themselves before they are destroyed: the manager outlives scenes.
    engine::Event<std::string> OnRewardObtain;

    const std::vector<engine::Handle<AdsSequencer>>& AdsSequencers() const { return adsSequencers; }
    // Real time since start-up of the last time-based interstitial.
    float LastTimeBasedAdTimestamp() const { return lastMainMenuAdTimestamp; }

  protected:
    void AttachHooks(AdsAdapter& adapter) override;
    void DetachHooks(AdsAdapter& adapter) override;

  private:
    template <class Provider, class F>
    void ShowFirstReady(F&& showIfReady);
    template <class T, class Provider>
    Provider* TypedProvider() const;
    // Moves the timestamp and answers true when a time-based interstitial is due.
    bool TakeTimeBasedTurn();
    void OnRewardObtained(const std::string& rewardIdentifier);

    bool isAdvertisementEnabled = true;
    float lastMainMenuAdTimestamp = 0;
    std::vector<engine::Handle<AdsSequencer>> adsSequencers;
};

// ---- Implementation ---------------------------------------------------------------------------

template <class Provider, class F>
void AdsManager::ShowFirstReady(F&& showIfReady) {
    if (!isAdvertisementEnabled) return;
    for (const auto& handle : adapters) {
        auto* provider = dynamic_cast<Provider*>(handle.Get());
        if (provider && showIfReady(*provider)) return;
    }
}

template <class T, class Provider>
Provider* AdsManager::TypedProvider() const {
    if (!isAdvertisementEnabled) return nullptr;
    return dynamic_cast<Provider*>(FindOfType<T>());
}

template <class T>
void AdsManager::ShowBannerFrom() {
    if (auto* p = TypedProvider<T, IBannerProvider>(); p && p->IsBannerReady()) p->ShowBanner();
}

template <class T>
void AdsManager::ShowInterstitialFrom() {
    if (auto* p = TypedProvider<T, IInterstitialProvider>(); p && p->IsInterstitialReady()) {
        p->ShowInterstitial();
    }
}

template <class T>
void AdsManager::ShowRewardedVideoFrom(const std::string& rewardIdentifier) {
    if (auto* p = TypedProvider<T, IRewardedVideoProvider>(); p && p->IsRewardedVideoReady()) {
        p->ShowRewardedVideo(rewardIdentifier);
    }
}

template <class T>
void AdsManager::ShowSkippableVideoFrom() {
    if (auto* p = TypedProvider<T, ISkippableVideoProvider>(); p && p->IsSkippableVideoReady()) {
        p->ShowSkippableVideo();
    }
}

template <class T>
bool AdsManager::IsRewardedVideoReadyFrom() const {
    auto* p = TypedProvider<T, IRewardedVideoProvider>();
    return p && p->IsRewardedVideoReady();
}

template <class T>
void AdsManager::ShowTimeBasedInterstitialFrom() {
    if (!isAdvertisementEnabled) return;
    if (TakeTimeBasedTurn()) ShowInterstitialFrom<T>();
}

}  // namespace TesselEntity
