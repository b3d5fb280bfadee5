// Drawing one frame of a level in play: building the draw list, rasterising it in software (the
// headless captures and the window's software presenter), and the SDL backend's whole frame with
// each presenter (under a display, e.g. xvfb-run; skipped without one). CPU time is the whole
// process's (a software GL draws in threads of its own), and "allocs" counts the C++ heap
// allocations a frame makes, ours and the libraries' alike.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>

#include "app/assets.h"
#include "app/auto_player.h"
#include "assembly/shaft_scene.h"
#include "engine/headless/headless_backend.h"
#include "engine/platform/device.h"
#include "engine/platform/player_prefs.h"
#include "engine/render/draw_list.h"
#include "engine/render/software_rasterizer.h"
#include "engine/runtime/shared_random.h"
#include "engine/sdl/sdl_backend.h"
#include "engine/ui/button.h"
#include "gameplay/level_loader.h"
#include "services/tessel_unit.h"
#include "support/allocation_counter.h"

namespace {

// Counted from the start of the program: each benchmark reads the difference over its frames.
[[maybe_unused]] const bool kCounting = (test_support::allocations::Start(), true);

// The game scene a few seconds into level 5, the built-in player playing; the headless backend
// steps it, and a benchmark then draws the frame it left.
struct LevelInPlay {
    explicit LevelInPlay(int width = 720, int height = 1280) {
        std::string folder =
            (std::filesystem::temp_directory_path() / "rowfall-render-bench-XXXXXX").string();
        if (!mkdtemp(folder.data())) std::abort();
        data = folder;
        engine::Device::SetDataDirectory(folder);
        engine::PlayerPrefs::ResetForTests();
        engine::PlayerPrefs::SetInt("currentLevel", 4);
        engine::PlayerPrefs::SetInt("maximumLevel", 4);  // a level is played once reached
        engine::Random::InitState(5);
        backend = std::make_unique<engine::HeadlessBackend>(engine::HeadlessBackend::Settings{
            1.0 / 60.0, width, height, 0, engine::ScreenOrientation::Portrait, false});
        backend->Attach(world);
        TesselEntity::TesselUnit::UseWorld(world);
        static const LevelSet levels =
            LevelLoader::LoadLevelSet(rowfall::AssetsFolder("") / "levels");
        assembly::RegisterShaftScene(world, levels);
        world.LoadSceneNow(assembly::kGameScene);
        rowfall::AutoPlayer player;
        for (int i = 0; i < 240; ++i) {
            rowfall::AutoPlayer::Finger f = player.Think(world);
            if (auto input = f.AsInput()) backend->Queue(std::move(*input));
            world.Step();
        }
    }
    ~LevelInPlay() {
        world.Shutdown();
        engine::PlayerPrefs::ResetForTests();
        engine::Device::ResetForTests();
        std::filesystem::remove_all(data);
    }
    engine::World world;
    std::unique_ptr<engine::HeadlessBackend> backend;
    std::filesystem::path data;
};

void Counters(benchmark::State& state, const engine::DrawList& list) {
    std::size_t triangles = 0;
    for (const auto& c : list.commands) triangles += c.triangles.size() / 3;
    state.counters["commands"] = static_cast<double>(list.commands.size());
    state.counters["triangles"] = static_cast<double>(triangles);
}

void Allocations(benchmark::State& state, long before) {
    state.counters["allocs"] =
        benchmark::Counter(static_cast<double>(test_support::allocations::Count() - before),
                           benchmark::Counter::kAvgIterations);
}

// Built again into the same list, as the backends do every frame.
void BM_BuildDrawList(benchmark::State& state) {
    LevelInPlay game;
    engine::DrawList list;
    engine::BuildDrawList(game.world, 720, 1280, list);
    const long before = test_support::allocations::Count();
    engine::BuildDrawList(game.world, 720, 1280, list);
    for (auto _ : state) {
        engine::BuildDrawList(game.world, 720, 1280, list);
        benchmark::DoNotOptimize(list.commands.data());
    }
    Allocations(state, before);
    Counters(state, list);
}
BENCHMARK(BM_BuildDrawList)->Unit(benchmark::kMicrosecond);

// A played frame's list rasterised into a buffer kept from frame to frame, as the window's
// software presenter draws (and a headless capture, which makes its buffer first): at the
// window's 540 x 960 and at 720 x 1280.
void BM_RasterizeFrame(benchmark::State& state) {
    const int width = static_cast<int>(state.range(0)), height = static_cast<int>(state.range(1));
    LevelInPlay game(width, height);
    const engine::DrawList list = engine::BuildDrawList(game.world);
    engine::PixelBuffer pixels(width, height);
    engine::Rasterize(list, pixels.target());
    const long before = test_support::allocations::Count();
    for (auto _ : state) {
        engine::Rasterize(list, pixels.target());
        benchmark::DoNotOptimize(pixels.data().data());
    }
    Allocations(state, before);
    Counters(state, list);
}
BENCHMARK(BM_RasterizeFrame)->Args({540, 960})->Args({720, 1280})->Unit(benchmark::kMicrosecond);

// The game in a 540 x 960 window, the built-in player playing through the window's own input:
// a whole frame (play, the draw list, its drawing by the presenter, the present) with no vsync or
// pacing, so that only the work is timed. The benchmark's argument is the presenter asked for
// (0 auto, 1 gpu, 2 software).
struct WindowInPlay {
    explicit WindowInPlay(benchmark::State& state) {
        const engine::RendererChoice choices[] = {engine::RendererChoice::Auto,
                                                  engine::RendererChoice::Gpu,
                                                  engine::RendererChoice::Software};
        if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY") &&
            !std::getenv("SDL_VIDEODRIVER")) {
            state.SkipWithError("no display (run under xvfb-run)");
            return;
        }
        engine::SdlBackend::Settings settings;
        settings.vsync = false;
        settings.pace = false;
        settings.fixedFrameSeconds = 1.0 / 60.0;
        settings.renderer = choices[std::clamp<std::int64_t>(state.range(0), 0, 2)];
        std::string error;
        window = engine::SdlBackend::Create(settings, &error);
        if (!window) {
            state.SkipWithError(error.c_str());
            return;
        }
        window->Attach(game.world);
        state.SetLabel(engine::PresenterName(window->presenter()));
    }
    ~WindowInPlay() {
        if (window) window->Detach(game.world);
    }
    void Frame() {
        rowfall::AutoPlayer::Finger f = player.Think(game.world);
        using A = rowfall::AutoPlayer::Action;
        using W = engine::SdlBackend::FingerAction;
        if (f.action != A::None)
            window->PushFinger(f.action == A::Down ? W::Down
                               : f.action == A::Up ? W::Up
                                                   : W::Move,
                               f.position);
        game.world.Step();
    }
    LevelInPlay game;
    rowfall::AutoPlayer player;
    std::unique_ptr<engine::SdlBackend> window;
};

void BM_SdlFrame(benchmark::State& state) {
    WindowInPlay w(state);
    if (!w.window) return;
    for (int i = 0; i < 30; ++i) w.Frame();  // the renderer's first states are made
    const long before = test_support::allocations::Count();
    const std::size_t shown = w.window->framesShown();
    long allocationFree = 0;
    for (auto _ : state) {
        const long at = test_support::allocations::Count();
        w.Frame();
        allocationFree += test_support::allocations::Count() == at;
    }
    Allocations(state, before);
    // A frame in which the game reacts (a smashed row gets its shards, a new score its text)
    // allocates; a steady one does not.
    state.counters["allocationFreeFrames"] =
        benchmark::Counter(static_cast<double>(allocationFree), benchmark::Counter::kAvgIterations);
    state.counters["shown"] = benchmark::Counter(
        static_cast<double>(w.window->framesShown() - shown), benchmark::Counter::kAvgIterations);
    state.counters["textsRasterised"] = static_cast<double>(w.window->textsRasterised());
}
BENCHMARK(BM_SdlFrame)
    ->Arg(0)
    ->Arg(1)
    ->Arg(2)
    ->Unit(benchmark::kMicrosecond)
    ->MeasureProcessCPUTime();

// The same window paused: once the pause panel has come in, a frame is the game's step and the
// building of a list equal to the last one shown, which is not drawn again.
void BM_SdlFramePaused(benchmark::State& state) {
    WindowInPlay w(state);
    if (!w.window) return;
    engine::GameObject* pause = w.game.world.Find("PauseButton");
    auto* button = pause ? pause->GetComponent<engine::Button>() : nullptr;
    if (!button || !button->Click()) {
        state.SkipWithError("no pause button to press");
        return;
    }
    for (int i = 0; i < 60; ++i) w.game.world.Step();
    const long before = test_support::allocations::Count();
    const std::size_t shown = w.window->framesShown();
    for (auto _ : state) w.game.world.Step();
    Allocations(state, before);
    state.counters["shown"] = benchmark::Counter(
        static_cast<double>(w.window->framesShown() - shown), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_SdlFramePaused)
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMicrosecond)
    ->MeasureProcessCPUTime();

}  // namespace
