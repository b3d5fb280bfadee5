#include "engine/platform/device.h"

#include <pwd.h>
#include <unistd.h>

#include <array>
#include <cstdlib>

#include "engine/platform/device_state.h"
#include "engine/platform/files.h"

// The device services live one concern per file: folders.cpp, url_opener.cpp, device_id.cpp and
// vibration.cpp; this file holds what they share and the small settings.
namespace engine {
namespace device_detail {

DeviceState& State() {
    // C++ runs this initialisation once even when several threads arrive together.
    static DeviceState* state = new DeviceState();
    return *state;
}

std::string Environment(const char* name) {
    const char* value = std::getenv(name);
    return value ? std::string(value) : std::string();
}

std::string HomeDirectory() {
    std::string home = Environment("HOME");
    if (Path::IsPathRooted(home)) return home;
    // The strings in entry point into this buffer, so the folder must be copied out before
    // returning.
    std::array<char, 4096> buffer{};
    passwd entry{};
    passwd* found = nullptr;
    // A user without an entry gives 0 with found still null, so both are tested.
    if (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found &&
        Path::IsPathRooted(found->pw_dir))
        return found->pw_dir;
    return "/tmp";
}

std::string Trim(std::string_view text) {
    auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos) return {};
    auto last = text.find_last_not_of(" \t\r\n");
    return std::string(text.substr(first, last - first + 1));
}

}  // namespace device_detail

using device_detail::State;

void Device::SetHeadless(bool headless) {
    auto& state = State();
    std::lock_guard lock(state.mutex);
    state.headless = headless;
}

bool Device::IsHeadless() {
    auto& state = State();
    std::lock_guard lock(state.mutex);
    return state.headless;
}

std::string Device::PackageIdentifier() {
    auto& state = State();
    std::lock_guard lock(state.mutex);
    return state.packageIdentifier;
}

void Device::SetPackageIdentifier(std::string_view identifier) {
    auto& state = State();
    std::lock_guard lock(state.mutex);
    state.packageIdentifier =
        identifier.empty() ? state.identity.packageIdentifier : std::string(identifier);
}

void Device::SetApplicationIdentity(const ApplicationIdentity& identity) {
    auto& state = State();
    std::lock_guard lock(state.mutex);
    state.identity = identity;
    state.packageIdentifier = identity.packageIdentifier;
    state.cachedUniqueId.clear();
}

ApplicationIdentity Device::GetApplicationIdentity() {
    auto& state = State();
    std::lock_guard lock(state.mutex);
    return state.identity;
}

void Device::ResetForTests() {
    auto& state = State();
    std::lock_guard lock(state.mutex);
    state.dataOverride.clear();
    ++state.dataGeneration;
    state.dataFoldersWarned.clear();
    state.picturesOverride.clear();
    state.headless = true;
    state.openedUrls.clear();
    state.packageIdentifier = state.identity.packageIdentifier;
    state.uniqueOverride.clear();
    state.machineIdPath.clear();
    state.cachedUniqueId.clear();
    state.vibrations = 0;
}

}  // namespace engine
