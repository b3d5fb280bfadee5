#pragma once
// The adapter of the second ad network: rewarded and skippable videos from two placements that
// the network's SDK keeps loaded by itself. A rewarded video earns its reward only when it
// finishes; skipped and failed shows give nothing. It logs its show requests at information
// level.
#include <string>

#include "advertising/ads_adapter.h"
#include "advertising/i_rewarded_video_provider.h"
#include "advertising/i_skippable_video_provider.h"

namespace sdk::zephra {
enum class ShowResult;
}

namespace TesselEntity {

class ZephraAdsAdapter : public engine::ComponentOf<ZephraAdsAdapter, AdsAdapter>,
                         public IRewardedVideoProvider,
                         public ISkippableVideoProvider {
  public:
    TESSEL_TYPE_NAME(ZephraAdsAdapter, "TesselEntity.ZephraAdsAdapter");

    static constexpr const char* kNotLoadedLine =
        "[AdsManager] Tried to show video, but it was not loaded.";
    static constexpr const char* kShowingLine = "[AdsManager] Showing video.";

    // Scene settings. The iOS identifier is kept for the other platform and not read here.
    std::string androidGameId;
    std::string iosGameId;
    std::string rewardedVideoPlacementName;
    std::string skippableVideoPlacementName;

    ZephraAdsAdapter() = default;
    // A copy keeps the settings and starts not initialised, without listeners.
    ZephraAdsAdapter(const ZephraAdsAdapter& other)
        : ComponentOf(other),
          IRewardedVideoProvider(other),
          ISkippableVideoProvider(other),
          androidGameId(other.androidGameId),
          iosGameId(other.iosGameId),
          rewardedVideoPlacementName(other.rewardedVideoPlacementName),
          skippableVideoPlacementName(other.skippableVideoPlacementName) {}

    bool IsInitialized() const override { return isInitialized; }
    // Initialises the SDK with androidGameId, test mode off.
    void Initialize() override;

    bool IsRewardedVideoReady() const override;
    // Not ready: logs kNotLoadedLine and keeps the previous identifier. Otherwise stores the
    // identifier, logs kShowingLine and shows the rewarded placement.
    void ShowRewardedVideo(const std::string& rewardIdentifier) override;

    bool IsSkippableVideoReady() const override;
    // As ShowRewardedVideo, with the skippable placement; its result is ignored.
    void ShowSkippableVideo() override;

    // The identifier of the last rewarded video actually started.
    const std::string& RewardIdentifier() const { return rewardIdentifier; }

  private:
    void HandleRewardedResult(sdk::zephra::ShowResult result);

    bool isInitialized = false;
    std::string rewardIdentifier;
};

}  // namespace TesselEntity
