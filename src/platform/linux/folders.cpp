#include <filesystem>

#include "engine/platform/device.h"
#include "engine/platform/device_state.h"
#include "engine/platform/files.h"
#include "engine/platform/log.h"
#include "platform/linux/user_dirs.h"

namespace engine {
namespace {

using device_detail::DeviceState;
using device_detail::Environment;
using device_detail::HomeDirectory;
using device_detail::State;

std::string DefaultDataDirectory(const std::string& folderName) {
    std::string base = Environment("XDG_DATA_HOME");
    // The base directory rules ignore relative values.
    if (!Path::IsPathRooted(base)) base = Path::Combine({HomeDirectory(), ".local", "share"});
    return Path::Combine(base, folderName);
}

}  // namespace

std::string Device::DataDirectory() {
    DeviceState& state = State();
    std::string path;
    {
        std::lock_guard lock(state.mutex);
        path = state.dataOverride.empty() ? DefaultDataDirectory(state.identity.dataFolderName)
                                          : state.dataOverride;
    }
    try {
        Directory::CreateDirectories(path);
    } catch (const Exception& error) {
        bool first;
        {
            std::lock_guard lock(state.mutex);
            first = state.dataFoldersWarned.insert(path).second;
        }
        if (first)
            Log::Warning("Device: cannot create the data folder '" + path +
                         "': " + error.Message());
    }
    return path;
}

void Device::SetDataDirectory(std::string_view path) {
    std::string absolute;
    if (!path.empty()) {
        std::error_code ec;
        auto resolved = std::filesystem::absolute(std::filesystem::path(std::string(path)), ec);
        absolute = ec ? std::string(path) : resolved.lexically_normal().string();
        while (absolute.size() > 1 && absolute.back() == '/') absolute.pop_back();
    }
    DeviceState& state = State();
    std::lock_guard lock(state.mutex);
    state.dataOverride = absolute;
    ++state.dataGeneration;
    state.cachedUniqueId.clear();
}

unsigned Device::DataDirectoryGeneration() {
    DeviceState& state = State();
    std::lock_guard lock(state.mutex);
    return state.dataGeneration;
}

std::string Device::PicturesDirectory() {
    DeviceState& state = State();
    {
        std::lock_guard lock(state.mutex);
        if (!state.picturesOverride.empty()) return state.picturesOverride;
    }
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

void Device::SetPicturesDirectory(std::string_view path) {
    DeviceState& state = State();
    std::lock_guard lock(state.mutex);
    state.picturesOverride = std::string(path);
}

}  // namespace engine
