// The game's command line, on arbitrary arguments (the input split at NUL bytes, as the system
// hands them over). Parsing never throws; an understood command line holds only values within
// the options' ranges, and a refused one says why.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "app/command_line.h"
#include "support/memory_folder.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using fuzz_support::Check;
    std::vector<std::string> args;
    std::string_view rest(reinterpret_cast<const char*>(data), size);
    while (!rest.empty()) {
        const std::size_t cut = rest.find('\0');
        args.emplace_back(rest.substr(0, cut));
        if (cut == std::string_view::npos) break;
        rest.remove_prefix(cut + 1);
    }
    const rowfall::ParseResult result = rowfall::ParseCommandLine(args);
    if (!result.error.empty()) return 0;
    const rowfall::Options& o = result.options;
    Check(!o.levels || *o.levels >= 1, "--levels at least 1");
    Check(!o.frames || *o.frames >= 1, "--frames at least 1");
    Check(!o.seed || args.size() >= 2, "a seed comes with its value");
    return 0;
}
