// Feeds arbitrary bytes to the scrambled file store's load: every input must end in a load event
// or a typed error (engine::Exception), never a crash or a stray exception. The first byte picks
// the form: odd, the rest is the file as it lies on disk; even, the rest is the plain text, put
// into file form first, so that JSON-like inputs reach the reader's deeper paths.
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/world.h"
#include "engine/errors.h"
#include "engine/platform/device.h"
#include "engine/platform/json.h"
#include "engine/platform/log.h"
#include "services/storage/standalone_encrypted_storage_adapter.h"
#include "support/memory_folder.h"

namespace {

struct Inner {
    std::vector<int> values;
    std::optional<std::string> label;
};
ENGINE_JSON_FIELDS(Inner, values, label)

struct FuzzData {
    int level = 0;
    float ratio = 0;
    bool flag = false;
    std::string name;
    std::uint8_t small = 0;
    std::vector<Inner> items;
    std::map<std::string, double> scores;
};
ENGINE_JSON_FIELDS(FuzzData, level, ratio, flag, name, small, items, scores)

struct Harness {
    // In memory: writing each input to a disk file cost more than loading it.
    fuzz_support::MemoryFolder memory;
    std::string folder = memory.path();
    engine::World world;
    TesselEntity::StandaloneEncryptedStorageAdapter* adapter = nullptr;
    engine::Log::Capture quiet;
    int events = 0;
    TesselEntity::StorageObject loaded;

    Harness() {
        engine::Device::SetDataDirectory(folder);
        engine::Device::SetUniqueIdentifierForTests("fuzz-device");
        adapter = &world.CreateObject("Storage")
                       .AddComponent<TesselEntity::StandaloneEncryptedStorageAdapter>();
        adapter->OnLoad.Add([this](TesselEntity::IStorageAdapter*,
                                   TesselEntity::StorageAdapterRequestResult result,
                                   TesselEntity::StorageObject object) {
            ++events;
            loaded = result == TesselEntity::StorageAdapterRequestResult::Success
                         ? object
                         : TesselEntity::StorageObject();
        });
    }
};

Harness& Instance() {
    static Harness harness;
    return harness;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Harness& h = Instance();
    TesselEntity::Bytes file;
    if (size > 0) {
        file.assign(data + 1, data + size);
        if ((data[0] & 1) == 0) {
            TesselEntity::StorageAdapter::Encrypter(file);
            for (auto& b : file) b = static_cast<std::uint8_t>(b + 1);
        }
    }
    {
        std::ofstream out(h.folder + "/" + h.adapter->fileName, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(file.data()),
                  static_cast<std::streamsize>(file.size()));
    }
    int before = h.events;
    bool typedError = false;
    try {
        h.adapter->Load<FuzzData>();
    } catch (const engine::Exception&) {
        typedError = true;
    }
    // Exactly one ending, and the adapter is free for the next request.
    if (typedError == (h.events != before)) std::abort();
    if (h.events > before + 1 || h.adapter->IsLoadingInProgress()) std::abort();

    // What loaded saves (atomically, in the memory folder) and loads back the same.
    if (auto data = h.loaded.As<FuzzData>()) {
        const std::string json = engine::Json::ToJson(*data);
        h.adapter->Save<FuzzData>(data);
        if (h.adapter->IsSavingInProgress()) std::abort();
        h.loaded = {};
        h.adapter->Load<FuzzData>();
        auto again = h.loaded.As<FuzzData>();
        if (!again || engine::Json::ToJson(*again) != json) std::abort();
    }
    h.loaded = {};
    // Every request starts a time-limit routine; the file store answers at once and the world
    // never steps here, so they would only pile up.
    h.adapter->StopAllRoutines();
    h.quiet.Clear();
    return 0;
}
