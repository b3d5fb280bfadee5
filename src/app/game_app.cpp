#include "app/game_app.h"

#include <signal.h>
#include <stdlib.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <random>
#include <system_error>

#include "app/auto_player.h"
#include "app/bug_report.h"
#include "app/event_log.h"
#include "app/game_scene.h"
#include "app/liveness_watch.h"
#include "app/recording.h"
#include "app/run_recorder.h"
#include "app/run_recording.h"
#include "app/run_summary.h"
#include "app/screenshot_schedule.h"
#include "app/session.h"
#include "assembly/shaft_scene.h"
#include "engine/audio/audio_system.h"
#include "engine/headless/headless_backend.h"
#include "engine/input/input.h"
#include "engine/input/input_frame.h"
#include "engine/input/screen_capture.h"
#include "engine/platform/data_folder_lock.h"
#include "engine/platform/device.h"
#include "engine/platform/files.h"
#include "engine/platform/log.h"
#include "engine/platform/player_prefs.h"
#include "engine/platform/process_memory.h"
#include "engine/platform/save_tally.h"
#include "engine/render/render_system.h"
#include "engine/runtime/format.h"
#include "engine/runtime/shared_random.h"
#include "engine/sdl/sdl_backend.h"
#include "engine/sdl/sdl_message.h"
#include "extensions/collections/i_list_extensions.h"
#include "gameplay/gameplay_manager.h"
#include "interface/panels/pause_panel.h"
#include "services/tessel_unit.h"

#if defined(__EMSCRIPTEN__)
#include "platform/web/browser.h"
#endif

namespace rowfall {
namespace {

// A run's seed: the one given, else one drawn now when the run is recorded (a window always
// is, for its bug-report key), so that the recording can say it.
std::optional<std::uint32_t> RunSeed(const Options& options) {
    if (options.seed) return options.seed;
    if (options.record.empty() && options.headless) return std::nullopt;
    std::random_device device;
    return static_cast<std::uint32_t>(device());
}

// A data folder of the run's own, removed at its end: where a game nobody asked to play
// headless plays, so that it never writes into the player's saved progress.
class TemporaryFolder {
  public:
    TemporaryFolder() {
        std::error_code ec;
        std::string pattern = (std::filesystem::temp_directory_path(ec) / "rowfall-demo-XXXXXX");
        if (::mkdtemp(pattern.data())) path_ = pattern;
    }
    ~TemporaryFolder() {
        std::error_code ec;
        if (!path_.empty()) std::filesystem::remove_all(path_, ec);
    }
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;
    const std::string& path() const { return path_; }

  private:
    std::string path_;
};

// Takes the data folder for this copy of the game, before anything is read from it: a second
// copy on it would lose progress. False, having said why, when it cannot be had.
bool LockDataFolder(const Options& options, std::unique_ptr<engine::DataFolderLock>& lock) {
    std::string refusal;
    std::string warning;
    lock = engine::DataFolderLock::Acquire(engine::Device::DataDirectory(), &refusal, &warning);
    if (!warning.empty() && engine::Log::Threshold() <= engine::LogLevel::Warning)
        std::fprintf(stderr, "rowfall: %s\n", warning.c_str());
    if (lock) return true;
    std::fprintf(stderr, "rowfall: %s\n", refusal.c_str());
    if (!options.headless && HasDisplay()) {
        std::string text = refusal;
        text[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(text[0])));
        engine::ShowStartupMessage("Rowfall", text + ".");
    }
    return false;
}

// SIGTERM or SIGINT in a headless run: the frame ends, the run stops there as at its limit.
volatile sig_atomic_t stopSignal = 0;

void OnStopSignal(int signal) {
    stopSignal = signal;
}

void CatchStopSignals() {
    struct sigaction action {};
    action.sa_handler = OnStopSignal;
    sigemptyset(&action.sa_mask);
    // Writes under way go on to their end rather than fail with EINTR.
    action.sa_flags = SA_RESTART;
    ::sigaction(SIGTERM, &action, nullptr);
    ::sigaction(SIGINT, &action, nullptr);
}

// One run of the game, a frame at a time: the desktop loops over Frame(), a page gives it one
// call per display frame. It owns everything the run uses, the options, levels and the data
// folder's lock included, since in a page the caller's stack is gone once the browser drives
// the frames.
class GameRun {
  public:
    GameRun(const Options& options, const LevelSet& levels, std::string levelsFolder,
            std::optional<std::uint32_t> seed, std::unique_ptr<EventLog> events,
            std::unique_ptr<engine::DataFolderLock> lock)
        : options_(options),
          levels_(levels),
          levelsFolder_(std::move(levelsFolder)),
          seed_(seed),
          lock_(std::move(lock)),
          events_(std::move(events)),
          screenshots_(options_.screenshots) {}

    // Opens the window (or finds none), takes the data folder and loads the game; false, having
    // said why, when the run cannot start.
    bool Start() {
        session_ = std::make_unique<Session>(!options_.headless, options_.fixedStep, nullptr,
                                             options_.renderer);
        engine::World& world = session_->world;
        windowed_ = session_->Windowed();
        // A window was wanted and none could be had (no display, or one that cannot be
        // reached): the built-in player plays a demo, in a folder of its own unless one was
        // named, so that the player's progress is never played into by a run they cannot see.
        if (!options_.headless && !windowed_ && options_.dataDir.empty()) {
            demo_.emplace();
            if (demo_->path().empty()) {
                std::fprintf(stderr,
                             "rowfall: cannot make a folder for the demo; nothing played\n");
                return false;
            }
            engine::Device::SetDataDirectory(demo_->path());
            std::fprintf(stderr,
                         "rowfall: the built-in player plays a demo in a temporary folder; your "
                         "progress is left alone. To play, start rowfall on a desktop it can "
                         "reach (DISPLAY or WAYLAND_DISPLAY).\n");
        }
        if (!lock_ && !LockDataFolder(options_, lock_)) return false;
        // A window turns these signals into a close of its own; headless, they end the run here.
        if (!windowed_) CatchStopSignals();
        if (events_) events_->Attach(world);
        // Nobody can touch a game without a window: the built-in player plays it.
        autoplay_ = options_.autoplay || !windowed_;
        if (autoplay_) LeaveAdsToThePlayer();
        // Taken before the game reads its data folder: what the run starts from.
        if (seed_ && (!options_.record.empty() || windowed_)) {
            recording_ = std::make_unique<RunRecording>(levels_, levelsFolder_, *seed_);
            if (autoplay_) recording_->SetAutoplay(options_.autoplaySkill, options_.reckless);
            // A window's uneven frames go on the grid of quarter frames; --fixed-step's are even.
            recording_->Begin(world, windowed_, windowed_ && !options_.fixedStep);
        }
        // Nothing is ever drawn: particles and trails, which only drawing reads, stand still.
        if (!windowed_ && options_.screenshots.empty())
            world.GetSystem<engine::RenderSystem>().SetAnimatesEffects(false);
        session_->Load(levels_);
        if (autoplay_ && !options_.autoplay)
            engine::Log::Info("headless: the built-in player plays");
        // A headless run without either limit would never end: ten minutes of game by default.
        frameLimit_ = options_.frames.value_or(windowed_ || options_.levels ? -1 : 36000);
        // Made once the scene is loaded, as the desktop's run always made it.
        player_ = std::make_unique<AutoPlayer>(options_.autoplaySkill, options_.seed.value_or(1),
                                               options_.reckless);
        // The per-level lines: for runs nobody watches, unless only errors are wanted.
        const bool narrate = (!windowed_ || autoplay_) && options_.verbosity != Verbosity::Quiet;
        narrate_ = narrate;
        recorder_.onLevelEnd = [narrate](const LevelRecord& level) {
            if (!narrate) return;
            std::printf("%s\n", level.Line().c_str());
            std::fflush(stdout);
        };
        return true;
    }

    bool Windowed() const { return windowed_; }

    // One frame; false once the run is over (the window closed, a limit reached, a stall).
    bool Frame() {
        engine::World& world = session_->world;
        if (world.quitRequested() || (frameLimit_ >= 0 && frames_ >= frameLimit_) ||
            stopSignal != 0)
            return false;
        screenshots_.Request(world, frames_ + 1);
#if defined(__EMSCRIPTEN__)
        if (engine::web::TakePageHidden()) session_->SendToBackground();
#endif
        if (autoplay_) session_->Touch(player_->Think(world));
        world.Step();
        ++frames_;
        screenshots_.Report(world);
        const int completed = recorder_.Totals().levelsCompleted;
        recorder_.Observe(world);
        if (events_) events_->Observe(world);
        if (recording_) {
            recording_->Observe(world, recorder_.Totals().levelsCompleted != completed);
            const engine::Input& input = world.GetSystem<engine::Input>();
            if (windowed_ && input.GetKeyUp(engine::KeyCode::F9)) {
                std::string error;
                if (auto folder = WriteBugReport(world, *recording_, &error)) {
                    std::printf("bug report written to %s\n", folder->c_str());
                    std::fflush(stdout);
                } else {
                    std::fprintf(stderr, "rowfall: the bug report could not be written: %s\n",
                                 error.c_str());
                }
            }
        }
        // The built-in player never stops playing, so a ball held still in play is a fault of
        // the game; the run ends there and says where.
        if (autoplay_ && !liveness_.Observe(world, frames_)) {
            std::fprintf(stderr, "rowfall: play stalled (seed %s): %s\n",
                         seed_ ? std::to_string(*seed_).c_str() : "none",
                         liveness_.Report().c_str());
            return false;
        }
        // The level change has run and its progress is stored: the next run goes on from there.
        // The frame limit ends the run with its last frame, so that a page counts no call more.
        return !LevelsDone() && !(frameLimit_ >= 0 && frames_ >= frameLimit_);
    }

    // What a page shows its tests: where the game is.
    std::string Status() const {
        if (!session_) return finalStatus_;
        const engine::World& world = session_->world;
        return "\"level\":" + std::to_string(GameplayManager::currentLevel + 1) +
               ",\"points\":" + std::to_string(GameplayManager::points) +
               ",\"levelsCompleted\":" + std::to_string(recorder_.Totals().levelsCompleted) +
               ",\"deaths\":" + std::to_string(recorder_.Totals().deaths) +
               ",\"paused\":" + (PauseShown() && world.time().timeScale() == 0 ? "true" : "false") +
               ",\"timeScale\":" + std::to_string(world.time().timeScale());
    }

    // The summary, after the world's shutdown (its last saves); the exit code.
    int Finish() {
#if defined(__EMSCRIPTEN__)
        // Only the page asks for the status once the run is over (a search of the whole scene).
        finalStatus_ = Status();
#endif
        engine::World& world = session_->world;
        screenshots_.ReportMissed(frames_);
        if (events_ && !events_->Close())
            std::fprintf(stderr, "rowfall: the event log %s could not be written in full\n",
                         events_->path().c_str());
        if (narrate_ && !LevelsDone() && recorder_.Current().frames > 0)
            std::printf("%s\n", recorder_.Current().Line().c_str());

        const nlohmann::json summary = RunSummary(frames_, world, recorder_);
        if (recording_) recording_->End(world);
        session_.reset();  // the world shuts down: its saves are written
        int status = liveness_.Stalled() || screenshots_.Failed() ? 1 : 0;
        if (recording_ && !options_.record.empty()) {
            std::string error;
            if (!SaveRecording(recording_->Finish(summary), options_.record, &error)) {
                std::fprintf(stderr, "rowfall: the recording %s could not be written: %s\n",
                             options_.record.c_str(), error.c_str());
                status = 1;
            }
        }
        const bool quiet = options_.verbosity == Verbosity::Quiet;
        if (options_.json) {
            std::printf("%s\n", summary.dump().c_str());
            if (!quiet) PrintRunFigures(!windowed_);
        } else if (!windowed_ && !quiet) {
            std::printf(
                "played %lld frames: %d levels completed, %d deaths, %d continues, %d retries, "
                "%d points, now on level %d\n",
                static_cast<long long>(frames_), summary["levelsCompleted"].get<int>(),
                summary["deaths"].get<int>(), summary["continues"].get<int>(),
                summary["retries"].get<int>(), summary["points"].get<int>(),
                summary["level"].get<int>());
        }
        std::fflush(stdout);
        return status;
    }

  private:
    bool PauseShown() const {
        for (PausePanel* panel : session_->world.FindObjectsOfType<PausePanel>()) {
            const engine::Animator* animator = panel->animator.Get();
            if (animator && animator->GetBool("Shown")) return true;
        }
        return false;
    }

    bool LevelsDone() const {
        return options_.levels && recorder_.Totals().levelsCompleted >= *options_.levels;
    }

    Options options_;
    LevelSet levels_;
    std::string levelsFolder_;
    std::optional<std::uint32_t> seed_;
    // Declared before the session, so that they go only after the world's last saves.
    std::unique_ptr<engine::DataFolderLock> lock_;
    std::unique_ptr<EventLog> events_;
    std::optional<TemporaryFolder> demo_;
    std::unique_ptr<Session> session_;
    std::unique_ptr<RunRecording> recording_;
    std::unique_ptr<AutoPlayer> player_;
    ScreenshotSchedule screenshots_;
    RunRecorder recorder_;
    LivenessWatch liveness_;
    bool windowed_ = false;
    bool autoplay_ = false;
    bool narrate_ = false;
    std::int64_t frameLimit_ = -1;
    std::int64_t frames_ = 0;
    std::string finalStatus_;
};

// The run itself, from the world's start to its shutdown; 1 when play stalled, a screenshot
// asked for was not written, the event log could not be opened, the recording not written or
// the data folder not had. lock holds the data folder already, or is empty when the folder is
// taken here, once it is known whether the run plays a demo in a folder of its own (and so
// leaves the player's alone). In a page the browser drives the frames and this never returns.
int Play(const Options& options, const LevelSet& levels, const std::string& levelsFolder,
         std::optional<std::uint32_t> seed, std::unique_ptr<engine::DataFolderLock> lock) {
    std::unique_ptr<EventLog> events;
    if (!options.events.empty()) {
        std::string error;
        events = EventLog::Open(options.events, &error);
        if (!events) {
            std::fprintf(stderr, "rowfall: %s\n", error.c_str());
            return 1;
        }
    }
    auto run = std::make_shared<GameRun>(options, levels, levelsFolder, seed, std::move(events),
                                         std::move(lock));
    if (!run->Start()) return 1;
#if defined(__EMSCRIPTEN__)
    if (run->Windowed()) {
        engine::web::RunInBrowser({[run] { return run->Frame(); }, [run] { run->Finish(); },
                                   [run] { return run->Status(); }});
    }
#endif
    while (run->Frame()) {
    }
    return run->Finish();
}

}  // namespace

int RunGame(const Options& options, const LevelSet& levels, const std::string& levelsFolder) {
    if (!options.dataDir.empty()) engine::Device::SetDataDirectory(options.dataDir);
    // Before anything is read from the folder: a second copy on it would lose progress. A run
    // that wants a window on the player's own folder takes it once the window is there: without
    // one it plays a demo elsewhere and leaves that folder untouched.
    std::unique_ptr<engine::DataFolderLock> lock;
    const bool mayPlayDemo = !options.headless && options.dataDir.empty();
    if (!mayPlayDemo && !LockDataFolder(options, lock)) return 1;
    const std::optional<std::uint32_t> seed = RunSeed(options);
    if (seed) SeedRun(*seed);

    int exitCode = Play(options, levels, levelsFolder, seed, std::move(lock));
    // The world has shut down and made its last saves; they reach the disk before the run ends.
    engine::File::FinishBackgroundFlushes();
    if (stopSignal == 0 && engine::SaveTally::AllFailed()) {
        std::fprintf(stderr, "rowfall: no save of this run succeeded (%d failed); the last: %s\n",
                     engine::SaveTally::FailedCount(), engine::SaveTally::LastFailure().c_str());
        if (exitCode == 0) exitCode = 1;
    }
    if (stopSignal != 0) return 128 + stopSignal;
    return exitCode;
}

int ValidateLevels(const Options& options, const LevelSet& levels) {
    // A fresh data folder: every level from the first, no stored progress, nothing left behind.
    std::error_code ec;
    std::string pattern = (std::filesystem::temp_directory_path(ec) / "rowfall-validate-XXXXXX");
    if (!::mkdtemp(pattern.data())) {
        std::fprintf(stderr, "rowfall: cannot make a data folder for the validation\n");
        return 1;
    }
    const std::string folder = pattern;
    engine::Device::SetDataDirectory(folder);
    if (options.seed) SeedRun(*options.seed);
    LeaveAdsToThePlayer();

    constexpr std::int64_t kFramesPerLevel = 30000;  // about eight minutes of play
    constexpr int kAttemptsPerLevel = 4;             // the first try and three retries
    const int count = static_cast<int>(levels.levelDefinitions.size());
    std::vector<std::string> failures;
    {
        Session session(false, false);
        session.Load(levels);
        AutoPlayer player(options.autoplaySkill, options.seed.value_or(1));
        RunRecorder recorder;
        int finished = 0;  // levels played, finished or not
        recorder.onLevelEnd = [&](const LevelRecord&) { ++finished; };
        while (finished < count) {
            session.Touch(player.Think(session.world));
            session.world.Step();
            recorder.Observe(session.world);
            const LevelRecord& now = recorder.Current();
            if (now.frames > kFramesPerLevel || now.retries >= kAttemptsPerLevel) {
                const LevelDefinition& level =
                    levels.levelDefinitions[static_cast<std::size_t>(now.index)];
                failures.push_back(
                    engine::Format("level {0} ({1}): not finished in {2} attempts and {3} frames",
                                   now.index + 1, level.name, now.retries + 1, now.frames));
                // Skip it the way a stored level is picked up: store the next one and reload.
                ++finished;
                // The game starts only at a level reached, so the skipped-to one counts as reached.
                const int next = (now.index + 1) % count;
                engine::PlayerPrefs::SetInt("currentLevel", next);
                engine::PlayerPrefs::SetInt(
                    "maximumLevel", std::max(next, engine::PlayerPrefs::GetInt("maximumLevel", 0)));
                session.world.LoadScene(assembly::kGameScene);
                session.world.Step();
                recorder.Observe(session.world);
            }
        }
    }
    std::filesystem::remove_all(folder, ec);
    // One line a failing level, then one summary line (left out when only errors are wanted).
    for (const std::string& f : failures) std::printf("%s\n", f.c_str());
    const bool summary = options.verbosity != Verbosity::Quiet;
    if (failures.empty()) {
        if (summary) std::printf("%d levels valid: every level was played to its end\n", count);
        return 0;
    }
    if (summary) std::printf("%zu of %d levels not finished\n", failures.size(), count);
    return 1;
}

}  // namespace rowfall
