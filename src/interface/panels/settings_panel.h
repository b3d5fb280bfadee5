#pragma once
// The settings panel: the sound and vibration switches, and the game-services screens for a
// signed-in player. The toggles' value changes are bound to the two On...ValueChanged operations,
// which raise the panel's events for its listener. The two screen buttons take presses only while
// the player is signed in, so that they look disabled when a press would do nothing.
#include "engine/ui/button.h"
#include "engine/ui/toggle.h"
#include "interface/panel.h"

class SettingsPanel : public engine::ComponentOf<SettingsPanel, Panel> {
  public:
    // Settings.
    engine::Handle<engine::Toggle> soundToggle;
    engine::Handle<engine::Toggle> vibrationToggle;
    engine::Handle<engine::Button> achievementsButton;  // optional
    engine::Handle<engine::Button> leaderboardsButton;  // optional

    engine::Event<bool> OnSoundToggleValueChange;
    engine::Event<bool> OnVibrationToggleValueChange;

    // Sets both toggles. A toggle that changes notifies its listeners, and so raises the panel's
    // event: the caller adds its handlers afterwards so that the initial values do not reach it.
    void SetValues(bool isSoundOn, bool isVibrationOn);

    void OnSoundToggleValueChanged(bool value);
    void OnVibrationToggleValueChanged(bool value);
    // Open the game-services SDK's screen (directly, not through the service unit) while its
    // local user is signed in; otherwise nothing, and no sign-in is started.
    void OnAchievementsButtonPressed();
    void OnLeaderboardsButtonPressed();

    // The screen buttons follow the sign-in state, from the first frame on.
    void Awake() override;
    void Update() override;
};
