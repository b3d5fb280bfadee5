// Drawing one frame of a level in play: building the draw list, rasterising it in software (the
// headless captures), and the SDL backend's whole frame (under a display, e.g. xvfb-run; skipped
// without one).
#include <benchmark/benchmark.h>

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
#include "gameplay/level_loader.h"
#include "services/tessel_unit.h"

namespace {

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
            if (f.action != rowfall::AutoPlayer::Action::None) {
                engine::InputFrame frame;
                frame.fingers.push_back(
                    {0, f.position, f.action == rowfall::AutoPlayer::Action::Up, false});
                backend->Queue(frame);
            }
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

void BM_BuildDrawList(benchmark::State& state) {
    LevelInPlay game;
    engine::DrawList list;
    for (auto _ : state) {
        list = engine::BuildDrawList(game.world);
        benchmark::DoNotOptimize(list.commands.data());
    }
    Counters(state, list);
}
BENCHMARK(BM_BuildDrawList)->Unit(benchmark::kMicrosecond);

// The list rasterised at 720 x 1280, as a headless capture does.
void BM_RasterizeFrame(benchmark::State& state) {
    LevelInPlay game;
    const engine::DrawList list = engine::BuildDrawList(game.world);
    for (auto _ : state) {
        engine::PixelBuffer pixels = engine::Rasterize(list);
        benchmark::DoNotOptimize(pixels.data().data());
    }
    Counters(state, list);
}
BENCHMARK(BM_RasterizeFrame)->Unit(benchmark::kMillisecond);

// The SDL backend's frame in a 540 x 960 window: the draw list, the geometry and the texts sent
// to the renderer, and the present, with no vsync or pacing so that only the work is timed.
void BM_SdlFrame(benchmark::State& state) {
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY") &&
        !std::getenv("SDL_VIDEODRIVER")) {
        state.SkipWithError("no display (run under xvfb-run)");
        return;
    }
    LevelInPlay game;
    engine::SdlBackend::Settings settings;
    settings.vsync = false;
    settings.pace = false;
    std::string error;
    auto window = engine::SdlBackend::Create(settings, &error);
    if (!window) {
        state.SkipWithError(error.c_str());
        return;
    }
    window->Attach(game.world);
    for (auto _ : state) window->Render(game.world);
    window->Detach(game.world);
    state.counters["textsRasterised"] = static_cast<double>(window->textsRasterised());
}
BENCHMARK(BM_SdlFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
