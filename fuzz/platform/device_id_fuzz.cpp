// The two files the device identifier comes from, on arbitrary contents: the machine-id file and
// the "device-id" file kept in the data folder. The first byte picks which one the rest is. The
// identifier must always be 64 lower-case hex digits and stay the same at the next start; a
// damaged "device-id" is moved aside, never lost.
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/platform/device.h"
#include "engine/platform/device_id.h"
#include "engine/platform/files.h"
#include "engine/platform/log.h"
#include "support/memory_folder.h"

namespace {

using fuzz_support::Check;

bool IsHex(std::string_view text, bool lowerOnly) {
    for (char c : text) {
        bool ok = (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') ||
                  (!lowerOnly && c >= 'A' && c <= 'F');
        if (!ok) return false;
    }
    return true;
}

struct Harness {
    fuzz_support::MemoryFolder folder;
    engine::Log::Capture quiet;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static Harness h;
    if (size == 0) return 0;
    const bool machineFile = (data[0] & 1) != 0;
    const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);

    const std::string machineId = engine::DeviceId::MachineIdFromText(text);
    Check(machineId.empty() || (machineId.size() == 32 && IsHex(machineId, false)),
          "machine id form");
    const std::string seed = engine::DeviceId::StoredSeedFromText(text);
    Check(seed.empty() || (seed.size() == 64 && IsHex(seed, true)), "stored id form");

    h.folder.Clear();
    engine::Device::SetDataDirectory(h.folder.path());
    const std::string machinePath = h.folder / "machine-id";
    if (machineFile) {
        h.folder.Write("machine-id", text);
    } else {
        h.folder.Write(engine::DeviceId::kFileName, text);
    }
    // The file as the device reads it: a byte-order mark dropped, malformed UTF-8 replaced.
    const std::string seedAsRead =
        machineFile ? std::string()
                    : engine::DeviceId::StoredSeedFromText(
                          engine::File::ReadAllText(h.folder / engine::DeviceId::kFileName));
    engine::Device::SetMachineIdPathForTests(machinePath);
    const std::string id = engine::Device::UniqueIdentifier();
    Check(id.size() == 64 && IsHex(id, true), "identifier form");
    if (!machineFile && seedAsRead.empty()) {
        Check(engine::File::Exists(h.folder / "device-id.damaged"), "damaged id moved aside");
    }
    // The next start of the game finds the same identifier.
    engine::Device::SetMachineIdPathForTests(machinePath);
    Check(engine::Device::UniqueIdentifier() == id, "identifier stable across starts");
    h.quiet.Clear();
    return 0;
}
