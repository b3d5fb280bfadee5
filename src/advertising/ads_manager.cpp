#include "advertising/ads_manager.h"

#include "engine/core/world.h"

namespace TesselEntity {

void AdsManager::Initialize() {
    // With a period of 120 and a timestamp of 0 this gives -121; the due time is then -1, so a
    // request at time 0 already passes the strict comparison in TakeTimeBasedTurn.
    if (enableTimeBasedAdOnStart) lastMainMenuAdTimestamp -= timeBasedAdPeriod + 1;
    FindAllAdapters();
    adsSequencers.clear();
    for (AdsSequencer* sequencer : gameObject().GetComponents<AdsSequencer>()) {
        adsSequencers.emplace_back(sequencer);
    }
    StartRoutine(StartInitialization());
}

void AdsManager::ShowBanner() {
    // Returning false sends ShowFirstReady on to the next adapter; true ends the search.
    ShowFirstReady<IBannerProvider>([](IBannerProvider& p) {
        if (!p.IsBannerReady()) return false;
        p.ShowBanner();
        return true;
    });
}

void AdsManager::ShowInterstitial() {
    ShowFirstReady<IInterstitialProvider>([](IInterstitialProvider& p) {
        if (!p.IsInterstitialReady()) return false;
        p.ShowInterstitial();
        return true;
    });
}

void AdsManager::ShowRewardedVideo(const std::string& rewardIdentifier) {
    ShowFirstReady<IRewardedVideoProvider>([&rewardIdentifier](IRewardedVideoProvider& p) {
        if (!p.IsRewardedVideoReady()) return false;
        p.ShowRewardedVideo(rewardIdentifier);
        return true;
    });
}

void AdsManager::ShowSkippableVideo() {
    ShowFirstReady<ISkippableVideoProvider>([](ISkippableVideoProvider& p) {
        if (!p.IsSkippableVideoReady()) return false;
        p.ShowSkippableVideo();
        return true;
    });
}

void AdsManager::HideAllBanners() {
    for (const auto& handle : adapters) {
        // The cast gives null both for an empty handle and for an adapter without banners, so both
        // are skipped.
        if (auto* provider = dynamic_cast<IBannerProvider*>(handle.Get())) provider->HideBanner();
    }
}

bool AdsManager::TakeTimeBasedTurn() {
    const float now = static_cast<float>(world().time().realtimeSinceStartup());
    // Strictly later: with a timestamp of 300 and a period of 120, a request at 420 is refused and
    // one at 421 passes.
    if (!(now > lastMainMenuAdTimestamp + timeBasedAdPeriod)) return false;
    lastMainMenuAdTimestamp = now;
    return true;
}

void AdsManager::ShowTimeBasedInterstitial() {
    // Tested before the turn is taken, so requests made while ads are disabled do not use it up.
    if (!isAdvertisementEnabled) return;
    if (TakeTimeBasedTurn()) ShowInterstitial();
}

void AdsManager::ShowAdsFromSequencer(const std::string& sequencerName) {
    for (const auto& handle : adsSequencers) {
        AdsSequencer* sequencer = handle.Get();
        if (sequencer && sequencer->SequencerName() == sequencerName) {
            sequencer->ShowNext();
            return;
        }
    }
}

void AdsManager::AttachHooks(AdsAdapter& adapter) {
    auto* provider = dynamic_cast<IRewardedVideoProvider*>(&adapter);
    if (!provider) return;
    // A weak handle, so an adapter that outlives its manager never calls into it.
    engine::Handle<AdsManager> self(this);
    provider->OnRewardObtain.Add(
        [self](const std::string& rewardIdentifier) {
            if (AdsManager* manager = self.Get()) manager->OnRewardObtained(rewardIdentifier);
        },
        this);
}

void AdsManager::DetachHooks(AdsAdapter& adapter) {
    if (auto* provider = dynamic_cast<IRewardedVideoProvider*>(&adapter)) {
        provider->OnRewardObtain.RemoveAll(this);
    }
}

void AdsManager::OnRewardObtained(const std::string& rewardIdentifier) {
    if (OnRewardObtain.HasListeners()) OnRewardObtain.Invoke(rewardIdentifier);
}

}  // namespace TesselEntity
