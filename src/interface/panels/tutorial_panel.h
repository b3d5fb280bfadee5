#pragma once
// The one-time hints of the first level. A hint hides itself autoHideTime seconds of real time
// after its creation, so it hides even while the game stands still under it. If the panel is
// destroyed first (hidden earlier by a button), the wait ends with it and Hide is not called.
#include "interface/panel.h"

class TutorialPanel : public Panel {
  public:
    // Settings: real seconds from creation to the automatic Hide.
    float autoHideTime = 3.0f;

    // The panel's creation step, then the auto-hide routine (before Show is called).
    void Awake() override;
    // Shows the panel and tells the game events which hint it is.
    void Show() override;

  private:
    engine::Routine AutoHidingSequence();
};
