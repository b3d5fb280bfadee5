#include "interface/panels/settings_panel.h"

#include "sdk/game_services/social_platform.h"

namespace social = sdk::game_services::Social;

void SettingsPanel::SetValues(bool isSoundOn, bool isVibrationOn) {
    // A handle that yields no toggle is skipped, and the other switch is still set.
    if (engine::Toggle* t = soundToggle.Get()) t->SetIsOn(isSoundOn);
    if (engine::Toggle* t = vibrationToggle.Get()) t->SetIsOn(isVibrationOn);
}

void SettingsPanel::OnSoundToggleValueChanged(bool value) {
    OnSoundToggleValueChange.Invoke(value);
}

void SettingsPanel::OnVibrationToggleValueChanged(bool value) {
    OnVibrationToggleValueChange.Invoke(value);
}

void SettingsPanel::OnAchievementsButtonPressed() {
    if (social::IsLocalUserAuthenticated()) social::ShowAchievementsUI();
}

void SettingsPanel::OnLeaderboardsButtonPressed() {
    if (social::IsLocalUserAuthenticated()) social::ShowLeaderboardUI();
}

void SettingsPanel::Awake() {
    Panel::Awake();
    Update();
}

void SettingsPanel::Update() {
    const bool signedIn = social::IsLocalUserAuthenticated();
    for (const engine::Handle<engine::Button>& h : {achievementsButton, leaderboardsButton}) {
        if (engine::Button* b = h.Get()) b->interactable = signedIn;
    }
}
