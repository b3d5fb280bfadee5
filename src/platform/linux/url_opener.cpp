#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>
#include <thread>

#include "engine/platform/device.h"
#include "engine/platform/device_state.h"
#include "engine/platform/log.h"

extern char** environ;

namespace engine {
namespace {

using device_detail::DeviceState;
using device_detail::State;

enum class UrlCheck { Accepted, NoScheme, BadScheme, BadCharacters };

UrlCheck CheckUrl(std::string_view url, std::string& scheme) {
    for (unsigned char c : url)
        if (c <= 0x20 || c == 0x7F) return UrlCheck::BadCharacters;
    auto colon = url.find(':');
    if (colon == std::string_view::npos || colon == 0 || colon + 1 == url.size())
        return UrlCheck::NoScheme;
    for (std::size_t i = 0; i < colon; ++i) {
        char c = url[i];
        bool alpha = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
        bool other = (c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.';
        if (!alpha && !(i > 0 && other)) return UrlCheck::NoScheme;
        scheme.push_back(c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c);
    }
    for (std::string_view allowed : {"http", "https", "market", "itms-apps"})
        if (scheme == allowed) return UrlCheck::Accepted;
    return UrlCheck::BadScheme;
}

void ReapOpener(pid_t pid) {
    int status = 0;
    pid_t done;
    do {
        done = ::waitpid(pid, &status, 0);
    } while (done < 0 && errno == EINTR);
    if (done == pid && WIFEXITED(status) && WEXITSTATUS(status) != 0)
        Log::Warning("Device.OpenURL: xdg-open could not open the URL (exit status " +
                     std::to_string(WEXITSTATUS(status)) + ").");
    else if (done == pid && WIFSIGNALED(status))
        Log::Warning("Device.OpenURL: xdg-open ended by signal " +
                     std::to_string(WTERMSIG(status)) + ".");
    DeviceState& state = State();
    std::lock_guard lock(state.openerMutex);
    --state.openersRunning;
    state.openerDone.notify_all();
}

bool SpawnOpener(const std::string& url) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The opener must not read the game's input.
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    std::string program = "xdg-open";
    std::string argument = url;
    char* argv[] = {program.data(), argument.data(), nullptr};
    pid_t pid = 0;
    int err = ::posix_spawnp(&pid, program.c_str(), &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    if (err != 0) {
        if (err == ENOENT)
            Log::Warning(
                "Device.OpenURL: cannot open the URL: xdg-open was not found (install "
                "xdg-utils).");
        else
            Log::Warning(std::string("Device.OpenURL: cannot start xdg-open: ") +
                         std::strerror(err));
        return false;
    }
    DeviceState& state = State();
    {
        std::lock_guard lock(state.openerMutex);
        ++state.openersRunning;
    }
    // The opener may wait on a browser for a long time; the game does not.
    try {
        std::thread(ReapOpener, pid).detach();
    } catch (const std::system_error&) {
        ReapOpener(pid);
    }
    return true;
}

}  // namespace

bool Device::OpenURL(std::string_view url) {
    std::string scheme;
    switch (CheckUrl(url, scheme)) {
        case UrlCheck::BadCharacters:
            Log::Warning(
                "Device.OpenURL: refused to open a URL containing spaces or control characters.");
            return false;
        case UrlCheck::NoScheme:
            Log::Warning("Device.OpenURL: refused to open a URL without a scheme.");
            return false;
        case UrlCheck::BadScheme:
            Log::Warning("Device.OpenURL: refused to open a URL with the scheme '" + scheme +
                         "'; only http, https, market and itms-apps URLs are opened.");
            return false;
        case UrlCheck::Accepted:
            break;
    }
    DeviceState& state = State();
    {
        std::lock_guard lock(state.mutex);
        if (state.headless) {
            state.openedUrls.emplace_back(url);
            return true;
        }
    }
    return SpawnOpener(std::string(url));
}

std::vector<std::string> Device::OpenedUrls() {
    DeviceState& state = State();
    std::lock_guard lock(state.mutex);
    return state.openedUrls;
}

void Device::WaitForUrlOpeners() {
    DeviceState& state = State();
    std::unique_lock lock(state.openerMutex);
    state.openerDone.wait(lock, [&] { return state.openersRunning == 0; });
}

}  // namespace engine
