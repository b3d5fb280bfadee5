#pragma once
// Reads the level assets: a "level_set.json" naming the level files in play order, and one JSON
// file per level. Every fault is reported with the file and the field, never defaulted.
#include <cstddef>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "gameplay/level_definition.h"

class LevelLoadError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

namespace LevelLoader {

inline constexpr const char* kLevelSetFile = "level_set.json";
// The largest rowCount and emptyRowCount a level may have: one row is ten blocks with their
// colliders, renderers and animators, so laying out 1,000 rows (10,000 blocks) stays well within
// a frame budget of loading time and memory (see the level layout benchmark).
inline constexpr int kMaxRowCount = 1000;
// The largest files read: a level is a few hundred bytes and a set a few kilobytes, so these
// leave room for any hand-made one while a link to a device or a huge file is refused unread.
inline constexpr std::size_t kMaxLevelFileBytes = 4u << 20;
inline constexpr std::size_t kMaxLevelSetFileBytes = 1u << 20;

// One level from JSON text; `source` names the file in messages.
LevelDefinition ParseLevel(std::string_view json, const std::string& source);
LevelDefinition LoadLevel(const std::filesystem::path& file);
// The level file names of a level set's JSON text, in play order: plain names of files in the
// set's folder, without control characters. `source` names the file in messages.
std::vector<std::string> ParseLevelSet(std::string_view json, const std::string& source);
// The level set of a folder, every level loaded and checked.
LevelSet LoadLevelSet(const std::filesystem::path& folder);

}  // namespace LevelLoader
