#pragma once
// The presenter that draws the ads on the engine's UI: a canvas of its own above the game's, with
// the full-screen ad (network, kind, countdown, and the close or skip button once it is offered)
// and the banners. It plays ads on the same clock and with the same simulated viewer as the
// headless presenter it builds on, so a headless run shows the same screens in simulated time;
// the player (or a test, through the button) can close an ad as soon as the button is shown.
//
// Objects, under the presenter's own object: "FullScreenAd" with "Network", "Title",
// "Countdown" and the button "Close" (its label "Label"); "Banners" with "Banner<key>".
#include <map>

#include "engine/core/handle.h"
#include "engine/ui/text.h"
#include "sdk/ads/ad_screen_presenter.h"

namespace sdk {

class UiAdPresenter : public engine::ComponentOf<UiAdPresenter, AdScreenPresenter> {
  public:
    // Above every canvas of the game.
    static constexpr int kSortingOrder = 30000;

    UiAdPresenter() = default;
    // A copy builds its own screen.
    UiAdPresenter(const UiAdPresenter& other) : ComponentOf(other) {}

    void Awake() override;
    // Bound to the close button.
    void OnCloseButton();

  protected:
    void OnScreenChanged() override;

  private:
    void Build();
    void ShowAd();
    void SyncBanners();

    bool built_ = false;
    engine::Handle<engine::GameObject> adRoot_;
    engine::Handle<engine::GameObject> closeButton_;
    engine::Handle<engine::GameObject> bannersRoot_;
    engine::Handle<engine::Text> network_;
    engine::Handle<engine::Text> title_;
    engine::Handle<engine::Text> countdown_;
    engine::Handle<engine::Text> closeLabel_;
    std::map<int, engine::Handle<engine::GameObject>> banners_;
};

}  // namespace sdk
