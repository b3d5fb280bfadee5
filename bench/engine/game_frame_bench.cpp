// The game's own scene, headless, played by the built-in player through the real input path:
// one frame of level 1 and of level 99 in play, one physics step, and a whole level.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "app/assets.h"
#include "app/auto_player.h"
#include "app/run_recorder.h"
#include "assembly/shaft_scene.h"
#include "engine/core/world.h"
#include "engine/headless/headless_backend.h"
#include "engine/physics/physics_world.h"
#include "engine/platform/device.h"
#include "engine/platform/player_prefs.h"
#include "engine/runtime/shared_random.h"
#include "extensions/collections/i_list_extensions.h"
#include "gameplay/gameplay_manager.h"
#include "gameplay/level_loader.h"
#include "interface/panels/win_panel.h"
#include "sdk/admob/mobile_ads.h"
#include "sdk/ads/ad_host.h"
#include "sdk/ads/ad_screen_presenter.h"
#include "sdk/game_services/games_platform.h"
#include "sdk/zephra/advertisement.h"
#include "services/tessel_unit.h"

namespace {

const LevelSet& Levels() {
    static const LevelSet levels = LevelLoader::LoadLevelSet(rowfall::AssetsFolder("") / "levels");
    return levels;
}

// A private data folder, so that preferences start empty and no run sees another's.
std::string FreshDataFolder() {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "rowfall-bench-XXXXXX").string();
    if (!mkdtemp(pattern.data())) std::abort();
    return pattern;
}

// Everything process-wide back to a fresh start, as a new run of the program has it.
void FreshProcess() {
    GameplayManager::ResetForTests();
    TesselEntity::TesselUnit::ResetForTests();
    sdk::admob::MobileAds::ResetForTests();
    sdk::zephra::Advertisement::ResetForTests();
    sdk::game_services::GamesPlatform::ResetForTests();
    engine::PlayerPrefs::ResetForTests();
}

// The game as `rowfall --headless --autoplay --seed 1` runs it, starting at the given level
// (1-based).
class HeadlessGame {
  public:
    explicit HeadlessGame(int level) : folder_(FreshDataFolder()) {
        // The built-in player closes the ads itself, as the program leaves them to it.
        ::setenv("ROWFALL_ADMOB_VIEWER", "none", 0);
        ::setenv("ROWFALL_ZEPHRA_VIEWER", "none", 0);
        engine::Device::SetDataDirectory(folder_);
        FreshProcess();
        engine::PlayerPrefs::SetInt("currentLevel", level - 1);
        engine::PlayerPrefs::SetInt("maximumLevel", level - 1);  // a level is played once reached
        engine::PlayerPrefs::Save();
        engine::Random::InitState(1);
        Extensions::IListExtensions::SetSeed(1);
        engine::Device::SetHeadless(true);
        backend_ = std::make_unique<engine::HeadlessBackend>(engine::HeadlessBackend::Settings{
            1.0 / 60.0, 720, 1280, 0, engine::ScreenOrientation::Portrait, false});
        backend_->Attach(world);
        TesselEntity::TesselUnit::UseWorld(world);
        assembly::RegisterShaftScene(world, Levels());
        world.LoadSceneNow(assembly::kGameScene);
    }
    ~HeadlessGame() {
        world.Shutdown();
        FreshProcess();
        engine::Device::ResetForTests();
        std::filesystem::remove_all(folder_);
    }

    // One frame: the built-in player decides its finger, then the world steps.
    rowfall::AutoPlayer::Finger Frame() {
        rowfall::AutoPlayer::Finger f = player_.Think(world);
        if (auto input = f.AsInput()) backend_->Queue(std::move(*input));
        world.Step();
        recorder_.Observe(world);
        return f;
    }
    int LevelsCompleted() const { return recorder_.Totals().levelsCompleted; }
    // The built-in player's decision for the coming frame, without the frame.
    rowfall::AutoPlayer::Finger Think() { return player_.Think(world); }

    engine::World world;

  private:
    std::string folder_;
    std::unique_ptr<engine::HeadlessBackend> backend_;
    rowfall::AutoPlayer player_;
    rowfall::RunRecorder recorder_;
};

// Frames of play at a level: past the start (logo, countdown), the built-in player playing.
// (A level played to its end moves on to the next: the frames stay frames of play.)
void BM_GameFrame(benchmark::State& state) {
    HeadlessGame game(static_cast<int>(state.range(0)));
    for (int i = 0; i < 600; ++i) game.Frame();
    for (auto _ : state) game.Frame();
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_GameFrame)->Arg(1)->Arg(99)->Unit(benchmark::kMicrosecond);

// One physics step of a level in play, on its own.
void BM_GamePhysicsStep(benchmark::State& state) {
    HeadlessGame game(static_cast<int>(state.range(0)));
    for (int i = 0; i < 600; ++i) game.Frame();
    auto& physics = game.world.GetSystem<engine::PhysicsWorld>();
    for (auto _ : state) physics.FixedStep(game.world, 0.02f);
    state.counters["colliders"] = static_cast<double>(physics.colliderCount());
}
BENCHMARK(BM_GamePhysicsStep)->Arg(1)->Arg(99)->Unit(benchmark::kMicrosecond);

// Games started at firstLevel and played by the built-in player until `levels` levels are
// completed, loading the scene included; game frames are 1/60 s of real time each, so the rate
// says how many times faster than real time.
void PlayLevels(benchmark::State& state, int firstLevel, int levels) {
    long long frames = 0;
    for (auto _ : state) {
        HeadlessGame game(firstLevel);
        while (game.LevelsCompleted() < levels && frames < 100000000) {
            game.Frame();
            ++frames;
        }
    }
    state.counters["frames"] =
        benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kAvgIterations);
    state.counters["xRealTime"] =
        benchmark::Counter(static_cast<double>(frames) / 60.0, benchmark::Counter::kIsRate);
}

// A whole level, from loading the scene to its goal.
void BM_GameLevel(benchmark::State& state) {
    PlayLevels(state, static_cast<int>(state.range(0)), 1);
}
BENCHMARK(BM_GameLevel)->Arg(1)->Arg(99)->Unit(benchmark::kMillisecond);

// The first 30 levels in one game, as `rowfall --headless --autoplay --levels 30 --seed 1` plays
// them: the level changes, their saves and the ads between levels included, the program's own
// start-up not.
void BM_First30Levels(benchmark::State& state) {
    PlayLevels(state, 1, 30);
}
BENCHMARK(BM_First30Levels)->Unit(benchmark::kMillisecond);

}  // namespace

// The built-in player reading the screen while the world stands still, once it has begun to act
// on it: sliding the rows in play (0), pressing the win panel's button (1) and closing the
// interstitial ad that follows (2). It makes the same decisions frame after frame (a tap on a
// button that stands still, then the finger lifted).
void BM_PlayerThink(benchmark::State& state) {
    HeadlessGame game(1);
    const auto reached = [&](rowfall::AutoPlayer::Action action) {
        using A = rowfall::AutoPlayer::Action;
        const sdk::AdScreenPresenter* ad = sdk::AdHost::Of(game.world).DefaultPresenter();
        const bool adShown = ad && ad->Current();
        if (state.range(0) == 1) {
            const WinPanel* win = game.world.FindObjectOfType<WinPanel>();
            const engine::Animator* shown = win ? win->animator.Get() : nullptr;
            return action == A::Down && !adShown && shown && shown->GetBool("Shown");
        }
        if (state.range(0) == 2) return action == A::Down && adShown;
        return action == A::Move;
    };
    for (int i = 0;; ++i) {
        if (i == 20000) {
            state.SkipWithError("the screen was not reached");
            return;
        }
        if (reached(game.Frame().action) && i >= 600) break;
    }
    long long presses = 0;
    for (auto _ : state) {
        rowfall::AutoPlayer::Finger f = game.Think();
        presses += f.action == rowfall::AutoPlayer::Action::Down ? 1 : 0;
        benchmark::DoNotOptimize(f);
    }
    state.counters["presses_per_1k"] =
        1000.0 * static_cast<double>(presses) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_PlayerThink)->ArgName("screen")->Arg(0)->Arg(1)->Arg(2);
