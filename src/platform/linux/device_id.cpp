#include "engine/platform/device_id.h"

#include <openssl/evp.h>
#include <openssl/rand.h>

#include <vector>

#include "engine/errors.h"
#include "engine/platform/device.h"
#include "engine/platform/device_state.h"
#include "engine/platform/files.h"
#include "engine/platform/log.h"

namespace engine {
namespace {

using device_detail::State;
using device_detail::Trim;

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

// An identifier is a line of hex digits: anything much larger is not one, and is not read.
constexpr std::size_t kMaxIdFileBytes = 4096;

// The machine id from the first usable file, or empty.
std::string ReadMachineId(const std::string& configuredPath) {
    std::vector<std::string> paths;
    if (!configuredPath.empty())
        paths.push_back(configuredPath);
    else
        paths = {"/etc/machine-id", "/var/lib/dbus/machine-id"};
    for (const std::string& path : paths) {
        try {
            std::string id = DeviceId::MachineIdFromText(File::ReadAllText(path, kMaxIdFileBytes));
            if (!id.empty()) return id;
        } catch (const Exception&) {
            // Missing or unreadable: try the next place.
        }
    }
    return {};
}

// A random identifier kept in the data folder, made on first use. A damaged one is moved aside,
// never overwritten, so that a person can still mend it.
std::string FallbackDeviceSeed() {
    const std::string path = Path::Combine(Device::DataDirectory(), DeviceId::kFileName);
    File::RemoveStaleTemporaries(path);
    bool keepNew = true;
    try {
        if (File::Exists(path)) {
            std::string stored =
                DeviceId::StoredSeedFromText(File::ReadAllText(path, kMaxIdFileBytes));
            if (!stored.empty()) return stored;
            std::string aside = File::MoveAside(path);
            Log::Warning("Device: the stored device identifier '" + path +
                         "' is damaged; it was moved to '" + aside +
                         "' and a new one replaces it.");
        }
    } catch (const Exception& error) {
        // Never write over a file that could still be mended.
        keepNew = false;
        Log::Warning("Device: cannot read or move aside the stored device identifier '" + path +
                     "' (" + error.Message() +
                     "); a new one is used and it will change at the next start.");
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
        if (keepNew) File::WriteAllTextAtomic(path, seed + "\n");
    } catch (const Exception& error) {
        Log::Warning("Device: cannot keep the device identifier in the data folder (" +
                     error.Message() + "); it will change at the next start.");
    }
    return seed;
}
}  // namespace

namespace DeviceId {

std::string MachineIdFromText(std::string_view text) {
    std::string id = Trim(text);
    return IsHex(id, 32, false) ? id : std::string();
}

std::string StoredSeedFromText(std::string_view text) {
    std::string seed = Trim(text);
    return IsHex(seed, 64, true) ? seed : std::string();
}

}  // namespace DeviceId

std::string Device::UniqueIdentifier() {
    auto& state = State();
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
    std::string id = Sha256Hex(Device::GetApplicationIdentity().deviceIdSalt + seed);
    std::lock_guard lock(state.mutex);
    state.cachedUniqueId = id;
    return id;
}

void Device::SetUniqueIdentifierForTests(std::string_view identifier) {
    auto& state = State();
    std::lock_guard lock(state.mutex);
    state.uniqueOverride = std::string(identifier);
}

void Device::SetMachineIdPathForTests(std::string_view path) {
    auto& state = State();
    std::lock_guard lock(state.mutex);
    state.machineIdPath = std::string(path);
    state.cachedUniqueId.clear();
}

}  // namespace engine
