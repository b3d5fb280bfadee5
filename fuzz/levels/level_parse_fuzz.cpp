// Level files are outside input: any bytes must give a level or a LevelLoadError, never a crash.
#include <cstdint>
#include <string_view>

#include "gameplay/level_loader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    try {
        LevelDefinition level = LevelLoader::ParseLevel(text, "fuzz.json");
        // What the loader accepts is within the ranges the generator relies on.
        if (level.rowCount < 0 || level.emptyRowCount < 0 ||
            !(level.blockChancePerRow >= 0 && level.blockChancePerRow <= 1) ||
            !(level.deadlyBlocksChancePerRow >= 0 && level.deadlyBlocksChancePerRow <= 1) ||
            level.name.empty()) {
            __builtin_trap();
        }
    } catch (const LevelLoadError&) {
    }
    return 0;
}
