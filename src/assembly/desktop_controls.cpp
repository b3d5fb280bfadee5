#include "assembly/desktop_controls.h"

#include "engine/core/world.h"
#include "engine/input/input.h"

namespace assembly {

PausePanel* DesktopControls::OpenPausePanel() const {
    for (PausePanel* panel : world().FindObjectsOfType<PausePanel>()) {
        const engine::Animator* animator = panel->animator.Get();
        if (animator && animator->GetBool("Shown")) return panel;
    }
    return nullptr;
}

void DesktopControls::Pause() {
    if (engine::Button* button = pauseButton.Get()) button->Click();
}

void DesktopControls::Update() {
    const engine::Input& input = world().GetSystem<engine::Input>();
    const bool toggle =
        input.GetKeyDown(engine::KeyCode::Escape) || input.GetKeyDown(engine::KeyCode::P);
    if (toggle) {
        if (PausePanel* open = OpenPausePanel())
            open->Hide();
        else
            Pause();
    } else if (input.focusLost() && !OpenPausePanel()) {
        Pause();
    }
}

}  // namespace assembly
