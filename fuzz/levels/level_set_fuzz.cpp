// A level set on arbitrary bytes, read from its folder as the game reads it. Beside it lie a good
// level and the things a set may name instead of a level file: a FIFO, a link to /dev/zero, a
// folder and a file beyond the size a level may have. Any input gives a level set or a
// LevelLoadError, at once (never a wait on the FIFO, never an endless read); and every name the
// text accepts is a plain name in the level folder, free of control characters, so that it opens
// the file it names and no other.
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "gameplay/level_loader.h"
#include "support/memory_folder.h"

namespace {

using fuzz_support::Check;

struct Folder {
    fuzz_support::MemoryFolder folder;
    Folder() {
        folder.Write("one.json", R"({"name":"L","color":"Red","rowCount":3,"emptyRowCount":1,)"
                                 R"("blockChancePerRow":0.5,"deadlyBlocksChancePerRow":0.25})");
        Check(::mkfifo((folder / "fifo.json").c_str(), 0600) == 0, "a FIFO made");
        Check(::symlink("/dev/zero", (folder / "zero.json").c_str()) == 0, "a link made");
        Check(::mkdir((folder / "dir.json").c_str(), 0700) == 0, "a folder made");
        folder.Write("big.json", std::string(LevelLoader::kMaxLevelFileBytes + 1, ' '));
    }
};

void CheckNames(std::string_view text) {
    try {
        const auto names = LevelLoader::ParseLevelSet(text, "level_set.json");
        Check(!names.empty(), "at least one level");
        for (const std::string& name : names) {
            Check(!name.empty() && name != "." && name != "..", "a file name");
            Check(name.find('/') == std::string::npos && name.find('\\') == std::string::npos,
                  "no separators");
            for (std::size_t i = 0; i < name.size(); ++i) {
                const auto c = static_cast<unsigned char>(name[i]);
                Check(c >= 0x20 && c != 0x7F, "no C0 control character or DEL");
                if (c == 0xC2 && i + 1 < name.size()) {
                    const auto next = static_cast<unsigned char>(name[i + 1]);
                    Check(next < 0x80 || next > 0x9F, "no C1 control character");
                }
            }
        }
    } catch (const LevelLoadError&) {
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static Folder f;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    CheckNames(text);
    f.folder.Write(LevelLoader::kLevelSetFile, text);
    try {
        const LevelSet set = LevelLoader::LoadLevelSet(std::filesystem::path(f.folder.path()));
        Check(!set.levelDefinitions.empty(), "a set holds a level");
        for (const LevelDefinition& level : set.levelDefinitions)
            Check(level.name == "L", "only the good level loads");
    } catch (const LevelLoadError&) {
    }
    return 0;
}
