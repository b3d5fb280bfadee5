#pragma once
// The AdMob adapter: banners, interstitials and rewarded videos. Each kind is created at
// Initialize and replaced at once after every close, so that a fresh ad is always on its way. A
// failed load is tried again after a pause on the real clock that doubles from 1 s up to 64 s
// and falls back to 1 s after a successful load, so a network that fails at once cannot keep the
// adapter loading without end. The reward is reported with the identifier of the latest
// ShowRewardedVideo call. Nothing is logged.
#include <memory>
#include <string>

#include "advertising/ads_adapter.h"
#include "advertising/ads_type.h"
#include "advertising/i_banner_provider.h"
#include "advertising/i_interstitial_provider.h"
#include "advertising/i_rewarded_video_provider.h"
#include "sdk/admob/ad_types.h"

namespace sdk::admob {
class BannerView;
class InterstitialAd;
class RewardBasedVideoAd;
}  // namespace sdk::admob

namespace TesselEntity {

class AdmobAdsAdapter : public engine::ComponentOf<AdmobAdsAdapter, AdsAdapter>,
                        public IBannerProvider,
                        public IInterstitialProvider,
                        public IRewardedVideoProvider {
  public:
    TESSEL_TYPE_NAME(AdmobAdsAdapter, "TesselEntity.AdmobAdsAdapter");

    // The pause before the first retry of a failed load, and the longest pause, in real seconds.
    static constexpr float kFirstRetryDelay = 1.0f;
    static constexpr float kLongestRetryDelay = 64.0f;

    // Scene settings. The iOS identifiers are kept for the other platform and not read here.
    std::string androidAppIdentifier;
    std::string androidBannerIdentifier;  // empty: no banner
    std::string androidInterstitialIdentifier;
    std::string androidRewardedVideoIdentifier;
    std::string iosAppIdentifier;
    std::string iosBannerIdentifier;
    std::string iosInterstitialIdentifier;
    std::string iosRewardedVideoIdentifier;
    sdk::admob::AdPosition bannerPosition = sdk::admob::AdPosition::Bottom;
    bool useSmartBanner = true;  // the screen-wide banner size, else the standard one

    AdmobAdsAdapter();
    // A copy keeps the settings and starts with no ads, not initialised.
    AdmobAdsAdapter(const AdmobAdsAdapter& other);
    ~AdmobAdsAdapter() override;

    bool IsInitialized() const override { return isInitialized; }
    // Initialises the SDK with androidAppIdentifier and creates the banner (when it has an
    // identifier), the interstitial and the rewarded video.
    void Initialize() override;

    // A banner view exists (whether its ad has loaded is not asked).
    bool IsBannerReady() const override;
    void HideBanner() override;
    void ShowBanner() override;

    bool IsInterstitialReady() const override;
    // Shows the interstitial if it has an ad loaded; otherwise nothing.
    void ShowInterstitial() override;

    bool IsRewardedVideoReady() const override;
    // Stores the identifier for the next reward (always), then shows the video if one is loaded.
    void ShowRewardedVideo(const std::string& rewardIdentifier) override;

    // The identifier the next reward will carry.
    const std::string& RewardIdentifier() const { return rewardIdentifier; }
    sdk::admob::BannerView* Banner() const { return bannerView.get(); }
    sdk::admob::InterstitialAd* Interstitial() const { return interstitial.get(); }
    // The pause the next failed load of the kind will wait, and whether a retry is waiting.
    float NextRetryDelay(AdsType kind) const;
    bool IsRetryPending(AdsType kind) const;

    void OnDestroy() override;

  private:
    struct Reload {
        float nextDelay = kFirstRetryDelay;
        engine::RoutineId retry = 0;
    };
    using Create = void (AdmobAdsAdapter::*)();

    void CreateBanner();
    void CreateInterstitial();
    void CreateRewardedVideo();
    void DropBanner();
    void DropInterstitial();
    void DetachRewardedVideo();

    void RetryLater(Reload& reload, Create create);
    engine::Routine RetryAfter(float delay, Reload* reload, Create create);
    void CancelRetry(Reload& reload);
    const Reload* ReloadOf(AdsType kind) const;

    void HandleBannerLoaded();
    void HandleBannerFailedToLoad(const sdk::admob::AdFailedToLoadEventArgs& args);
    void HandleBannerClosed();
    void HandleInterstitialLoaded();
    void HandleInterstitialFailedToLoad(const sdk::admob::AdFailedToLoadEventArgs& args);
    void HandleInterstitialClosed();
    void HandleRewardedVideoLoaded();
    void HandleRewardedVideoFailedToLoad(const sdk::admob::AdFailedToLoadEventArgs& args);
    void HandleRewardedVideoClosed();
    void HandleRewardedVideoRewarded(const sdk::admob::Reward& reward);

    bool isInitialized = false;
    std::string rewardIdentifier;
    std::unique_ptr<sdk::admob::BannerView> bannerView;
    std::unique_ptr<sdk::admob::InterstitialAd> interstitial;
    sdk::admob::RewardBasedVideoAd* rewardBasedVideo = nullptr;  // the SDK's own, process-wide
    Reload bannerReload;
    Reload interstitialReload;
    Reload rewardedVideoReload;
};

}  // namespace TesselEntity
