#pragma once
// This process's own memory use, as the system counts it.
#include <cstdint>
#include <optional>

namespace engine::ProcessMemory {

// The peak resident set size so far, in kilobytes ("VmHWM" of /proc/self/status); none where the
// system does not report it.
std::optional<std::int64_t> PeakResidentKilobytes();

}  // namespace engine::ProcessMemory
