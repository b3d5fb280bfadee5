#pragma once
#include <filesystem>

namespace rowfall {

// The folder holding the game's assets: $ROWFALL_ASSETS if set, else the installed one
// (<prefix>/share/rowfall/assets for <prefix>/bin/rowfall), else an "assets" folder beside the
// executable or one of its parents (the build tree), else the source tree's.
std::filesystem::path AssetsFolder(const char* argv0);

}  // namespace rowfall
