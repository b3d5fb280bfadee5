#pragma once
// The hint that explains the coloured blocks.
#include "interface/panels/tutorial_panel.h"

class GameplayTutorialPanel : public engine::ComponentOf<GameplayTutorialPanel, TutorialPanel> {
  public:
    GameplayTutorialPanel() { autoHideTime = 3.0f; }
};
