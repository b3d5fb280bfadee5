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
#include "engine/runtime/format.h"
#include "engine/runtime/shared_random.h"
#include "engine/sdl/sdl_backend.h"
#include "engine/sdl/sdl_message.h"
#include "extensions/collections/i_list_extensions.h"
#include "gameplay/gameplay_manager.h"
#include "services/tessel_unit.h"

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

// The run itself, from the world's start to its shutdown; 1 when play stalled, a screenshot
// asked for was not written, the event log could not be opened, the recording not written or
// the data folder not had. lock holds the data folder already, or is empty when the folder is
// taken here, once it is known whether the run plays a demo in a folder of its own (and so
// leaves the player's alone).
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

    // Made before the session, so that it goes only after the world's last saves.
    std::optional<TemporaryFolder> demo;
    auto session = std::make_unique<Session>(!options.headless, options.fixedStep);
    engine::World& world = session->world;
    const bool windowed = session->Windowed();
    // A window was wanted and none could be had (no display, or one that cannot be reached):
    // the built-in player plays a demo, in a folder of its own unless one was named, so that the
    // player's progress is never played into by a run they cannot see.
    if (!options.headless && !windowed && options.dataDir.empty()) {
        demo.emplace();
        if (demo->path().empty()) {
            std::fprintf(stderr, "rowfall: cannot make a folder for the demo; nothing played\n");
            return 1;
        }
        engine::Device::SetDataDirectory(demo->path());
        std::fprintf(stderr,
                     "rowfall: the built-in player plays a demo in a temporary folder; your "
                     "progress is left alone. To play, start rowfall on a desktop it can reach "
                     "(DISPLAY or WAYLAND_DISPLAY).\n");
    }
    if (!lock && !LockDataFolder(options, lock)) return 1;
    // A window turns these signals into a close of its own; headless, they end the run here.
    if (!windowed) CatchStopSignals();
    if (events) events->Attach(world);
    // Nobody can touch a game without a window: the built-in player plays it.
    const bool autoplay = options.autoplay || !windowed;
    if (autoplay) LeaveAdsToThePlayer();
    // Taken before the game reads its data folder: what the run starts from.
    std::unique_ptr<RunRecording> recording;
    if (seed && (!options.record.empty() || windowed)) {
        recording = std::make_unique<RunRecording>(levels, levelsFolder, *seed);
        if (autoplay) recording->SetAutoplay(options.autoplaySkill, options.reckless);
        // A window's uneven frames go on the grid of quarter frames; --fixed-step's are even.
        recording->Begin(world, windowed, windowed && !options.fixedStep);
    }
    session->Load(levels);
    if (autoplay && !options.autoplay) engine::Log::Info("headless: the built-in player plays");

    // A headless run without either limit would never end: ten minutes of game by default.
    const std::int64_t frameLimit =
        options.frames.value_or(windowed || options.levels ? -1 : 36000);
    // The per-level lines: for runs nobody watches, unless only errors are wanted.
    const bool narrate = (!windowed || autoplay) && options.verbosity != Verbosity::Quiet;
    AutoPlayer player(options.autoplaySkill, options.seed.value_or(1), options.reckless);
    ScreenshotSchedule screenshots(options.screenshots);
    RunRecorder recorder;
    recorder.onLevelEnd = [narrate](const LevelRecord& level) {
        if (!narrate) return;
        std::printf("%s\n", level.Line().c_str());
        std::fflush(stdout);
    };
    const engine::Input& input = world.GetSystem<engine::Input>();
    // The built-in player never stops playing, so a ball held still in play is a fault of the
    // game; the run ends there and says where.
    LivenessWatch liveness;
    std::int64_t frames = 0;
    while (!world.quitRequested() && (frameLimit < 0 || frames < frameLimit) && stopSignal == 0) {
        screenshots.Request(world, frames + 1);
        if (autoplay) session->Touch(player.Think(world));
        world.Step();
        ++frames;
        screenshots.Report(world);
        const int completed = recorder.Totals().levelsCompleted;
        recorder.Observe(world);
        if (events) events->Observe(world);
        if (recording) {
            recording->Observe(world, recorder.Totals().levelsCompleted != completed);
            if (windowed && input.GetKeyUp(engine::KeyCode::F9)) {
                std::string error;
                if (auto folder = WriteBugReport(world, *recording, &error)) {
                    std::printf("bug report written to %s\n", folder->c_str());
                    std::fflush(stdout);
                } else {
                    std::fprintf(stderr, "rowfall: the bug report could not be written: %s\n",
                                 error.c_str());
                }
            }
        }
        if (autoplay && !liveness.Observe(world, frames)) {
            std::fprintf(stderr, "rowfall: play stalled (seed %s): %s\n",
                         seed ? std::to_string(*seed).c_str() : "none", liveness.Report().c_str());
            break;
        }
        // The level change has run and its progress is stored: the next run goes on from there.
        if (options.levels && recorder.Totals().levelsCompleted >= *options.levels) break;
    }
    screenshots.ReportMissed(frames);
    if (events && !events->Close())
        std::fprintf(stderr, "rowfall: the event log %s could not be written in full\n",
                     events->path().c_str());
    const bool stoppedMidLevel =
        !(options.levels && recorder.Totals().levelsCompleted >= *options.levels);
    if (narrate && stoppedMidLevel && recorder.Current().frames > 0)
        std::printf("%s\n", recorder.Current().Line().c_str());

    const nlohmann::json summary = RunSummary(frames, world, recorder);
    if (recording) recording->End(world);
    session.reset();  // the world shuts down: its saves are written
    int status = liveness.Stalled() || screenshots.Failed() ? 1 : 0;
    if (recording && !options.record.empty()) {
        std::string error;
        if (!SaveRecording(recording->Finish(summary), options.record, &error)) {
            std::fprintf(stderr, "rowfall: the recording %s could not be written: %s\n",
                         options.record.c_str(), error.c_str());
            status = 1;
        }
    }
    if (options.json) {
        std::printf("%s\n", summary.dump().c_str());
        if (options.verbosity != Verbosity::Quiet) PrintRunFigures(!windowed);
    } else if (!windowed && options.verbosity != Verbosity::Quiet) {
        std::printf(
            "played %lld frames: %d levels completed, %d deaths, %d continues, %d retries, "
            "%d points, now on level %d\n",
            static_cast<long long>(frames), summary["levelsCompleted"].get<int>(),
            summary["deaths"].get<int>(), summary["continues"].get<int>(),
            summary["retries"].get<int>(), summary["points"].get<int>(),
            summary["level"].get<int>());
    }
    return status;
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
