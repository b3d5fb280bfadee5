/*
 * Plays videos through the static Advertisement interface of the SDK, asking it for readiness each
 * time instead of holding ad objects. A rewarded show stores its identifier, and the result
 * callback later leads to HandleRewardedResult, which raises OnRewardObtain with it. Skippable
 * shows take the same path without a reward.
 */
#include "advertising/adapters/zephra_ads_adapter.h"

#include "engine/platform/log.h"
#include "sdk/zephra/advertisement.h"

namespace TesselEntity {

using sdk::zephra::Advertisement;
using sdk::zephra::ShowResult;

void ZephraAdsAdapter::Initialize() {
    Advertisement::Initialize(world(), androidGameId, /*testMode=*/false);
    isInitialized = true;
}

bool ZephraAdsAdapter::IsRewardedVideoReady() const {
    return Advertisement::IsReady(rewardedVideoPlacementName);
}

bool ZephraAdsAdapter::IsSkippableVideoReady() const {
    return Advertisement::IsReady(skippableVideoPlacementName);
}

void ZephraAdsAdapter::ShowRewardedVideo(const std::string& identifier) {
    // Checked before the identifier is stored, so a refused request cannot change the one that a
    // video already playing will report.
    if (!Advertisement::IsReady(rewardedVideoPlacementName)) {
        engine::Log::Info(kNotLoadedLine);
        return;
    }
    rewardIdentifier = identifier;
    engine::Log::Info(kShowingLine);
    // A weak handle: the result may come after the adapter is gone.
    engine::Handle<ZephraAdsAdapter> self(this);
    sdk::zephra::ShowOptions options;
    options.resultCallback = [self](ShowResult result) {
        if (ZephraAdsAdapter* adapter = self.Get()) adapter->HandleRewardedResult(result);
    };
    Advertisement::Show(rewardedVideoPlacementName, options);
}

void ZephraAdsAdapter::ShowSkippableVideo() {
    if (!Advertisement::IsReady(skippableVideoPlacementName)) {
        engine::Log::Info(kNotLoadedLine);
        return;
    }
    engine::Log::Info(kShowingLine);
    sdk::zephra::ShowOptions options;
    // Captures nothing, since no result of a skippable video leads to any action here.
    options.resultCallback = [](ShowResult) {};
    Advertisement::Show(skippableVideoPlacementName, options);
}

void ZephraAdsAdapter::HandleRewardedResult(ShowResult result) {
    if (result == ShowResult::Finished) OnRewardObtain.Invoke(rewardIdentifier);
}

}  // namespace TesselEntity
