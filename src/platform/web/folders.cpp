#include "engine/platform/device.h"
#include "engine/platform/device_state.h"
#include "engine/platform/files.h"
#include "engine/platform/log.h"
#include "platform/web/browser.h"

namespace engine {
namespace {

using device_detail::DeviceState;
using device_detail::State;

}  // namespace

// The page mounts IndexedDB at /data before the game starts; an override (--data-dir, the node
// harness's host folder) wins.
std::string Device::DataDirectory() {
    DeviceState& state = State();
    std::string path;
    {
        std::lock_guard lock(state.mutex);
        path = state.dataOverride.empty() ? std::string(web::kDataFolder) : state.dataOverride;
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
    std::string absolute(path);
    while (absolute.size() > 1 && absolute.back() == '/') absolute.pop_back();
    if (!absolute.empty() && absolute.front() != '/') absolute = "/" + absolute;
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

// A picture saved here is offered to the player as a download, then removed.
std::string Device::PicturesDirectory() {
    DeviceState& state = State();
    std::lock_guard lock(state.mutex);
    return state.picturesOverride.empty() ? std::string(web::kPicturesFolder)
                                          : state.picturesOverride;
}

void Device::SetPicturesDirectory(std::string_view path) {
    DeviceState& state = State();
    std::lock_guard lock(state.mutex);
    state.picturesOverride = std::string(path);
}

}  // namespace engine
