#pragma once
// Runs the game: the world, the scene, a backend (a window, or headless), the frame loop, the
// built-in player, and the summary at the end.
#include <string>

#include "app/command_line.h"
#include "gameplay/level_definition.h"

namespace rowfall {

// Runs until the window closes, or the frame or level limit is reached. The exit code.
// levelsFolder: where the levels were read (a recording names it).
int RunGame(const Options& options, const LevelSet& levels, const std::string& levelsFolder);

// --replay: plays a recording again and compares the run with it. 0 when the replay ends as the
// recording did; 1 for a recording that cannot be read or replayed here, or a replay that
// differs from it.
int RunReplay(const Options& options, const LevelSet& levels, const std::string& levelsFolder);

// Plays every level headless with the built-in player, in a fresh data folder, with a bounded
// number of attempts and frames per level, and lists the levels it could not finish. 0 when
// every level was finished, 1 otherwise.
int ValidateLevels(const Options& options, const LevelSet& levels);

}  // namespace rowfall
