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
#include "engine/platform/url_check.h"

extern char** environ;

namespace engine {
namespace {

using device_detail::DeviceState;
using device_detail::State;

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
    if (!url_detail::AcceptUrl(url)) return false;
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
