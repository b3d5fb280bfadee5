#include "engine/platform/device.h"

#include <fcntl.h>
#include <openssl/evp.h>
#include <openssl/rand.h>
#include <pwd.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <condition_variable>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <set>
#include <thread>

#include "engine/platform/files.h"
#include "engine/platform/log.h"

extern char** environ;

namespace engine {
namespace {

constexpr const char* kDefaultPackageIdentifier = "io.rowfall.game";
constexpr const char* kDataFolderName = "rowfall";
constexpr const char* kFallbackIdFileName = "device-id";
// Fixed for good: the storage keystream is derived from the identifier, so changing this makes
// every stored file unreadable.
constexpr std::string_view kDeviceIdSalt = "io.rowfall.game/device-unique-identifier/v1:";

struct DeviceState {
    std::mutex mutex;
    std::string dataOverride;
    unsigned dataGeneration = 0;
    std::set<std::string> dataFoldersWarned;
    std::string picturesOverride;
    bool headless = true;
    std::vector<std::string> openedUrls;
    std::string packageIdentifier = kDefaultPackageIdentifier;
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
DeviceState& State() {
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
    std::array<char, 4096> buffer{};
    passwd entry{};
    passwd* found = nullptr;
    if (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found &&
        Path::IsPathRooted(found->pw_dir))
        return found->pw_dir;
    return "/tmp";
}

std::string DefaultDataDirectory() {
    std::string base = Environment("XDG_DATA_HOME");
    // The base directory rules ignore relative values.
    if (!Path::IsPathRooted(base)) base = Path::Combine({HomeDirectory(), ".local", "share"});
    return Path::Combine(base, kDataFolderName);
}

std::string Trim(std::string_view text) {
    auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos) return {};
    auto last = text.find_last_not_of(" \t\r\n");
    return std::string(text.substr(first, last - first + 1));
}

// The value of XDG_PICTURES_DIR in a user-dirs.dirs text: a quoted path, absolute or starting
// with $HOME; empty when absent or unusable.
std::string PicturesFromUserDirs(std::string_view text, const std::string& home) {
    std::string result;
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        std::string line = Trim(text.substr(start, end - start));
        start = end + 1;
        constexpr std::string_view key = "XDG_PICTURES_DIR";
        if (line.compare(0, key.size(), key) != 0) continue;
        std::string_view rest = std::string_view(line).substr(key.size());
        auto eq = rest.find_first_not_of(" \t");
        if (eq == std::string_view::npos || rest[eq] != '=') continue;
        std::string value = Trim(rest.substr(eq + 1));
        if (value.size() >= 2 && value.front() == '"') {
            std::string unquoted;
            bool closed = false;
            for (std::size_t i = 1; i < value.size(); ++i) {
                char c = value[i];
                if (c == '\\' && i + 1 < value.size()) {
                    unquoted.push_back(value[++i]);
                } else if (c == '"') {
                    closed = true;
                    break;
                } else {
                    unquoted.push_back(c);
                }
            }
            if (!closed) continue;
            value = unquoted;
        }
        for (std::string_view var : {std::string_view("${HOME}"), std::string_view("$HOME")}) {
            if (value.compare(0, var.size(), var) == 0 &&
                (value.size() == var.size() || value[var.size()] == '/')) {
                value = home + value.substr(var.size());
                break;
            }
        }
        // A later assignment wins, as when the file is sourced by a shell.
        if (Path::IsPathRooted(value)) result = value;
    }
    while (result.size() > 1 && result.back() == '/') result.pop_back();
    return result;
}

std::string Sha256Hex(std::string_view data) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    if (EVP_Digest(data.data(), data.size(), digest, &length, EVP_sha256(), nullptr) != 1)
        throw InvalidOperationException("SHA-256 is not available.");
    static constexpr char kHex[] = "0123456789abcdef";
    std::string hex;
    hex.reserve(length * 2);
    for (unsigned int i = 0; i < length; ++i) {
        hex.push_back(kHex[digest[i] >> 4]);
        hex.push_back(kHex[digest[i] & 0xF]);
    }
    return hex;
}

bool IsHex(std::string_view text, std::size_t length, bool lowerOnly) {
    if (text.size() != length) return false;
    for (char c : text) {
        bool digit = c >= '0' && c <= '9';
        bool lower = c >= 'a' && c <= 'f';
        bool upper = c >= 'A' && c <= 'F';
        if (!digit && !lower && !(upper && !lowerOnly)) return false;
    }
    return true;
}

// The machine id from the first usable file, or empty. systemd writes "uninitialized" there
// during early boot; only 32 hex digits count.
std::string ReadMachineId(const std::string& configuredPath) {
    std::vector<std::string> paths;
    if (!configuredPath.empty())
        paths.push_back(configuredPath);
    else
        paths = {"/etc/machine-id", "/var/lib/dbus/machine-id"};
    for (const std::string& path : paths) {
        try {
            std::string id = Trim(File::ReadAllText(path));
            if (IsHex(id, 32, false)) return id;
        } catch (const Exception&) {
            // Missing or unreadable: try the next place.
        }
    }
    return {};
}

// A random identifier kept in the data folder, made on first use.
std::string FallbackDeviceSeed() {
    const std::string path = Path::Combine(Device::DataDirectory(), kFallbackIdFileName);
    try {
        if (File::Exists(path)) {
            std::string stored = Trim(File::ReadAllText(path));
            if (IsHex(stored, 64, true)) return stored;
            Log::Warning("Device: the stored device identifier '" + path +
                         "' is damaged; a new one replaces it.");
        }
    } catch (const Exception& error) {
        Log::Warning("Device: cannot read the stored device identifier: " + error.Message());
    }
    unsigned char random[32];
    if (RAND_bytes(random, sizeof random) != 1)
        throw InvalidOperationException("No random source is available for the device identifier.");
    static constexpr char kHex[] = "0123456789abcdef";
    std::string seed;
    for (unsigned char byte : random) {
        seed.push_back(kHex[byte >> 4]);
        seed.push_back(kHex[byte & 0xF]);
    }
    try {
        File::WriteAllTextAtomic(path, seed + "\n");
    } catch (const Exception& error) {
        Log::Warning("Device: cannot keep the device identifier in the data folder (" +
                     error.Message() + "); it will change at the next start.");
    }
    return seed;
}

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

std::string Device::DataDirectory() {
    DeviceState& state = State();
    std::string path;
    {
        std::lock_guard lock(state.mutex);
        path = state.dataOverride.empty() ? DefaultDataDirectory() : state.dataOverride;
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
            std::string pictures = PicturesFromUserDirs(File::ReadAllText(userDirs), home);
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

void Device::SetHeadless(bool headless) {
    DeviceState& state = State();
    std::lock_guard lock(state.mutex);
    state.headless = headless;
}

bool Device::IsHeadless() {
    DeviceState& state = State();
    std::lock_guard lock(state.mutex);
    return state.headless;
}

std::string Device::PackageIdentifier() {
    DeviceState& state = State();
    std::lock_guard lock(state.mutex);
    return state.packageIdentifier;
}

void Device::SetPackageIdentifier(std::string_view identifier) {
    DeviceState& state = State();
    std::lock_guard lock(state.mutex);
    state.packageIdentifier =
        identifier.empty() ? std::string(kDefaultPackageIdentifier) : std::string(identifier);
}

std::string Device::UniqueIdentifier() {
    DeviceState& state = State();
    std::lock_guard identity(state.identityMutex);
    std::string machinePath;
    {
        std::lock_guard lock(state.mutex);
        if (!state.uniqueOverride.empty()) return state.uniqueOverride;
        if (!state.cachedUniqueId.empty()) return state.cachedUniqueId;
        machinePath = state.machineIdPath;
    }
    std::string seed = ReadMachineId(machinePath);
    if (seed.empty()) seed = FallbackDeviceSeed();
    std::string id = Sha256Hex(std::string(kDeviceIdSalt) + seed);
    std::lock_guard lock(state.mutex);
    state.cachedUniqueId = id;
    return id;
}

void Device::SetUniqueIdentifierForTests(std::string_view identifier) {
    DeviceState& state = State();
    std::lock_guard lock(state.mutex);
    state.uniqueOverride = std::string(identifier);
}

void Device::SetMachineIdPathForTests(std::string_view path) {
    DeviceState& state = State();
    std::lock_guard lock(state.mutex);
    state.machineIdPath = std::string(path);
    state.cachedUniqueId.clear();
}

void Device::Vibrate() {
    DeviceState& state = State();
    std::lock_guard lock(state.mutex);
    ++state.vibrations;
}

int Device::VibrationCount() {
    DeviceState& state = State();
    std::lock_guard lock(state.mutex);
    return state.vibrations;
}

void Device::ResetForTests() {
    DeviceState& state = State();
    std::lock_guard lock(state.mutex);
    state.dataOverride.clear();
    ++state.dataGeneration;
    state.dataFoldersWarned.clear();
    state.picturesOverride.clear();
    state.headless = true;
    state.openedUrls.clear();
    state.packageIdentifier = kDefaultPackageIdentifier;
    state.uniqueOverride.clear();
    state.machineIdPath.clear();
    state.cachedUniqueId.clear();
    state.vibrations = 0;
}

}  // namespace engine
