#pragma once
// The hint that teaches the swipe.
#include "interface/panels/tutorial_panel.h"

class SwipeTutorialPanel : public engine::ComponentOf<SwipeTutorialPanel, TutorialPanel> {
  public:
    SwipeTutorialPanel() { autoHideTime = 3.0f; }
};
