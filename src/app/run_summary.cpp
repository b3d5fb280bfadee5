#include "app/run_summary.h"

#include <cstdio>

#include "engine/platform/process_memory.h"
#include "gameplay/gameplay_manager.h"

namespace rowfall {

nlohmann::json RunSummary(std::int64_t frames, engine::World& world, const RunRecorder& recorder) {
    const RunTotals& t = recorder.Totals();
    return {
        {"frames", frames},
        {"gameSeconds", world.time().time()},
        {"levelsCompleted", t.levelsCompleted},
        {"level", GameplayManager::currentLevel + 1},
        {"deaths", t.deaths},
        {"continues", t.continues},
        {"retries", t.retries},
        {"points", GameplayManager::points},
        {"interstitials", t.interstitials},
        {"rewarded", t.rewarded},
        {"achievements", RunRecorder::AchievementsUnlocked()},
        {"bounces", t.bounces},
        {"colorBounces", t.colorBounces},
        {"boosts", t.boosts},
        {"rowsSmashed", t.hardHits},
    };
}

void PrintRunFigures(bool headless) {
    const nlohmann::json figures = {
        {"headless", headless},
        {"peakMemoryKB", engine::ProcessMemory::PeakResidentKilobytes().value_or(-1)},
    };
    std::fprintf(stderr, "run figures: %s\n", figures.dump().c_str());
}

}  // namespace rowfall
