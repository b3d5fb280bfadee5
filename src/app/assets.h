#pragma once
#include <filesystem>

namespace rowfall {

// The folder holding the game's assets: $ROWFALL_ASSETS if set, else an "assets" folder beside
// the executable or one of its parents, else the source tree's.
std::filesystem::path AssetsFolder(const char* argv0);

}  // namespace rowfall
