#include "advertising/adapters/admob_ads_adapter.h"

#include <algorithm>
#include <utility>

#include "sdk/admob/banner_view.h"
#include "sdk/admob/interstitial_ad.h"
#include "sdk/admob/mobile_ads.h"
#include "sdk/admob/reward_based_video_ad.h"

namespace TesselEntity {

using sdk::admob::AdRequest;
using sdk::admob::AdSize;

namespace {

// No targeting and no extras.
AdRequest EmptyRequest() {
    return AdRequest::Builder().Build();
}

}  // namespace

// Defined here rather than in the header because the unique_ptr members need complete SDK types,
// which the header merely forward-declares.
AdmobAdsAdapter::AdmobAdsAdapter() = default;

// Members left out of the list take their in-class defaults: no ad objects, no waiting retry and a
// first pause of 1 s. The null rewardBasedVideo matters, since a copied pointer would make
// CreateRewardedVideo skip subscribing the copy.
AdmobAdsAdapter::AdmobAdsAdapter(const AdmobAdsAdapter& other)
    : ComponentOf(other),
      IBannerProvider(other),
      IInterstitialProvider(other),
      IRewardedVideoProvider(other),
      androidAppIdentifier(other.androidAppIdentifier),
      androidBannerIdentifier(other.androidBannerIdentifier),
      androidInterstitialIdentifier(other.androidInterstitialIdentifier),
      androidRewardedVideoIdentifier(other.androidRewardedVideoIdentifier),
      iosAppIdentifier(other.iosAppIdentifier),
      iosBannerIdentifier(other.iosBannerIdentifier),
      iosInterstitialIdentifier(other.iosInterstitialIdentifier),
      iosRewardedVideoIdentifier(other.iosRewardedVideoIdentifier),
      bannerPosition(other.bannerPosition),
      useSmartBanner(other.useSmartBanner) {}

AdmobAdsAdapter::~AdmobAdsAdapter() {
    // The rewarded-video object outlives every adapter: it must not call into a dead one.
    DetachRewardedVideo();
}

void AdmobAdsAdapter::OnDestroy() {
    DetachRewardedVideo();
    Drop<AdsType::Banner>(bannerView);
    Drop<AdsType::Interstitial>(interstitial);
}

// An empty banner identifier leaves bannerView null, so ShowBanner and HideBanner do nothing and
// IsBannerReady stays false; the other two kinds are requested without such a check. On the first
// call the flag is set last, so the ready queries answer false until the loads have been
// requested.
void AdmobAdsAdapter::Initialize() {
    sdk::admob::MobileAds::Initialize(world(), androidAppIdentifier);
    if (!androidBannerIdentifier.empty()) CreateBanner();
    CreateInterstitial();
    CreateRewardedVideo();
    isInitialized = true;
}

// ---- every kind -------------------------------------------------------------------------------

template <AdsType Kind>
void AdmobAdsAdapter::HandleLoaded() {
    ReloadOf(Kind).nextDelay = kFirstRetryDelay;
}

template <AdsType Kind>
void AdmobAdsAdapter::HandleFailedToLoad(const sdk::admob::AdFailedToLoadEventArgs&) {
    RetryLater(Kind);
}

template <AdsType Kind>
void AdmobAdsAdapter::HandleClosed() {
    Create(Kind);
}

template <AdsType Kind, class Ad>
void AdmobAdsAdapter::Listen(Ad& ad) {
    ad.OnAdClosed.Add(this, &AdmobAdsAdapter::HandleClosed<Kind>);
    ad.OnAdFailedToLoad.Add(this, &AdmobAdsAdapter::HandleFailedToLoad<Kind>);
    ad.OnAdLoaded.Add(this, &AdmobAdsAdapter::HandleLoaded<Kind>);
}

template <AdsType Kind, class Ad>
void AdmobAdsAdapter::StopListening(Ad& ad) {
    ad.OnAdLoaded.Remove(this, &AdmobAdsAdapter::HandleLoaded<Kind>);
    ad.OnAdClosed.Remove(this, &AdmobAdsAdapter::HandleClosed<Kind>);
    ad.OnAdFailedToLoad.Remove(this, &AdmobAdsAdapter::HandleFailedToLoad<Kind>);
}

template <AdsType Kind, class Ad, class... Args>
void AdmobAdsAdapter::Replace(std::unique_ptr<Ad>& ad, Args&&... args) {
    CancelRetry(Kind);
    Drop<Kind>(ad);
    ad = std::make_unique<Ad>(std::forward<Args>(args)...);
    Listen<Kind>(*ad);
    ad->LoadAd(EmptyRequest());
}

template <AdsType Kind, class Ad>
void AdmobAdsAdapter::Drop(std::unique_ptr<Ad>& ad) {
    if (!ad) return;
    StopListening<Kind>(*ad);
    ad->Destroy();
    ad.reset();
}

void AdmobAdsAdapter::Create(AdsType kind) {
    switch (kind) {
        case AdsType::Banner:
            CreateBanner();
            return;
        case AdsType::Interstitial:
            CreateInterstitial();
            return;
        case AdsType::RewardedVideo:
            CreateRewardedVideo();
            return;
        case AdsType::SkippableVideo:
            return;  // AdMob has none
    }
}

// ---- banner -----------------------------------------------------------------------------------

bool AdmobAdsAdapter::IsBannerReady() const {
    return isInitialized && bannerView != nullptr;
}

void AdmobAdsAdapter::ShowBanner() {
    if (bannerView) bannerView->Show();
}

void AdmobAdsAdapter::HideBanner() {
    if (bannerView) bannerView->Hide();
}

void AdmobAdsAdapter::CreateBanner() {
    Replace<AdsType::Banner>(bannerView, androidBannerIdentifier,
                             useSmartBanner ? AdSize::SmartBanner : AdSize::Banner, bannerPosition);
}

// ---- interstitial -----------------------------------------------------------------------------

bool AdmobAdsAdapter::IsInterstitialReady() const {
    return isInitialized && interstitial && interstitial->IsLoaded();
}

void AdmobAdsAdapter::ShowInterstitial() {
    if (interstitial && interstitial->IsLoaded()) interstitial->Show();
}

void AdmobAdsAdapter::CreateInterstitial() {
    Replace<AdsType::Interstitial>(interstitial, androidInterstitialIdentifier);
}

// ---- rewarded video ---------------------------------------------------------------------------

bool AdmobAdsAdapter::IsRewardedVideoReady() const {
    return isInitialized && rewardBasedVideo && rewardBasedVideo->IsLoaded();
}

void AdmobAdsAdapter::ShowRewardedVideo(const std::string& identifier) {
    // HandleRewardedVideoRewarded reads this when the reward arrives, so a call made while a video
    // is playing changes the identifier that video's reward carries.
    rewardIdentifier = identifier;
    if (rewardBasedVideo && rewardBasedVideo->IsLoaded()) rewardBasedVideo->Show();
}

// The SDK's one rewarded-video object is listened to once and loaded again each time.
void AdmobAdsAdapter::CreateRewardedVideo() {
    CancelRetry(AdsType::RewardedVideo);
    if (!rewardBasedVideo) {
        rewardBasedVideo = &sdk::admob::RewardBasedVideoAd::Instance();
        Listen<AdsType::RewardedVideo>(*rewardBasedVideo);
        rewardBasedVideo->OnAdRewarded.Add(this, &AdmobAdsAdapter::HandleRewardedVideoRewarded);
    }
    rewardBasedVideo->LoadAd(EmptyRequest(), androidRewardedVideoIdentifier);
}

void AdmobAdsAdapter::DetachRewardedVideo() {
    if (!rewardBasedVideo) return;
    StopListening<AdsType::RewardedVideo>(*rewardBasedVideo);
    rewardBasedVideo->OnAdRewarded.Remove(this, &AdmobAdsAdapter::HandleRewardedVideoRewarded);
    rewardBasedVideo = nullptr;
}

void AdmobAdsAdapter::HandleRewardedVideoRewarded(const sdk::admob::Reward&) {
    // The identifier is the one the game asked with; the SDK's reward type and amount are not.
    if (OnRewardObtain.HasListeners()) OnRewardObtain.Invoke(rewardIdentifier);
}

// ---- retries ----------------------------------------------------------------------------------

void AdmobAdsAdapter::RetryLater(AdsType kind) {
    CancelRetry(kind);
    Reload& reload = ReloadOf(kind);
    const float delay = reload.nextDelay;
    reload.nextDelay = std::min(delay * 2, kLongestRetryDelay);
    reload.retry = StartRoutine(RetryAfter(delay, kind));
}

engine::Routine AdmobAdsAdapter::RetryAfter(float delay, AdsType kind) {
    co_await engine::WaitRealSeconds{delay};
    ReloadOf(kind).retry = 0;
    Create(kind);
}

void AdmobAdsAdapter::CancelRetry(AdsType kind) {
    Reload& reload = ReloadOf(kind);
    if (reload.retry != 0) StopRoutine(reload.retry);
    reload.retry = 0;
}

int AdmobAdsAdapter::SlotOf(AdsType kind) {
    switch (kind) {
        case AdsType::Banner:
            return 0;
        case AdsType::Interstitial:
            return 1;
        case AdsType::RewardedVideo:
            return 2;
        case AdsType::SkippableVideo:
            return -1;
    }
    return -1;
}

AdmobAdsAdapter::Reload& AdmobAdsAdapter::ReloadOf(AdsType kind) {
    // Only the three kinds AdMob serves come here.
    return reloads.at(static_cast<std::size_t>(SlotOf(kind)));
}

const AdmobAdsAdapter::Reload* AdmobAdsAdapter::FindReload(AdsType kind) const {
    const int slot = SlotOf(kind);
    return slot < 0 ? nullptr : &reloads[static_cast<std::size_t>(slot)];
}

float AdmobAdsAdapter::NextRetryDelay(AdsType kind) const {
    const Reload* reload = FindReload(kind);
    return reload ? reload->nextDelay : 0;
}

bool AdmobAdsAdapter::IsRetryPending(AdsType kind) const {
    const Reload* reload = FindReload(kind);
    return reload && reload->retry != 0;
}

}  // namespace TesselEntity
