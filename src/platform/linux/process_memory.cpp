#include "engine/platform/process_memory.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <string_view>

namespace engine::ProcessMemory {

std::optional<std::int64_t> PeakResidentKilobytes() {
    // Read with plain calls: a file stream costs a headless run's end more than the figure.
    const int fd = ::open("/proc/self/status", O_RDONLY | O_CLOEXEC);
    if (fd < 0) return std::nullopt;
    char text[8192];
    std::size_t size = 0;
    while (size < sizeof text - 1) {
        const ssize_t n = ::read(fd, text + size, sizeof text - 1 - size);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        size += static_cast<std::size_t>(n);
    }
    ::close(fd);
    text[size] = '\0';
    // "VmHWM:\t   52340 kB", at the start of a line.
    constexpr std::string_view kField = "VmHWM:";
    const std::string_view all(text, size);
    for (std::size_t at = all.find(kField); at != std::string_view::npos;
         at = all.find(kField, at + 1)) {
        if (at != 0 && all[at - 1] != '\n') continue;
        const char* start = text + at + kField.size();
        char* end = nullptr;
        const long long kilobytes = std::strtoll(start, &end, 10);
        if (end == start || kilobytes < 0) return std::nullopt;
        return kilobytes;
    }
    return std::nullopt;
}

}  // namespace engine::ProcessMemory
