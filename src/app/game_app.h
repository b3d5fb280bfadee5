#pragma once
// Runs the game: the world, the scene, a backend (a window, or headless), the frame loop, the
// built-in player, and the summary at the end.
#include <string>

#include "app/command_line.h"
#include "gameplay/level_definition.h"

namespace rowfall {

// Runs until the window closes, or the frame or level limit is reached. The exit code.
int RunGame(const Options& options, const LevelSet& levels);

}  // namespace rowfall
