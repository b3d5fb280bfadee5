#include <cstdio>
#include <exception>
#include <filesystem>
#include <string>
#include <vector>

#include "app/assets.h"
#include "app/command_line.h"
#include "app/game_app.h"
#include "assembly/product.h"
#include "engine/platform/device.h"
#include "engine/platform/log.h"
#include "gameplay/level_loader.h"

namespace {

engine::LogLevel LogThreshold(rowfall::Verbosity verbosity) {
    switch (verbosity) {
        case rowfall::Verbosity::Quiet:
            return engine::LogLevel::Error;
        case rowfall::Verbosity::Verbose:
            return engine::LogLevel::Info;
        case rowfall::Verbosity::Normal:
            break;
    }
    return engine::LogLevel::Warning;
}

}  // namespace

int main(int argc, char** argv) {
    engine::Device::SetApplicationIdentity(rowfall::ProductIdentity());
    std::vector<std::string> args(argv + 1, argv + argc);
    rowfall::ParseResult parsed = rowfall::ParseCommandLine(args);
    if (!parsed.error.empty()) {
        std::fprintf(stderr, "rowfall: %s\n%s", parsed.error.c_str(), rowfall::Usage().c_str());
        return 2;
    }
    engine::Log::SetThreshold(LogThreshold(parsed.options.verbosity));
    if (parsed.options.help) {
        std::fputs(rowfall::Usage().c_str(), stdout);
        return 0;
    }
    if (parsed.options.version) {
        std::printf("rowfall %s\n", ROWFALL_VERSION);
        return 0;
    }
    const std::filesystem::path folder = parsed.options.levelsDir.empty()
                                             ? rowfall::AssetsFolder(argv[0]) / "levels"
                                             : std::filesystem::path(parsed.options.levelsDir);
    LevelSet levels;
    try {
        levels = LevelLoader::LoadLevelSet(folder);
    } catch (const LevelLoadError& e) {
        std::fprintf(stderr, "rowfall: bad level asset: %s\n", e.what());
        return 1;
    }
    // What nothing below could handle still ends with its message and a failure code, not an
    // abort (in the page, the error page shows the message instead of an opaque exception).
    try {
        if (parsed.options.validateLevels) return rowfall::ValidateLevels(parsed.options, levels);
        if (!parsed.options.replay.empty())
            return rowfall::RunReplay(parsed.options, levels, folder.string());
        return rowfall::RunGame(parsed.options, levels, folder.string());
    } catch (const std::exception& e) {
        std::fprintf(stderr, "rowfall: %s\n", e.what());
        return 1;
    }
}
