/*
 * Turns an ad unit's kind into a call on its adapter. Both functions resolve the unit's handle,
 * switch on the kind and cast the adapter to the matching provider interface, so an adapter
 * supports a kind by inheriting that interface. Neither keeps state: a derived sequencer's
 * ShowNext() picks the unit and may ask for readiness before showing it.
 */
#include "advertising/sequencers/ads_sequencer.h"

#include "advertising/i_banner_provider.h"
#include "advertising/i_interstitial_provider.h"
#include "advertising/i_rewarded_video_provider.h"
#include "advertising/i_skippable_video_provider.h"

namespace TesselEntity {

bool AdsSequencer::IsAdsUnitReady(const AdsUnit& unit) {
    AdsAdapter* adapter = unit.adsAdapter.Get();
    if (!adapter) return false;
    switch (unit.adsType) {
        case AdsType::Banner: {
            // The cast is checked at run time and gives null when the adapter's class lacks the
            // interface; && then skips the call.
            auto* p = dynamic_cast<IBannerProvider*>(adapter);
            return p && p->IsBannerReady();
        }
        case AdsType::Interstitial: {
            auto* p = dynamic_cast<IInterstitialProvider*>(adapter);
            return p && p->IsInterstitialReady();
        }
        case AdsType::SkippableVideo: {
            auto* p = dynamic_cast<ISkippableVideoProvider*>(adapter);
            return p && p->IsSkippableVideoReady();
        }
        case AdsType::RewardedVideo: {
            auto* p = dynamic_cast<IRewardedVideoProvider*>(adapter);
            return p && p->IsRewardedVideoReady();
        }
    }
    // Reached only when adsType holds a number outside the enumerators, such as 7.
    return false;
}

// Returns nothing, so a caller can't tell when a unit was skipped for want of an adapter or
// interface.
void AdsSequencer::ShowAdsUnit(const AdsUnit& unit) {
    AdsAdapter* adapter = unit.adsAdapter.Get();
    if (!adapter) return;
    switch (unit.adsType) {
        case AdsType::Banner:
            if (auto* p = dynamic_cast<IBannerProvider*>(adapter)) p->ShowBanner();
            return;
        case AdsType::Interstitial:
            if (auto* p = dynamic_cast<IInterstitialProvider*>(adapter)) p->ShowInterstitial();
            return;
        case AdsType::SkippableVideo:
            if (auto* p = dynamic_cast<ISkippableVideoProvider*>(adapter)) p->ShowSkippableVideo();
            return;
        case AdsType::RewardedVideo:
            if (auto* p = dynamic_cast<IRewardedVideoProvider*>(adapter)) {
                p->ShowRewardedVideo(unit.rewardIdentifier);
            }
            return;
    }
}

}  // namespace TesselEntity
