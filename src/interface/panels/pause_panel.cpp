#include "interface/panels/pause_panel.h"

#include "engine/core/world.h"

void PausePanel::Show() {
    Panel::Show();
    world().time().SetTimeScale(0);
}

void PausePanel::Hide() {
    Panel::Hide();
    world().time().SetTimeScale(1);
}
