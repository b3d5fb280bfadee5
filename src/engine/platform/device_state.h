#pragma once
// The state that the device services share, and the helpers they have in common. Internal to
// the platform folder.
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/platform/device.h"

namespace engine::device_detail {

struct DeviceState {
    std::mutex mutex;
    std::string dataOverride;
    // Read without the lock (every frame asks); changed with it held.
    std::atomic<unsigned> dataGeneration{0};
    std::set<std::string> dataFoldersWarned;
    std::string picturesOverride;
    bool headless = true;
    std::vector<std::string> openedUrls;
    ApplicationIdentity identity;
    std::string packageIdentifier = identity.packageIdentifier;
    std::string uniqueOverride;
    std::string machineIdPath;  // empty: the system's usual places
    std::string cachedUniqueId;
    int vibrations = 0;

    // Openers still running; their reapers report here.
    std::mutex openerMutex;
    std::condition_variable openerDone;
    int openersRunning = 0;

    // Held while the identifier is derived, so two threads never create two fallback ids.
    std::mutex identityMutex;
};

// Never destroyed: opener reapers and late loggers may outlive static destruction.
DeviceState& State();

// The variable's value, or empty when it is not set.
std::string Environment(const char* name);
// $HOME when absolute, else the password database's home, else /tmp.
std::string HomeDirectory();
// Without surrounding spaces, tabs and line ends.
std::string Trim(std::string_view text);

// What each platform answers (src/platform/<system>/folders.cpp): where the data folder named
// folderName is by default, an override folder made absolute, and where pictures go by default.
std::string DefaultDataDirectory(const std::string& folderName);
std::string AbsoluteFolder(std::string_view path);
std::string DefaultPicturesDirectory();

}  // namespace engine::device_detail
