#pragma once
// The AdMob SDK's single rewarded-video object. Load it for an ad unit, ask whether it has loaded,
// show it: a video watched to its end reports OnAdRewarded before OnAdClosed; a video closed
// early reports only OnAdClosed. Notifications come on the main thread in a later frame.
#include <memory>
#include <string>

#include "engine/event.h"
#include "sdk/admob/ad_types.h"

namespace sdk::admob {

class RewardBasedVideoAd {
  public:
    static RewardBasedVideoAd& Instance();

    RewardBasedVideoAd(const RewardBasedVideoAd&) = delete;
    RewardBasedVideoAd& operator=(const RewardBasedVideoAd&) = delete;

    // Starts a load for the ad unit; a load in progress is replaced. Requires
    // MobileAds::Initialize (InvalidOperationException otherwise).
    void LoadAd(const AdRequest& request, const std::string& adUnitId);
    bool IsLoaded() const;
    // Puts the loaded video on the screen (the game pauses until it closes). Nothing happens when
    // no video is loaded or while another full-screen ad is on the screen.
    void Show();

    engine::Event<> OnAdLoaded;
    engine::Event<AdFailedToLoadEventArgs> OnAdFailedToLoad;
    engine::Event<> OnAdOpening;
    engine::Event<> OnAdStarted;
    engine::Event<Reward> OnAdRewarded;
    engine::Event<> OnAdClosed;
    engine::Event<> OnAdLeavingApplication;

    struct State;

  private:
    RewardBasedVideoAd();
    friend void ResetRewardedVideo();
    std::shared_ptr<State> state_;
};

}  // namespace sdk::admob
