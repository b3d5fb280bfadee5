// Pictures of the game's screens for looking at the look: the logo, play, a smash, a death with
// the retry panel, the win panel, pause, settings, the game-services screens, in a window (SDL,
// under a display) or headless (the software rasteriser), at any window size.
//
//   rowfall_gallery [--window [--renderer auto|gpu|software]] [--size WxH] OUTDIR [SCENE...]
//   rowfall_gallery [--window [--renderer R]] [--size WxH] --measure SECONDS SCENE[:MOMENT]
//                                  instead of the picture of that moment (the scene's first when
//                                  none is named), the process's CPU time over SECONDS of frames
//                                  from there on, paced as the game paces them, as one JSON line
//   rowfall_gallery --sheet OUT.png HEIGHT PICTURE...   the pictures side by side, each scaled
//                                                       to HEIGHT pixels high
//
// Each scene runs in a process of its own state (a fresh data folder, seed 7) and writes
// OUTDIR/<scene>-<moment>.png. Scenes: logo, start, play, smash, death, win, pause, settings,
// games (all when none is named).
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/assets.h"
#include "app/auto_player.h"
#include "assembly/shaft_scene.h"
#include "engine/headless/headless_backend.h"
#include "engine/input/input_frame.h"
#include "engine/input/screen_capture.h"
#include "engine/platform/device.h"
#include "engine/platform/player_prefs.h"
#include "engine/render/pixel_buffer.h"
#include "engine/render/png_writer.h"
#include "engine/runtime/shared_random.h"
#include "engine/sdl/sdl_backend.h"
#include "engine/ui/button.h"
#include "extensions/collections/i_list_extensions.h"
#include "gameplay/gameplay_manager.h"
#include "gameplay/level_loader.h"
#include "gameplay/player.h"
#include "interface/panels/win_panel.h"
#include "sdk/game_services/social_platform.h"
#include "services/tessel_unit.h"
#include "support/png_reader.h"

namespace {

struct Args {
    bool window = false;
    engine::RendererChoice renderer = engine::RendererChoice::Auto;
    double measureSeconds = 0;
    std::string measureMoment;
    int width = 540, height = 960;
    std::filesystem::path out;
    std::vector<std::string> scenes;
};

class Gallery {
  public:
    Gallery(const Args& args, std::string scene) : args_(args), scene_(std::move(scene)) {}

    int Run() {
        std::string folder = (std::filesystem::temp_directory_path() / "rowfall-gallery-XXXXXX");
        if (!::mkdtemp(folder.data())) return 1;
        engine::Device::SetDataDirectory(folder);
        engine::Random::InitState(7);
        Extensions::IListExtensions::SetSeed(7);
        ::setenv("ROWFALL_ADMOB_VIEWER", "none", 0);
        ::setenv("ROWFALL_ZEPHRA_VIEWER", "none", 0);
        if (args_.window) {
            engine::SdlBackend::Settings s;
            s.width = args_.width;
            s.height = args_.height;
            s.fixedFrameSeconds = 1.0 / 60.0;
            s.renderer = args_.renderer;
            std::string error;
            window_ = engine::SdlBackend::Create(s, &error);
            if (!window_) {
                std::fprintf(stderr, "gallery: %s\n", error.c_str());
                return 1;
            }
            window_->Attach(world_);
        } else {
            engine::Device::SetHeadless(true);
            headless_ = std::make_unique<engine::HeadlessBackend>(engine::HeadlessBackend::Settings{
                1.0 / 60.0, args_.width, args_.height, 0,
                args_.width > args_.height ? engine::ScreenOrientation::LandscapeLeft
                                           : engine::ScreenOrientation::Portrait,
                false});
            headless_->Attach(world_);
        }
        TesselEntity::TesselUnit::UseWorld(world_);
        LevelSet levels = LevelLoader::LoadLevelSet(rowfall::AssetsFolder("") / "levels");
        assembly::RegisterShaftScene(world_, levels);
        world_.LoadSceneNow(assembly::kGameScene);
        const bool ok = Play();
        if (window_) window_->Detach(world_);
        world_.Shutdown();
        std::filesystem::remove_all(folder);
        return ok ? 0 : 1;
    }

  private:
    void Touch(const rowfall::AutoPlayer::Finger& f) {
        using A = rowfall::AutoPlayer::Action;
        if (f.action == A::None) return;
        if (window_) {
            using W = engine::SdlBackend::FingerAction;
            window_->PushFinger(f.action == A::Down ? W::Down
                                : f.action == A::Up ? W::Up
                                                    : W::Move,
                                f.position);
        } else {
            engine::InputFrame frame;
            frame.fingers.push_back({0, f.position, f.action == A::Up, false});
            headless_->Queue(std::move(frame));
        }
    }
    // One frame; the built-in player plays it when `play` is set.
    void Frame(bool play) {
        if (play) Touch(player_->Think(world_));
        world_.Step();
        ++frame_;
    }
    void Frames(int n, bool play = true) {
        for (int i = 0; i < n; ++i) Frame(play);
    }
    bool Until(const std::function<bool()>& done, int maxFrames, bool play = true) {
        for (int i = 0; i < maxFrames; ++i) {
            Frame(play);
            if (done()) return true;
        }
        std::fprintf(stderr, "gallery: %s: waited %d frames in vain\n", scene_.c_str(), maxFrames);
        return false;
    }
    static double CpuSeconds() {
        rusage u{};
        ::getrusage(RUSAGE_SELF, &u);
        return static_cast<double>(u.ru_utime.tv_sec + u.ru_stime.tv_sec) +
               static_cast<double>(u.ru_utime.tv_usec + u.ru_stime.tv_usec) * 1e-6;
    }
    static double WallSeconds() {
        return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch())
            .count();
    }
    // The frames of the coming seconds as the game would run them from here, without input.
    void Measure(const std::string& moment) {
        const double cpu0 = CpuSeconds(), wall0 = WallSeconds();
        long frames = 0;
        while (WallSeconds() - wall0 < args_.measureSeconds) {
            Frame(scene_ == "play");
            ++frames;
        }
        const double cpu = CpuSeconds() - cpu0, wall = WallSeconds() - wall0;
        std::printf(
            "{\"scene\":\"%s\",\"moment\":\"%s\",\"frames\":%ld,\"seconds\":%.3f,"
            "\"cpuShare\":%.4f,\"cpuMsPerFrame\":%.3f}\n",
            scene_.c_str(), moment.c_str(), frames, wall, cpu / wall,
            1000.0 * cpu / static_cast<double>(std::max(1L, frames)));
        std::fflush(stdout);
        measured_ = true;
    }
    void Shot(const std::string& moment) {
        if (args_.measureSeconds > 0) {
            if (!measured_ && (args_.measureMoment.empty() || args_.measureMoment == moment))
                Measure(moment);
            return;
        }
        const std::string path = (args_.out / (scene_ + "-" + moment + ".png")).string();
        engine::ScreenCapture::CaptureScreenshot(world_, path);
        Frame(false);
    }
    bool Press(const std::string& name) {
        engine::GameObject* go = world_.Find(name);
        auto* button = go ? go->GetComponent<engine::Button>() : nullptr;
        if (!button || !button->Click()) {
            std::fprintf(stderr, "gallery: %s: cannot press %s\n", scene_.c_str(), name.c_str());
            return false;
        }
        return true;
    }
    Player& Ball() { return *world_.FindObjectOfType<Player>(true); }
    // Past the logo and the countdown, on the first row.
    // The built-in player plays from the tap on unless `watch` (the start buttons stay).
    void Start(bool watch) {
        Frames(40, false);
        Press("LogoGroup");
        Frames(170, !watch);
    }

    bool Play() {
        player_ = std::make_unique<rowfall::AutoPlayer>(1.0f, 7, scene_ == "death");
        if (scene_ == "logo") {
            Frames(6, false);
            Shot("in");
            Frames(40, false);
            Shot("shown");
            Frames(90, false);
            Shot("later");
            return true;
        }
        if (scene_ == "start") {
            Frames(40, false);
            Press("LogoGroup");
            for (int i = 0; i < 6; ++i) {
                Frames(5, false);
                Shot("tap+" + std::to_string(5 * (i + 1)));
            }
            Frames(60, false);
            Shot("countdown");
            Frames(100, false);
            Shot("ready");
            // The start buttons, once the swipe hint is put away; then one held down.
            if (!Press("OkButton")) return false;
            Frames(50, false);
            Shot("buttons");
            auto* settings = world_.Find("SettingsButton")->GetComponent<engine::Button>();
            settings->SetPressed(true);
            Frames(1, false);
            Shot("pressed");
            settings->SetPressed(false);
            return true;
        }
        Start(scene_ == "settings" || scene_ == "games");
        if (scene_ == "play") {
            Frames(40);
            Shot("a");
            Frames(80);
            Shot("b");
            return true;
        }
        if (scene_ == "pause") {
            Frames(200);
            if (!Press("PauseButton")) return false;
            Frames(40, false);
            Shot("shown");
            return true;
        }
        if (scene_ == "settings") {
            if (!Press("SettingsButton")) return false;
            Frames(40, false);
            Shot("shown");
            return true;
        }
        if (scene_ == "games") {
            if (!Press("GameServicesButton")) return false;
            Frames(60, false);
            Shot("signin");
            // A player some way in: one achievement unlocked, one under way, a score on the board.
            namespace gs = sdk::game_services;
            gs::Social::ReportProgress("rowfallach000001", 100, nullptr);
            gs::Social::ReportProgress("rowfallach000002", 40, nullptr);
            gs::Social::ReportScore(38200, "rowfalllbd000001", nullptr);
            if (!Press("SettingsButton")) return false;
            Frames(40, false);
            if (!Press("AchievementsButton")) return false;
            Frames(10, false);
            Shot("achievements");
            Press("GameServicesScreen/Panel/Close");
            if (!Press("LeaderboardsButton")) return false;
            Frames(10, false);
            Shot("leaderboards");
            return true;
        }
        if (scene_ == "smash") {
            bool hit = false;
            Ball().OnHitHard.Add([&hit] { hit = true; }, this);
            if (!Until([&] { return hit; }, 20000)) return false;
            Frames(2);
            Shot("hit");
            Frames(10);
            Shot("after");
            return true;
        }
        if (scene_ == "death") {
            bool dead = false;
            Ball().OnDeath.Add([&dead] { dead = true; }, this);
            if (!Until([&] { return dead; }, 6000)) return false;
            Frames(3, false);
            Shot("flash");
            Frames(40, false);
            Shot("retry");
            Frames(150, false);
            Shot("expired");
            return true;
        }
        if (scene_ == "win") {
            bool won = false;
            Ball().OnWin.Add([&won] { won = true; }, this);
            if (!Until([&] { return won; }, 20000)) return false;
            Frames(20, false);
            Shot("confetti");
            Frames(40, false);
            Shot("panel");
            Frames(80, false);
            Shot("late");
            return true;
        }
        std::fprintf(stderr, "gallery: no scene '%s'\n", scene_.c_str());
        return false;
    }

    const Args& args_;
    std::string scene_;
    engine::World world_;
    std::unique_ptr<engine::SdlBackend> window_;
    std::unique_ptr<engine::HeadlessBackend> headless_;
    std::unique_ptr<rowfall::AutoPlayer> player_;
    long frame_ = 0;
    bool measured_ = false;
};

}  // namespace

// Pictures side by side, scaled by a box filter to one height, on a grey ground.
int Sheet(const std::string& out, int height, const std::vector<std::string>& paths) {
    std::vector<testpng::Image> images;
    int width = 8;
    for (const std::string& p : paths) {
        images.push_back(testpng::Load(p));
        width += images.back().width * height / images.back().height + 8;
    }
    engine::PixelBuffer sheet(width, height + 16, {0.3f, 0.3f, 0.3f, 1});
    int x0 = 8;
    for (const testpng::Image& img : images) {
        const int w = img.width * height / img.height;
        const float k = static_cast<float>(img.height) / static_cast<float>(height);
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < w; ++x) {
                float sum[3] = {0, 0, 0};
                int n = 0;
                for (int sy = static_cast<int>(y * k); sy < static_cast<int>((y + 1) * k); ++sy) {
                    for (int sx = static_cast<int>(x * k); sx < static_cast<int>((x + 1) * k);
                         ++sx) {
                        const std::uint8_t* p =
                            img.At(std::min(sx, img.width - 1), std::min(sy, img.height - 1));
                        for (int c = 0; c < 3; ++c) sum[c] += p[c];
                        ++n;
                    }
                }
                n = std::max(n, 1);
                sheet.Set(
                    x0 + x, 8 + y,
                    {static_cast<std::uint8_t>(sum[0] / n), static_cast<std::uint8_t>(sum[1] / n),
                     static_cast<std::uint8_t>(sum[2] / n), 255});
            }
        }
        x0 += w + 8;
    }
    std::string error;
    if (!engine::SavePng(sheet, out, &error)) {
        std::fprintf(stderr, "gallery: %s\n", error.c_str());
        return 1;
    }
    return 0;
}

int main(int argc, char** argv) {
    if (argc > 4 && std::string(argv[1]) == "--sheet")
        return Sheet(argv[2], std::atoi(argv[3]), std::vector<std::string>(argv + 4, argv + argc));
    Args args;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--window") {
            args.window = true;
        } else if (a == "--renderer" && i + 1 < argc) {
            const auto choice = engine::ParseRendererChoice(argv[++i]);
            if (!choice) {
                std::fprintf(stderr, "gallery: --renderer needs auto, gpu or software\n");
                return 2;
            }
            args.renderer = *choice;
        } else if (a == "--size" && i + 1 < argc) {
            if (std::sscanf(argv[++i], "%dx%d", &args.width, &args.height) != 2) return 2;
        } else if (a == "--measure" && i + 2 < argc) {
            args.measureSeconds = std::atof(argv[++i]);
            std::string scene = argv[++i];
            if (const auto colon = scene.find(':'); colon != std::string::npos) {
                args.measureMoment = scene.substr(colon + 1);
                scene.resize(colon);
            }
            args.scenes = {scene};
            args.out = std::filesystem::temp_directory_path();
        } else if (args.out.empty()) {
            args.out = a;
        } else {
            args.scenes.push_back(a);
        }
    }
    if (args.out.empty()) {
        std::fprintf(stderr, "usage: rowfall_gallery [--window] [--size WxH] OUTDIR [SCENE...]\n");
        return 2;
    }
    std::filesystem::create_directories(args.out);
    if (args.scenes.empty())
        args.scenes = {"logo", "start", "play",     "smash", "death",
                       "win",  "pause", "settings", "games"};
    int failures = 0;
    // One scene a process: the game's process-wide state starts afresh each time.
    for (const std::string& s : args.scenes) {
        std::fflush(nullptr);
        const pid_t pid = ::fork();
        if (pid == 0) std::_Exit(Gallery(args, s).Run());
        int status = 0;
        ::waitpid(pid, &status, 0);
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) ++failures;
    }
    return failures ? 1 : 0;
}
