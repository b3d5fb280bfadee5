#include "engine/platform/process_memory.h"

#include <emscripten/heap.h>

namespace engine::ProcessMemory {

// The wasm memory only grows, so its size now is its peak.
std::optional<std::int64_t> PeakResidentKilobytes() {
    return static_cast<std::int64_t>(emscripten_get_heap_size() / 1024);
}

}  // namespace engine::ProcessMemory
