#pragma once
// Reads the level assets: a "level_set.json" naming the level files in play order, and one JSON
// file per level. Every fault is reported with the file and the field, never defaulted.
#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>

#include "gameplay/level_definition.h"

class LevelLoadError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

namespace LevelLoader {

inline constexpr const char* kLevelSetFile = "level_set.json";

// One level from JSON text; `source` names the file in messages.
LevelDefinition ParseLevel(std::string_view json, const std::string& source);
LevelDefinition LoadLevel(const std::filesystem::path& file);
// The level set of a folder, every level loaded and checked.
LevelSet LoadLevelSet(const std::filesystem::path& folder);

}  // namespace LevelLoader
