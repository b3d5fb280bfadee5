// The user-dirs file, on arbitrary contents, read as the pictures folder's source: the result is
// empty (the usual place is used) or an absolute path without a NUL or a trailing separator.
// The first byte picks whether the text is read directly or through the real file.
#include <stdlib.h>

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/platform/device.h"
#include "platform/linux/user_dirs.h"
#include "support/memory_folder.h"

namespace {

using fuzz_support::Check;

void CheckFolder(const std::string& folder) {
    if (folder.empty()) return;
    Check(folder.front() == '/', "absolute");
    Check(folder.find('\0') == std::string::npos, "no NUL");
    Check(folder.size() == 1 || folder.back() != '/', "no trailing separator");
}

struct Harness {
    fuzz_support::MemoryFolder folder;
    Harness() {
        ::setenv("XDG_CONFIG_HOME", folder.path().c_str(), 1);
        ::setenv("HOME", "/home/player", 1);
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static Harness h;
    if (size == 0) return 0;
    const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
    if ((data[0] & 1) == 0) {
        CheckFolder(engine::UserDirs::PicturesFolder(text, "/home/player"));
        CheckFolder(engine::UserDirs::PicturesFolder(text, "/"));
        return 0;
    }
    h.folder.Write("user-dirs.dirs", text);
    const std::string pictures = engine::Device::PicturesDirectory();
    Check(!pictures.empty(), "a pictures folder");
    CheckFolder(pictures);
    return 0;
}
