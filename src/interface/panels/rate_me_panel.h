#pragma once
// The request for a store rating. The stars light up to the last one pressed; a rating of 4 or
// more sends the player to the store page once and records it for good, anything lower counts
// as a cancel. Without a star press the rating is 5.
//
// The prompt holds play while it is open, as the pause panel does: the time scale is 0 from Show
// until Hide sets it back to 1, and it stays 0 if anything else moves it meanwhile, so the ball
// can never die behind the prompt. It keeps itself on top of any panel opened after it.
#include <memory>
#include <string>
#include <vector>

#include "engine/render/sprite.h"
#include "engine/ui/image.h"
#include "interface/panel.h"

class RateMePanel : public engine::ComponentOf<RateMePanel, Panel> {
  public:
    // Preference set to 1 once the player went to the store.
    static constexpr const char* AskedRateMeKey = "ASKEDRATEME";
    // The store's details page; the package identifier follows directly.
    static constexpr const char* kStorePagePrefix =
        "https://play.google.com/store/apps/details?id=";

    // Settings.
    std::string iosStoreUri;  // the other mobile platform's store page; not read here
    std::vector<engine::Handle<engine::Image>> starImages;
    std::shared_ptr<const engine::Sprite> disabledStarSprite;
    std::shared_ptr<const engine::Sprite> enabledStarSprite;

    int starNumber = 5;

    engine::Event<> OnRateMeCancel;

    // Each star button passes its own index (0 for the first).
    void OnStarButtonPressed(int starNumber);
    // Below 4: OnRateMeCancel; else the store page and "ASKEDRATEME" = 1. Then Hide.
    void OnRateButtonPressed();
    // OnRateMeCancel, then Hide.
    void OnCancelButtonPressed();

    // "Shown" true, then the time scale 0.
    void Show() override;
    // The panel's Hide, then the time scale 1.
    void Hide() override;
    // Open (shown and not hiding): play held, the prompt on top.
    bool IsHoldingPlay() const { return holding_; }
    void Update() override;

    // The store page of this application.
    static std::string StorePageUrl();

  private:
    void LightStars();
    bool holding_ = false;
};
