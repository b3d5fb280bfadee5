#pragma once
// An AdMob interstitial: load it with a request, ask whether it has loaded, show it once, destroy
// it. Its notifications come on the main thread in a later frame and stop once it is destroyed.
#include <memory>
#include <string>

#include "engine/event.h"
#include "sdk/admob/ad_types.h"

namespace sdk::admob {

class InterstitialAd {
  public:
    explicit InterstitialAd(std::string adUnitId);
    // Destroys the ad.
    ~InterstitialAd();
    InterstitialAd(const InterstitialAd&) = delete;
    InterstitialAd& operator=(const InterstitialAd&) = delete;

    // Starts a load; a load in progress, or an ad loaded and not shown, is replaced. Requires
    // MobileAds::Initialize (InvalidOperationException otherwise). Ignored once destroyed.
    void LoadAd(const AdRequest& request);
    // An ad has loaded and has not been shown yet.
    bool IsLoaded() const;
    // Puts the loaded ad on the screen (the game pauses until it closes). Nothing happens when no
    // ad is loaded, when destroyed, or while another full-screen ad is on the screen.
    void Show();
    // Stops every notification and drops the ad; an ad on the screen plays on until closed.
    void Destroy();
    bool IsDestroyed() const;
    const std::string& AdUnitId() const;

    engine::Event<> OnAdLoaded;
    engine::Event<AdFailedToLoadEventArgs> OnAdFailedToLoad;
    engine::Event<> OnAdOpening;
    engine::Event<> OnAdClosed;
    engine::Event<> OnAdLeavingApplication;

    struct State;

  private:
    std::shared_ptr<State> state_;
};

}  // namespace sdk::admob
