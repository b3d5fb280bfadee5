#pragma once
// The request for a store rating. The stars light up to the last one pressed; a rating of 4 or
// more sends the player to the store page once and records it for good, anything lower counts
// as a cancel. Without a star press the rating is 5.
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

    // The store page of this application.
    static std::string StorePageUrl();
};
