#include "engine/platform/process_memory.h"

#include <cstdlib>
#include <fstream>
#include <string>

namespace engine::ProcessMemory {

std::optional<std::int64_t> PeakResidentKilobytes() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        // "VmHWM:\t   52340 kB"
        if (line.rfind("VmHWM:", 0) != 0) continue;
        char* end = nullptr;
        const long long kilobytes = std::strtoll(line.c_str() + 6, &end, 10);
        if (end == line.c_str() + 6 || kilobytes < 0) return std::nullopt;
        return kilobytes;
    }
    return std::nullopt;
}

}  // namespace engine::ProcessMemory
