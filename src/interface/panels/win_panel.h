#pragma once
// The win panel: a plain panel; the game moves to the next level when it hides.
#include "interface/panel.h"

class WinPanel : public engine::ComponentOf<WinPanel, Panel> {};
