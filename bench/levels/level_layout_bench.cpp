// Laying out a level: the generator clones one row per row of the level (ten blocks each, with
// their colliders, renderers and animators), places the goal and empties the drawn rows; the
// frame that follows wakes them all and destroys the previous level. Its cost must grow linearly
// with the blocks: the largest level the loader allows (LevelLoader::kMaxRowCount rows) is the
// last size, and the complexity fit should read O(N). A frame of play at four sizes, the longest
// shipped level and the largest allowed among them, shows what a level's size costs every frame.
#include <benchmark/benchmark.h>

#include <algorithm>

#include "app/auto_player.h"
#include "assembly/shaft_scene.h"
#include "engine/core/world.h"
#include "engine/headless/headless_backend.h"
#include "engine/platform/process_memory.h"
#include "engine/runtime/shared_random.h"
#include "extensions/collections/i_list_extensions.h"
#include "gameplay/camera_control.h"
#include "gameplay/level_generator.h"
#include "gameplay/level_loader.h"
#include "gameplay/player.h"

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

// One frame of play once the level stands, played as a player plays it: the built-in player
// drags the rows through the real input path (the headless backend's touches, the swipe
// manager's ease), so every row slides as in a game, the ball bounces, drops through holes and
// boosts down the shaft. At the goal (or on a death) the ball starts again at the top of the same
// level, so the frames stay frames of play. The cost of a frame should not grow with the rows
// out of the ball's and the camera's reach.
void BM_FrameOfLevel(benchmark::State& state) {
    const int rows = static_cast<int>(state.range(0));
    Shaft shaft(rows);
    if (!shaft.Ready(state)) return;
    shaft.generator->Generate(shaft.level);
    shaft.world.Step();
    Player* ball = shaft.world.FindObjectOfType<Player>();
    if (!ball) {
        state.SkipWithError("the scene has no ball");
        return;
    }
    CameraControl* follow = shaft.world.FindObjectOfType<CameraControl>();
    if (!follow) {
        state.SkipWithError("the scene has no camera that follows the ball");
        return;
    }
    rowfall::AutoPlayer player;
    long long restarts = 0;
    long long deepest = 0;
    const auto frame = [&] {
        const rowfall::AutoPlayer::Finger f = player.Think(shaft.world);
        if (auto input = f.AsInput()) shaft.backend.Queue(std::move(*input));
        shaft.world.Step();
        deepest = std::max<long long>(deepest, ball->CurrentRow());
        if (ball->isWin || ball->isDead) {
            // The goal reached or a death: back to the top, the rows where they slid to.
            // As a new level starts: the ball and the camera at the top.
            if (ball->isDead) ball->Resurrect(0);
            ball->Reset();
            ball->verticalSpeed = 0;
            engine::Transform& view = follow->transform();
            view.SetPosition({0, 0, view.position().z});
            ++restarts;
        }
    };
    for (int i = 0; i < 600; ++i) frame();
    for (auto _ : state) frame();
    state.SetComplexityN(rows);
    state.counters["rows"] = rows;
    state.counters["restarts"] = static_cast<double>(restarts);
    state.counters["deepest_row"] = static_cast<double>(deepest);
    state.counters["sliding_rows"] = static_cast<double>(shaft.generator->slidingRowCount());
    ReportMemory(state);
}
BENCHMARK(BM_FrameOfLevel)
    ->Arg(13)
    ->Arg(61)  // the longest shipped level
    ->Arg(250)
    ->Arg(LevelLoader::kMaxRowCount)
    ->Unit(benchmark::kMicrosecond);

}  // namespace
