#pragma once
// The AdMob adapter: banners, interstitials and rewarded videos. Each kind is created at
// Initialize and replaced at once after every close, so that a fresh ad is always on its way. A
// failed load is tried again after a pause on the real clock that doubles from 1 s up to 64 s
// and falls back to 1 s after a successful load, so a network that fails at once cannot keep the
// adapter loading without end. The reward is reported with the identifier of the latest
// ShowRewardedVideo call. Nothing is logged.
#include <array>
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
    // One kind's retry state: the pause the next failure waits, and the retry waiting, if any.
    struct Reload {
        float nextDelay = kFirstRetryDelay;
        engine::RoutineId retry = 0;
    };
    // Each kind's notifications go to the same three handlers, one instance a kind (a member
    // function per kind keeps the subscription's liveness watch on this component).
    template <AdsType Kind>
    void HandleLoaded();
    template <AdsType Kind>
    void HandleFailedToLoad(const sdk::admob::AdFailedToLoadEventArgs& args);
    template <AdsType Kind>
    void HandleClosed();
    template <AdsType Kind, class Ad>
    void Listen(Ad& ad);
    template <AdsType Kind, class Ad>
    void StopListening(Ad& ad);
    // Replaces the kind's ad with a new one made from args, listened to and loading.
    template <AdsType Kind, class Ad, class... Args>
    void Replace(std::unique_ptr<Ad>& ad, Args&&... args);
    template <AdsType Kind, class Ad>
    void Drop(std::unique_ptr<Ad>& ad);

    // A fresh ad of the kind on its way (the banner and the interstitial are made anew; the
    // rewarded-video object is the SDK's own and loads again).
    void Create(AdsType kind);
    void CreateBanner();
    void CreateInterstitial();
    void CreateRewardedVideo();
    void DetachRewardedVideo();
    void HandleRewardedVideoRewarded(const sdk::admob::Reward& reward);

    void RetryLater(AdsType kind);
    engine::Routine RetryAfter(float delay, AdsType kind);
    void CancelRetry(AdsType kind);
    // The kind's place in reloads, or -1 for a kind AdMob does not serve.
    static int SlotOf(AdsType kind);
    Reload& ReloadOf(AdsType kind);
    const Reload* FindReload(AdsType kind) const;

    bool isInitialized = false;
    std::string rewardIdentifier;
    std::unique_ptr<sdk::admob::BannerView> bannerView;
    std::unique_ptr<sdk::admob::InterstitialAd> interstitial;
    sdk::admob::RewardBasedVideoAd* rewardBasedVideo = nullptr;  // the SDK's own, process-wide
    std::array<Reload, 3> reloads;  // banner, interstitial, rewarded video
};

}  // namespace TesselEntity
