#pragma once
// An AdMob banner view: created for an ad unit with a size and a position, loaded with a request,
// shown, hidden and destroyed. A loaded banner is on the screen unless hidden (the SDK's default).
// Tapping it opens the advertiser's page: OnAdOpening, OnAdLeavingApplication, and OnAdClosed
// when the viewer comes back. Notifications come on the main thread in a later frame.
#include <memory>
#include <string>

#include "engine/event.h"
#include "sdk/admob/ad_types.h"

namespace sdk::admob {

class BannerView {
  public:
    BannerView(std::string adUnitId, AdSize size, AdPosition position);
    // Destroys the view.
    ~BannerView();
    BannerView(const BannerView&) = delete;
    BannerView& operator=(const BannerView&) = delete;

    // Starts a load; a failed load keeps an ad loaded before. Requires MobileAds::Initialize
    // (InvalidOperationException otherwise). Ignored once destroyed.
    void LoadAd(const AdRequest& request);
    void Show();
    void Hide();
    // Takes the banner off the screen and stops every notification.
    void Destroy();

    bool IsLoaded() const;
    bool IsHidden() const;
    bool IsDestroyed() const;
    // Loaded, not hidden, not destroyed: the banner is on the screen.
    bool IsOnScreen() const;
    const std::string& AdUnitId() const;
    AdSize Size() const;
    AdPosition Position() const;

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
