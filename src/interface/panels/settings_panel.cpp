#include "interface/panels/settings_panel.h"

void SettingsPanel::SetValues(bool isSoundOn, bool isVibrationOn) {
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
    if (gameServices.IsSignedIn() && gameServices.showAchievements) gameServices.showAchievements();
}

void SettingsPanel::OnLeaderboardsButtonPressed() {
    if (gameServices.IsSignedIn() && gameServices.showLeaderboards) gameServices.showLeaderboards();
}
