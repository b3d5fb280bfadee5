#include "engine/platform/device.h"
#include "engine/platform/device_state.h"
#include "engine/platform/files.h"
#include "engine/platform/log.h"

// The data and pictures folders as every platform keeps them: an override wins, the data folder
// is created on each ask (told once per folder when it cannot be), and a new data folder starts a
// new generation. Where the folders are by default, and how an override becomes absolute, is the
// platform's (device_state.h).
namespace engine {

using device_detail::DeviceState;
using device_detail::State;

std::string Device::DataDirectory() {
    DeviceState& state = State();
    std::string path;
    {
        std::lock_guard lock(state.mutex);
        path = state.dataOverride.empty()
                   ? device_detail::DefaultDataDirectory(state.identity.dataFolderName)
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
    std::string absolute = path.empty() ? std::string() : device_detail::AbsoluteFolder(path);
    while (absolute.size() > 1 && absolute.back() == '/') absolute.pop_back();
    DeviceState& state = State();
    std::lock_guard lock(state.mutex);
    state.dataOverride = absolute;
    ++state.dataGeneration;
    state.cachedUniqueId.clear();
}

unsigned Device::DataDirectoryGeneration() {
    return State().dataGeneration.load(std::memory_order_acquire);
}

std::string Device::PicturesDirectory() {
    DeviceState& state = State();
    {
        std::lock_guard lock(state.mutex);
        if (!state.picturesOverride.empty()) return state.picturesOverride;
    }
    return device_detail::DefaultPicturesDirectory();
}

void Device::SetPicturesDirectory(std::string_view path) {
    DeviceState& state = State();
    std::lock_guard lock(state.mutex);
    state.picturesOverride = std::string(path);
}

}  // namespace engine
