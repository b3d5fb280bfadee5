#include "app/game_app.h"

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <nlohmann/json.hpp>

#include "app/auto_player.h"
#include "engine/headless/headless_backend.h"
#include "engine/input/input_frame.h"
#include "engine/platform/device.h"
#include "engine/platform/log.h"
#include "engine/platform/player_prefs.h"
#include "engine/runtime/shared_random.h"
#include "engine/sdl/sdl_backend.h"
#include "extensions/collections/i_list_extensions.h"
#include "scene/shaft_play.h"
#include "scene/shaft_scene.h"
#include "services/tessel_unit.h"

namespace rowfall {
namespace {

bool HasDisplay() {
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    if (driver && *driver) return true;
    const char* x = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    return (x && *x) || (wayland && *wayland);
}

// Reports what happens in a headless run: one line per level completed and per death.
class Narrator {
  public:
    explicit Narrator(bool quiet) : quiet_(quiet) {}
    void Observe(const scene::ShaftPlay& play) {
        const scene::PlayStats& s = play.stats;
        if (quiet_) return;
        if (s.deaths > deaths_) {
            std::printf("death on level %d\n", play.currentLevel + 1);
        }
        if (s.levelsCompleted > completed_) {
            std::printf("level %d complete (%d bounces, %d boosts, %d rows smashed so far)\n",
                        level_ + 1, s.bounces, s.boosts, s.hardHits);
        }
        deaths_ = s.deaths;
        completed_ = s.levelsCompleted;
        level_ = play.currentLevel;
        std::fflush(stdout);
    }

  private:
    bool quiet_;
    int deaths_ = 0, completed_ = 0, level_ = 0;
};

}  // namespace

int RunGame(const Options& options, const LevelSet& levels) {
    if (!options.dataDir.empty()) engine::Device::SetDataDirectory(options.dataDir);
    if (options.seed) {
        engine::Random::InitState(*options.seed);
        Extensions::IListExtensions::SetSeed(static_cast<int>(*options.seed));
    }

    engine::World world;
    std::unique_ptr<engine::SdlBackend> window;
    std::unique_ptr<engine::HeadlessBackend> headless;
    if (!options.headless) {
        if (HasDisplay()) {
            std::string error;
            window = engine::SdlBackend::Create({}, &error);
            if (!window) std::fprintf(stderr, "rowfall: %s; running headless\n", error.c_str());
        } else {
            std::fprintf(stderr, "rowfall: no display found; running headless\n");
        }
    }
    if (window) {
        window->Attach(world);
    } else {
        engine::Device::SetHeadless(true);
        headless = std::make_unique<engine::HeadlessBackend>(engine::HeadlessBackend::Settings{
            1.0 / 60.0, 720, 1280, 0, engine::ScreenOrientation::Portrait, false});
        headless->Attach(world);
    }

    // The service framework's accessors find their unit in this world, even before it exists.
    TesselEntity::TesselUnit::UseWorld(world);
    scene::RegisterShaftScene(world, levels);
    world.LoadSceneNow(scene::kGameScene);

    // A headless run without limits would never end: play ten minutes of game by default.
    std::int64_t frameLimit = options.frames.value_or(window ? -1 : 36000);
    // Nobody can touch a game without a window: the built-in player plays it.
    const bool autoplay = options.autoplay || !window;
    if (autoplay && !options.autoplay && !options.json)
        std::printf("headless: the built-in player plays\n");
    AutoPlayer autoPlayer;
    Narrator narrator(options.json || window != nullptr);
    std::int64_t frames = 0;
    engine::Handle<scene::ShaftPlay> play(world.FindObjectOfType<scene::ShaftPlay>());
    while (!world.quitRequested() && (frameLimit < 0 || frames < frameLimit)) {
        if (autoplay) {
            AutoPlayer::Finger f = autoPlayer.Think(world);
            if (f.action != AutoPlayer::Action::None) {
                if (window) {
                    using A = engine::SdlBackend::FingerAction;
                    window->PushFinger(f.action == AutoPlayer::Action::Down ? A::Down
                                       : f.action == AutoPlayer::Action::Up ? A::Up
                                                                            : A::Move,
                                       f.position);
                } else {
                    engine::InputFrame frame;
                    frame.fingers.push_back(
                        {0, f.position, f.action == AutoPlayer::Action::Up, false});
                    headless->Queue(frame);
                }
            }
        }
        world.Step();
        ++frames;
        if (!play) play = world.FindObjectOfType<scene::ShaftPlay>();  // after a scene load
        if (!play) break;
        narrator.Observe(*play);
        if (options.levels && play->stats.levelsCompleted >= *options.levels) break;
    }

    scene::PlayStats stats = play ? play->stats : scene::PlayStats{};
    int level = play ? play->currentLevel + 1 : 0;
    double gameSeconds = world.time().time();
    if (window) window->Detach(world);
    world.Shutdown();

    if (options.json) {
        nlohmann::json summary = {
            {"frames", frames},
            {"gameSeconds", gameSeconds},
            {"levelsCompleted", stats.levelsCompleted},
            {"level", level},
            {"deaths", stats.deaths},
            {"bounces", stats.bounces},
            {"colorBounces", stats.colorBounces},
            {"boosts", stats.boosts},
            {"rowsSmashed", stats.hardHits},
            {"headless", window == nullptr},
        };
        std::printf("%s\n", summary.dump().c_str());
    } else if (!window) {
        std::printf("played %lld frames: %d levels completed, %d deaths, now on level %d\n",
                    static_cast<long long>(frames), stats.levelsCompleted, stats.deaths, level);
    }
    return 0;
}

}  // namespace rowfall
