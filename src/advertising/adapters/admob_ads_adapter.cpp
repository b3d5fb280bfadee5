/*
 * Keeps a banner, an interstitial and the shared rewarded video loading through the AdMob SDK, and
 * reports earned rewards. Initialize starts the loads; after that SDK events drive the work: a
 * close calls the matching Create method at once, a failed load calls it after a pause through
 * RetryLater, and a successful load resets that pause. A Reload record per kind holds the pause
 * and the waiting routine, so failures of one kind do not slow the others. The banner and
 * interstitial are owned here and rebuilt for each load, while the rewarded video belongs to the
 * SDK and is subscribed to and reloaded.
 */
#include "advertising/adapters/admob_ads_adapter.h"

#include <algorithm>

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
    // The destructor detaches as well; whichever runs second finds a null pointer and does
    // nothing.
    DetachRewardedVideo();
    DropBanner();
    DropInterstitial();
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

// Handlers come off before Destroy, so an event raised during teardown cannot reach this adapter
// and start a new load. The reset leaves bannerView null, which makes a repeated call a no-op.
void AdmobAdsAdapter::DropBanner() {
    if (!bannerView) return;
    bannerView->OnAdLoaded.Remove(this, &AdmobAdsAdapter::HandleBannerLoaded);
    bannerView->OnAdClosed.Remove(this, &AdmobAdsAdapter::HandleBannerClosed);
    bannerView->OnAdFailedToLoad.Remove(this, &AdmobAdsAdapter::HandleBannerFailedToLoad);
    bannerView->Destroy();
    bannerView.reset();
}

void AdmobAdsAdapter::CreateBanner() {
    // Without this, a retry still waiting when a close event or a new Initialize gets here would
    // later replace the banner created below.
    CancelRetry(bannerReload);
    DropBanner();
    bannerView = std::make_unique<sdk::admob::BannerView>(
        androidBannerIdentifier, useSmartBanner ? AdSize::SmartBanner : AdSize::Banner,
        bannerPosition);
    // Attached before LoadAd, so that a result arriving during that call is not missed.
    bannerView->OnAdClosed.Add(this, &AdmobAdsAdapter::HandleBannerClosed);
    bannerView->OnAdFailedToLoad.Add(this, &AdmobAdsAdapter::HandleBannerFailedToLoad);
    bannerView->OnAdLoaded.Add(this, &AdmobAdsAdapter::HandleBannerLoaded);
    bannerView->LoadAd(EmptyRequest());
}

// After failures that waited 1, 2 and 4 s the next pause would be 8 s; a successful load brings it
// back to 1 s.
void AdmobAdsAdapter::HandleBannerLoaded() {
    bannerReload.nextDelay = kFirstRetryDelay;
}

void AdmobAdsAdapter::HandleBannerFailedToLoad(const sdk::admob::AdFailedToLoadEventArgs&) {
    RetryLater(bannerReload, &AdmobAdsAdapter::CreateBanner);
}

// The replacement is requested without a pause, and nextDelay keeps its value until a load
// succeeds or fails.
void AdmobAdsAdapter::HandleBannerClosed() {
    CreateBanner();
}

// ---- interstitial -----------------------------------------------------------------------------

bool AdmobAdsAdapter::IsInterstitialReady() const {
    return isInitialized && interstitial && interstitial->IsLoaded();
}

void AdmobAdsAdapter::ShowInterstitial() {
    if (interstitial && interstitial->IsLoaded()) interstitial->Show();
}

void AdmobAdsAdapter::DropInterstitial() {
    if (!interstitial) return;
    interstitial->OnAdLoaded.Remove(this, &AdmobAdsAdapter::HandleInterstitialLoaded);
    interstitial->OnAdClosed.Remove(this, &AdmobAdsAdapter::HandleInterstitialClosed);
    interstitial->OnAdFailedToLoad.Remove(this, &AdmobAdsAdapter::HandleInterstitialFailedToLoad);
    interstitial->Destroy();
    interstitial.reset();
}

// Follows the same steps as CreateBanner. The old object is dropped whatever its state, so an
// interstitial that is loaded but not yet shown is discarded too.
void AdmobAdsAdapter::CreateInterstitial() {
    CancelRetry(interstitialReload);
    DropInterstitial();
    interstitial = std::make_unique<sdk::admob::InterstitialAd>(androidInterstitialIdentifier);
    interstitial->OnAdFailedToLoad.Add(this, &AdmobAdsAdapter::HandleInterstitialFailedToLoad);
    interstitial->OnAdClosed.Add(this, &AdmobAdsAdapter::HandleInterstitialClosed);
    interstitial->OnAdLoaded.Add(this, &AdmobAdsAdapter::HandleInterstitialLoaded);
    interstitial->LoadAd(EmptyRequest());
}

void AdmobAdsAdapter::HandleInterstitialLoaded() {
    interstitialReload.nextDelay = kFirstRetryDelay;
}

void AdmobAdsAdapter::HandleInterstitialFailedToLoad(const sdk::admob::AdFailedToLoadEventArgs&) {
    RetryLater(interstitialReload, &AdmobAdsAdapter::CreateInterstitial);
}

void AdmobAdsAdapter::HandleInterstitialClosed() {
    CreateInterstitial();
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

void AdmobAdsAdapter::CreateRewardedVideo() {
    CancelRetry(rewardedVideoReload);
    // The SDK object is reused for each load, so the handlers are added just on first use; adding
    // them at each reload could report one reward several times.
    if (!rewardBasedVideo) {
        rewardBasedVideo = &sdk::admob::RewardBasedVideoAd::Instance();
        rewardBasedVideo->OnAdClosed.Add(this, &AdmobAdsAdapter::HandleRewardedVideoClosed);
        rewardBasedVideo->OnAdFailedToLoad.Add(this,
                                               &AdmobAdsAdapter::HandleRewardedVideoFailedToLoad);
        rewardBasedVideo->OnAdRewarded.Add(this, &AdmobAdsAdapter::HandleRewardedVideoRewarded);
        rewardBasedVideo->OnAdLoaded.Add(this, &AdmobAdsAdapter::HandleRewardedVideoLoaded);
    }
    rewardBasedVideo->LoadAd(EmptyRequest(), androidRewardedVideoIdentifier);
}

void AdmobAdsAdapter::DetachRewardedVideo() {
    if (!rewardBasedVideo) return;
    rewardBasedVideo->OnAdClosed.Remove(this, &AdmobAdsAdapter::HandleRewardedVideoClosed);
    rewardBasedVideo->OnAdFailedToLoad.Remove(this,
                                              &AdmobAdsAdapter::HandleRewardedVideoFailedToLoad);
    rewardBasedVideo->OnAdRewarded.Remove(this, &AdmobAdsAdapter::HandleRewardedVideoRewarded);
    rewardBasedVideo->OnAdLoaded.Remove(this, &AdmobAdsAdapter::HandleRewardedVideoLoaded);
    // Null also marks the adapter as unsubscribed, so a later CreateRewardedVideo would attach the
    // handlers again.
    rewardBasedVideo = nullptr;
}

void AdmobAdsAdapter::HandleRewardedVideoLoaded() {
    rewardedVideoReload.nextDelay = kFirstRetryDelay;
}

void AdmobAdsAdapter::HandleRewardedVideoFailedToLoad(const sdk::admob::AdFailedToLoadEventArgs&) {
    RetryLater(rewardedVideoReload, &AdmobAdsAdapter::CreateRewardedVideo);
}

void AdmobAdsAdapter::HandleRewardedVideoClosed() {
    CreateRewardedVideo();
}

void AdmobAdsAdapter::HandleRewardedVideoRewarded(const sdk::admob::Reward&) {
    // The identifier is the one the game asked with; the SDK's reward type and amount are not.
    if (OnRewardObtain.HasListeners()) OnRewardObtain.Invoke(rewardIdentifier);
}

// ---- retries ----------------------------------------------------------------------------------

void AdmobAdsAdapter::RetryLater(Reload& reload, Create create) {
    CancelRetry(reload);
    const float delay = reload.nextDelay;
    reload.nextDelay = std::min(delay * 2, kLongestRetryDelay);
    reload.retry = StartRoutine(RetryAfter(delay, &reload, create));
}

engine::Routine AdmobAdsAdapter::RetryAfter(float delay, Reload* reload, Create create) {
    co_await engine::WaitRealSeconds{delay};
    // Cleared before the Create method runs: that method calls CancelRetry, which would otherwise
    // stop the very routine that is executing it.
    reload->retry = 0;
    (this->*create)();
}

// A retry of 0 means that no routine is waiting. nextDelay is left alone, so cancelling does not
// shorten the next pause.
void AdmobAdsAdapter::CancelRetry(Reload& reload) {
    if (reload.retry != 0) StopRoutine(reload.retry);
    reload.retry = 0;
}

// Null marks a kind this adapter does not serve; NextRetryDelay then answers 0 and IsRetryPending
// false. The return after the switch covers values outside the listed enumerators.
const AdmobAdsAdapter::Reload* AdmobAdsAdapter::ReloadOf(AdsType kind) const {
    switch (kind) {
        case AdsType::Banner:
            return &bannerReload;
        case AdsType::Interstitial:
            return &interstitialReload;
        case AdsType::RewardedVideo:
            return &rewardedVideoReload;
        case AdsType::SkippableVideo:
            return nullptr;
    }
    return nullptr;
}

float AdmobAdsAdapter::NextRetryDelay(AdsType kind) const {
    const Reload* reload = ReloadOf(kind);
    return reload ? reload->nextDelay : 0;
}

bool AdmobAdsAdapter::IsRetryPending(AdsType kind) const {
    const Reload* reload = ReloadOf(kind);
    return reload && reload->retry != 0;
}

}  // namespace TesselEntity
