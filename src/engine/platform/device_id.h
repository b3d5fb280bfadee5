#pragma once
// The two files the device identifier is made from: the system's machine id, and the random
// identifier kept in the data folder when there is no machine id. Both are outside input.
#include <string>
#include <string_view>

namespace engine::DeviceId {

// Name of the random identifier's file in the data folder.
inline constexpr const char* kFileName = "device-id";

// The machine id a machine-id file holds: 32 hex digits once surrounding white space is trimmed.
// Empty for anything else (systemd writes "uninitialized" there during early boot).
std::string MachineIdFromText(std::string_view text);
// The identifier a "device-id" file holds: 64 lower-case hex digits once trimmed; else empty.
std::string StoredSeedFromText(std::string_view text);

}  // namespace engine::DeviceId
