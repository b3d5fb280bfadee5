/*
 * Keeps the chosen star and, on confirmation, either cancels or opens the store page; both ways
 * end in Hide.
 */
#include "interface/panels/rate_me_panel.h"

#include "engine/platform/device.h"
#include "engine/platform/player_prefs.h"

std::string RateMePanel::StorePageUrl() {
    return kStorePagePrefix + engine::Device::PackageIdentifier();
}

void RateMePanel::OnStarButtonPressed(int number) {
    starNumber = number;
    for (std::size_t i = 0; i < starImages.size(); ++i) {
        engine::Image* image = starImages[i].Get();
        if (!image) continue;
        // Pressing index 2 lights images 0 to 2.
        image->sprite = static_cast<int>(i) > starNumber ? disabledStarSprite : enabledStarSprite;
    }
}

void RateMePanel::OnRateButtonPressed() {
    // starNumber holds an index after a press: 3 still cancels, while 4 or the initial 5 opens the
    // store.
    if (starNumber < 4) {
        OnRateMeCancel.Invoke();
    } else {
        // The engine's opener runs no shell and refuses odd URLs with a warning.
        engine::Device::OpenURL(StorePageUrl());
        engine::PlayerPrefs::SetInt(AskedRateMeKey, 1);
    }
    Hide();
}

void RateMePanel::OnCancelButtonPressed() {
    OnRateMeCancel.Invoke();
    Hide();
}
