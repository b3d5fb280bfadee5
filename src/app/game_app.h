#pragma once
// Runs the game: the world, the scene, a backend (a window, or headless), the frame loop, the
// built-in player, and the summary at the end.
#include <string>

#include "app/command_line.h"
#include "gameplay/level_definition.h"

namespace rowfall {

// Runs until the window closes, or the frame or level limit is reached. The exit code.
int RunGame(const Options& options, const LevelSet& levels);

// Plays every level headless with the built-in player, in a fresh data folder, with a bounded
// number of attempts and frames per level, and lists the levels it could not finish. 0 when
// every level was finished, 1 otherwise.
int ValidateLevels(const Options& options, const LevelSet& levels);

}  // namespace rowfall
