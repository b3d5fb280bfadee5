#include <filesystem>

#include "engine/platform/device_state.h"
#include "engine/platform/files.h"
#include "platform/linux/user_dirs.h"

namespace engine::device_detail {

std::string DefaultDataDirectory(const std::string& folderName) {
    std::string base = Environment("XDG_DATA_HOME");
    // The base directory rules ignore relative values.
    if (!Path::IsPathRooted(base)) base = Path::Combine({HomeDirectory(), ".local", "share"});
    return Path::Combine(base, folderName);
}

std::string AbsoluteFolder(std::string_view path) {
    std::error_code ec;
    auto resolved = std::filesystem::absolute(std::filesystem::path(std::string(path)), ec);
    return ec ? std::string(path) : resolved.lexically_normal().string();
}

std::string DefaultPicturesDirectory() {
    std::string home = HomeDirectory();
    std::string config = Environment("XDG_CONFIG_HOME");
    if (!Path::IsPathRooted(config)) config = Path::Combine(home, ".config");
    std::string userDirs = Path::Combine(config, "user-dirs.dirs");
    try {
        if (File::Exists(userDirs)) {
            // A settings file of a few lines: a huge one is not read.
            std::string pictures =
                UserDirs::PicturesFolder(File::ReadAllText(userDirs, 64u << 10), home);
            if (!pictures.empty()) return pictures;
        }
    } catch (const Exception&) {
        // An unreadable settings file means the usual place.
    }
    return Path::Combine(home, "Pictures");
}

}  // namespace engine::device_detail
