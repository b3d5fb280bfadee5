#pragma once
// The data folder of a harness: a memory folder (memory_folder.h) made the game's data folder,
// with the log kept quiet while it lives. Harnesses hold one for the whole run and clear the
// log's capture after each input.
#include "engine/platform/device.h"
#include "engine/platform/log.h"
#include "support/memory_folder.h"

namespace fuzz_support {

struct DataFolder {
    MemoryFolder folder;
    engine::Log::Capture quiet;
    DataFolder() { engine::Device::SetDataDirectory(folder.path()); }
};

}  // namespace fuzz_support
