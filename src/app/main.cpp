#include <cstdio>
#include <string>
#include <vector>

#include "app/assets.h"
#include "app/command_line.h"
#include "app/game_app.h"
#include "gameplay/level_loader.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    rowfall::ParseResult parsed = rowfall::ParseCommandLine(args);
    if (!parsed.error.empty()) {
        std::fprintf(stderr, "rowfall: %s\n%s", parsed.error.c_str(), rowfall::Usage().c_str());
        return 2;
    }
    if (parsed.options.help) {
        std::fputs(rowfall::Usage().c_str(), stdout);
        return 0;
    }
    if (parsed.options.version) {
        std::printf("rowfall %s\n", ROWFALL_VERSION);
        return 0;
    }
    LevelSet levels;
    try {
        levels = LevelLoader::LoadLevelSet(rowfall::AssetsFolder(argv[0]) / "levels");
    } catch (const LevelLoadError& e) {
        std::fprintf(stderr, "rowfall: bad level asset: %s\n", e.what());
        return 1;
    }
    if (parsed.options.validateLevels) {
        std::printf("%zu levels valid\n", levels.levelDefinitions.size());
        return 0;
    }
    return rowfall::RunGame(parsed.options, levels);
}
