// The game-services stand-in's behaviour: "game_services_sdk.json" in the data folder (in memory)
// and the ROWFALL_GAME_SERVICES_* variables of the process, on arbitrary contents. The input is
// split at 0x01 bytes: the first part is the file (absent when the input starts with 0x02), each
// later part sets one variable, its first byte choosing which. Whatever they hold, the behaviour
// read is one the SDK can run: a sign-in latency that is a finite number of seconds, 0 or more.
#include <stdlib.h>

#include <cmath>
#include <cstdint>
#include <iterator>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/platform/device.h"
#include "engine/platform/files.h"
#include "engine/platform/log.h"
#include "sdk/game_services/games_platform.h"
#include "support/memory_folder.h"

namespace {

using fuzz_support::Check;
using sdk::game_services::GamesPlatform;

const char* const kVariables[] = {
    "ROWFALL_GAME_SERVICES_SIGN_IN_LATENCY",
    "ROWFALL_GAME_SERVICES_SIGN_IN",
};

struct Harness {
    fuzz_support::MemoryFolder folder;
    engine::Log::Capture quiet;
    Harness() { engine::Device::SetDataDirectory(folder.path()); }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static Harness h;
    std::vector<std::string_view> parts;
    std::string_view rest(reinterpret_cast<const char*>(data), size);
    for (;;) {
        const std::size_t cut = rest.find('\x01');
        parts.push_back(rest.substr(0, cut));
        if (cut == std::string_view::npos) break;
        rest.remove_prefix(cut + 1);
    }
    std::map<std::string, std::string> environment;
    for (std::size_t i = 1; i < parts.size(); ++i) {
        if (parts[i].empty()) continue;
        const auto which = static_cast<unsigned char>(parts[i][0]) % std::size(kVariables);
        std::string value(parts[i].substr(1));
        // A variable's value ends at its first NUL, as the environment keeps it.
        environment[kVariables[which]] = value.substr(0, value.find('\0'));
    }
    if (parts[0].empty() || parts[0][0] != '\x02')
        h.folder.Write(GamesPlatform::kSettingsFile, parts[0]);
    else
        engine::File::Delete(h.folder / GamesPlatform::kSettingsFile);
    for (const char* name : kVariables) {
        auto found = environment.find(name);
        if (found == environment.end())
            ::unsetenv(name);
        else
            ::setenv(name, found->second.c_str(), 1);
    }

    const sdk::game_services::GameServicesBehaviour b = GamesPlatform::ReadBehaviour();
    Check(std::isfinite(b.signInLatency) && b.signInLatency >= 0, "latency in range");
    // The variable, when it is a valid number, is what counts.
    auto latency = environment.find(kVariables[0]);
    if (latency != environment.end()) {
        char* end = nullptr;
        const float f = std::strtof(latency->second.c_str(), &end);
        if (!latency->second.empty() && end && *end == '\0' && f >= 0 && f <= 60)
            Check(b.signInLatency == f, "the environment wins");
    }
    h.quiet.Clear();
    return 0;
}
