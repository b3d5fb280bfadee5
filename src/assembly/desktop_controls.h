#pragma once
// The keyboard and the window's focus, as a desktop player expects them: Escape (or P) opens the
// pause panel through the HUD's pause button, as a press of it would, and a second Escape closes
// it again; when the window loses the focus or the application goes to the background, the game
// pauses the same way and stays paused until the player resumes it.
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/ui/button.h"
#include "interface/panels/pause_panel.h"

namespace assembly {

class DesktopControls : public engine::ComponentOf<DesktopControls> {
  public:
    // Settings: the HUD's pause button, whose press opens the pause panel.
    engine::Handle<engine::Button> pauseButton;

    // A pause panel that is open (shown and not yet hiding), or none.
    PausePanel* OpenPausePanel() const;

    void Update() override;

  private:
    void Pause();
};

}  // namespace assembly
