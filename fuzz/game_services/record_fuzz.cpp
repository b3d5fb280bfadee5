// The game-services stand-in's record ("game_services.json" in the data folder) on arbitrary
// contents: it loads, or it is moved aside whole and the services start empty; what loads saves
// and loads back the same.
#include <cstdint>
#include <string_view>

#include "engine/platform/files.h"
#include "engine/platform/log.h"
#include "sdk/game_services/game_services_record.h"
#include "support/memory_folder.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using fuzz_support::Check;
    using sdk::game_services::GameServicesRecord;
    static fuzz_support::MemoryFolder folder;
    static engine::Log::Capture quiet;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    folder.Clear();
    folder.Write(GameServicesRecord::kFileName, text);
    const GameServicesRecord record = GameServicesRecord::Load(folder.path());
    const bool moved = engine::File::Exists(folder / "game_services.json.damaged");
    Check(moved != engine::File::Exists(folder / GameServicesRecord::kFileName),
          "the record is kept or moved aside");
    if (moved) {
        Check(record == GameServicesRecord{}, "a damaged record starts empty");
    } else {
        Check(record.Save(folder.path()), "a loaded record saves");
        Check(GameServicesRecord::Load(folder.path()) == record, "and loads back the same");
    }
    quiet.Clear();
    return 0;
}
