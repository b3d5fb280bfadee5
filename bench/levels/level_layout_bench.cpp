// Laying out a level: the generator clones one row per row of the level (ten blocks each, with
// their colliders, renderers and animators), places the goal and empties the drawn rows; the
// frame that follows wakes them all and destroys the previous level. Its cost must grow linearly
// with the blocks: the largest level the loader allows (LevelLoader::kMaxRowCount rows) is the
// last size, and the complexity fit should read O(N). A frame of play on the longest shipped
// level and on the largest allowed one shows what a level's size costs every frame.
#include <benchmark/benchmark.h>

#include "assembly/shaft_scene.h"
#include "engine/core/world.h"
#include "engine/headless/headless_backend.h"
#include "engine/platform/process_memory.h"
#include "engine/runtime/shared_random.h"
#include "extensions/collections/i_list_extensions.h"
#include "gameplay/level_generator.h"
#include "gameplay/level_loader.h"

namespace {

struct Shaft {
    engine::World world;
    engine::HeadlessBackend backend{Quiet()};
    LevelGenerator* generator = nullptr;
    LevelDefinition level;

    static engine::HeadlessBackend::Settings Quiet() {
        engine::HeadlessBackend::Settings settings;
        settings.recordDraws = false;
        return settings;
    }
    explicit Shaft(int rows) {
        engine::Random::InitState(1);
        Extensions::IListExtensions::SetSeed(1);
        backend.Attach(world);
        assembly::RegisterShaftScene(world, LevelSet{}, {/*playFlow=*/false});
        world.LoadSceneNow(assembly::kGameScene);
        generator = world.FindObjectOfType<LevelGenerator>(true);
        level.name = "Largest";
        level.color = BlockColor::Red;
        level.rowCount = rows;
        level.emptyRowCount = rows / 10;
        level.blockChancePerRow = 1.0f;  // every slot holds a block: the most work per row
        level.deadlyBlocksChancePerRow = 0.2f;
    }
    bool Ready(benchmark::State& state) {
        if (!generator) state.SkipWithError("the scene has no level generator");
        return generator != nullptr;
    }
};

void ReportMemory(benchmark::State& state) {
    if (auto peak = engine::ProcessMemory::PeakResidentKilobytes())
        state.counters["peak_kB"] = static_cast<double>(*peak);
}

void BM_LayOutLevel(benchmark::State& state) {
    const int rows = static_cast<int>(state.range(0));
    Shaft shaft(rows);
    if (!shaft.Ready(state)) return;
    for (auto _ : state) {
        shaft.generator->Generate(shaft.level);
        shaft.world.Step();  // wakes the new level, destroys the old one
    }
    state.SetComplexityN(rows);
    state.SetItemsProcessed(state.iterations() * rows * 10);
    state.counters["blocks"] = rows * 10;
    ReportMemory(state);
}
BENCHMARK(BM_LayOutLevel)
    ->Arg(LevelLoader::kMaxRowCount / 8)
    ->Arg(LevelLoader::kMaxRowCount / 4)
    ->Arg(LevelLoader::kMaxRowCount / 2)
    ->Arg(LevelLoader::kMaxRowCount)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

// One frame of play once the level stands: every row slides, physics steps.
void BM_FrameOfLevel(benchmark::State& state) {
    const int rows = static_cast<int>(state.range(0));
    Shaft shaft(rows);
    if (!shaft.Ready(state)) return;
    shaft.generator->Generate(shaft.level);
    shaft.world.Step(2);
    for (auto _ : state) shaft.world.Step();
    state.SetComplexityN(rows);
    ReportMemory(state);
}
BENCHMARK(BM_FrameOfLevel)
    ->Arg(61)  // the longest shipped level
    ->Arg(LevelLoader::kMaxRowCount)
    ->Unit(benchmark::kMicrosecond);

}  // namespace
