// Level files are outside input: any bytes, read from a real file as the game reads them, must
// give a level or a LevelLoadError, never a crash; what the loader accepts is within the ranges
// the generator relies on, and the text alone gives the same answer as the file.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "gameplay/level_loader.h"
#include "support/memory_folder.h"

namespace {

std::optional<LevelDefinition> Parsed(std::string_view text) {
    try {
        return LevelLoader::ParseLevel(text, "fuzz.json");
    } catch (const LevelLoadError&) {
        return std::nullopt;
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using fuzz_support::Check;
    static fuzz_support::MemoryFolder folder;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    folder.Write("level.json", text);
    std::optional<LevelDefinition> loaded;
    try {
        loaded = LevelLoader::LoadLevel(folder / "level.json");
    } catch (const LevelLoadError&) {
    }
    const std::optional<LevelDefinition> parsed = Parsed(text);
    Check(loaded.has_value() == parsed.has_value(), "the file reads as its text");
    if (loaded) {
        const LevelDefinition& level = *loaded;
        Check(level.rowCount >= 0 && level.emptyRowCount >= 0 && !level.name.empty(),
              "counts and name in range");
        Check(level.blockChancePerRow >= 0 && level.blockChancePerRow <= 1 &&
                  level.deadlyBlocksChancePerRow >= 0 && level.deadlyBlocksChancePerRow <= 1,
              "chances in range");
        Check(level.name == parsed->name && level.rowCount == parsed->rowCount,
              "the same level from the file and the text");
    }
    return 0;
}
