#pragma once
#include <filesystem>

namespace rowfall {

// The folder holding the game's assets: $ROWFALL_ASSETS if set, else the installed one
// (<prefix>/share/rowfall/assets for <prefix>/games/rowfall or <prefix>/bin/rowfall), else an
// "assets" folder beside the executable or one of its parents (the build tree), else the source
// tree's.
std::filesystem::path AssetsFolder(const char* argv0);

// The program's file from argv[0], for when /proc cannot tell: as the shell found it (a bare
// name looked up in PATH, as the shell does), links resolved (bin/rowfall points into games/);
// empty when it cannot be found.
std::filesystem::path ProgramFromArgv0(const char* argv0);

}  // namespace rowfall
