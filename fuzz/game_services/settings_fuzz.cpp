// The game-services stand-in's behaviour: "game_services_sdk.json" in the data folder (in memory)
// and the ROWFALL_GAME_SERVICES_* variables of the process, on arbitrary contents. The input is
// split at 0x01 bytes: the first part is the file (absent when the input starts with 0x02), each
// later part sets one variable, its first byte choosing which. Whatever they hold, the behaviour
// read is one the SDK can run: a sign-in latency that is a finite number of seconds, 0 or more.
#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "engine/platform/files.h"
#include "sdk/game_services/games_platform.h"
#include "support/data_folder.h"
#include "support/settings_input.h"

namespace {

using fuzz_support::Check;
using sdk::game_services::GamesPlatform;

const char* const kVariables[] = {
    "ROWFALL_GAME_SERVICES_SIGN_IN_LATENCY",
    "ROWFALL_GAME_SERVICES_SIGN_IN",
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static fuzz_support::DataFolder h;
    const auto input = fuzz_support::SettingsInput::Split(data, size, kVariables);
    if (input.file)
        h.folder.Write(GamesPlatform::kSettingsFile, *input.file);
    else
        engine::File::Delete(h.folder / GamesPlatform::kSettingsFile);
    input.Apply(kVariables);

    const sdk::game_services::GameServicesBehaviour b = GamesPlatform::ReadBehaviour();
    Check(std::isfinite(b.signInLatency) && b.signInLatency >= 0, "latency in range");
    // The variable, when it is a valid number, is what counts.
    auto latency = input.environment.find(kVariables[0]);
    if (latency != input.environment.end()) {
        char* end = nullptr;
        const float f = std::strtof(latency->second.c_str(), &end);
        if (!latency->second.empty() && end && *end == '\0' && f >= 0 && f <= 60)
            Check(b.signInLatency == f, "the environment wins");
    }
    h.quiet.Clear();
    return 0;
}
