#include "interface/panels/rate_me_panel.h"

#include "engine/core/world.h"
#include "engine/platform/device.h"
#include "engine/platform/player_prefs.h"

std::string RateMePanel::StorePageUrl() {
    return kStorePagePrefix + engine::Device::PackageIdentifier();
}

void RateMePanel::Show() {
    Panel::Show();
    holding_ = true;
    world().time().SetTimeScale(0);
}

void RateMePanel::Hide() {
    const bool held = holding_;
    holding_ = false;
    Panel::Hide();
    if (held) world().time().SetTimeScale(1);
}

void RateMePanel::Update() {
    if (!holding_) return;
    engine::Time& time = world().time();
    if (time.timeScale() != 0) time.SetTimeScale(0);
    // A panel opened after the prompt (a pause on a lost focus) would cover it and take its
    // touches: the prompt is answered first.
    engine::Transform& self = transform();
    if (const engine::Transform* holder = self.parent();
        holder && self.GetSiblingIndex() != holder->childCount() - 1) {
        self.SetAsLastSibling();
    }
}

void RateMePanel::OnStarButtonPressed(int number) {
    starNumber = number;
    LightStars();
}

void RateMePanel::LightStars() {
    for (std::size_t i = 0; i < starImages.size(); ++i) {
        engine::Image* image = starImages[i].Get();
        if (!image) continue;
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
