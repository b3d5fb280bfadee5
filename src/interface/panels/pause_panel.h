#pragma once
// The pause panel: game time stands still while it is open. Its animations run on real time,
// since Show stops game time before they play.
#include "interface/panel.h"

class PausePanel : public engine::ComponentOf<PausePanel, Panel> {
  public:
    // "Shown" true, then the time scale 0.
    void Show() override;
    // The panel's Hide, then the time scale 1 (whatever it was before the pause), unless a
    // rating prompt under it still holds play.
    void Hide() override;
};
