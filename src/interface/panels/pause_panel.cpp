#include "interface/panels/pause_panel.h"

#include "engine/core/world.h"
#include "interface/panels/rate_me_panel.h"

void PausePanel::Show() {
    Panel::Show();
    world().time().SetTimeScale(0);
}

void PausePanel::Hide() {
    Panel::Hide();
    bool held = false;
    for (const RateMePanel* prompt : world().FindObjectsOfType<RateMePanel>()) {
        held = held || prompt->IsHoldingPlay();
    }
    world().time().SetTimeScale(held ? 0 : 1);
}
