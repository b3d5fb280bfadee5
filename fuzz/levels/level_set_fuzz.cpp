// A level set's text, on arbitrary bytes: any input gives a list of file names or a
// LevelLoadError, and every name accepted is a plain name in the level folder, free of control
// characters, so that it opens the file it names and no other.
#include <cstdint>
#include <string>
#include <string_view>

#include "gameplay/level_loader.h"
#include "support/memory_folder.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using fuzz_support::Check;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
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
    return 0;
}
