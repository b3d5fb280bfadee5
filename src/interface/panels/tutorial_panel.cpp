/*
 * Hides the hint by a timer that Awake starts after the base panel's creation step.
 */
#include "interface/panels/tutorial_panel.h"

void TutorialPanel::Awake() {
    Panel::Awake();
    StartRoutine(AutoHidingSequence());
}

engine::Routine TutorialPanel::AutoHidingSequence() {
    co_await engine::WaitRealSeconds{autoHideTime};
    Hide();
}
