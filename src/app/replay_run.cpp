// --replay: a recorded run played again from its recording, headless as fast as it runs or in a
// window to watch (1x, 2x or 4x, pause, a frame at a time), and compared with what the recording
// says the run did.
#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>

#include "app/event_log.h"
#include "app/game_app.h"
#include "app/game_scene.h"
#include "app/recording.h"
#include "app/replay_overlay.h"
#include "app/run_recorder.h"
#include "app/run_recording.h"
#include "app/run_summary.h"
#include "app/screenshot_schedule.h"
#include "app/session.h"
#include "engine/input/frame_player.h"
#include "engine/platform/data_folder_lock.h"
#include "engine/platform/device.h"
#include "engine/platform/files.h"

extern char** environ;

namespace rowfall {
namespace {

// The data folder a replay plays in: the recording's start, in a folder of its own unless one
// was named. A named one must not hold any of the files play reads: they would not be the
// recording's, and a replay never overwrites a player's data.
class ReplayFolder {
  public:
    bool Prepare(const Options& options, const Recording& recording, std::string* error) {
        std::error_code ec;
        if (!options.dataDir.empty()) {
            path_ = options.dataDir;
            std::filesystem::create_directories(path_, ec);
            for (const char* name : kPlayFiles) {
                if (std::filesystem::exists(std::filesystem::path(path_) / name, ec)) {
                    *error = "the data folder " + path_ + " already holds " + name +
                             "; a replay starts from the recording's own files and never "
                             "writes over a player's: name an empty folder";
                    return false;
                }
            }
        } else {
            std::string pattern =
                std::filesystem::temp_directory_path(ec) / "rowfall-replay-XXXXXX";
            if (!::mkdtemp(pattern.data())) {
                *error = "cannot make a data folder for the replay";
                return false;
            }
            path_ = pattern;
            temporary_ = true;
        }
        try {
            for (const auto& [name, text] : recording.start) {
                bool known = false;
                for (const char* play : kPlayFiles) known = known || name == play;
                if (!known) continue;  // only the files play reads, never a path of the file's
                engine::File::WriteAllTextAtomic(engine::Path::Combine(path_, name), text);
            }
        } catch (const std::exception& e) {
            *error = std::string("cannot set up the replay's data folder: ") + e.what();
            return false;
        }
        return true;
    }
    ~ReplayFolder() {
        std::error_code ec;
        if (temporary_) std::filesystem::remove_all(path_, ec);
    }
    const std::string& path() const { return path_; }

  private:
    std::string path_;
    bool temporary_ = false;
};

// The stand-in SDKs' settings in the environment become the recording's.
void UseRecordedEnvironment(const Recording& recording) {
    std::vector<std::string> ours;
    for (char** e = environ; e && *e; ++e) {
        const std::string entry = *e;
        const std::size_t eq = entry.find('=');
        if (eq == std::string::npos || entry.rfind("ROWFALL_", 0) != 0) continue;
        const std::string name = entry.substr(0, eq);
        if (name != "ROWFALL_ASSETS") ours.push_back(name);
    }
    for (const std::string& name : ours) ::unsetenv(name.c_str());
    for (const auto& [name, value] : recording.environment) {
        if (name.rfind("ROWFALL_", 0) == 0 && name != "ROWFALL_ASSETS")
            ::setenv(name.c_str(), value.c_str(), 1);
    }
}

std::string Describe(const RecordingCheck& c) {
    return "level " + std::to_string(c.level) + ", " + std::to_string(c.points) + " points, " +
           std::to_string(c.deaths) + " deaths";
}

}  // namespace

int RunReplay(const Options& options, const LevelSet& levels, const std::string& levelsFolder) {
    (void)levelsFolder;
    Recording recording;
    try {
        recording = LoadRecording(options.replay);
    } catch (const RecordingError& e) {
        std::fprintf(stderr, "rowfall: %s\n", e.what());
        return 1;
    }
    if (const std::string why = ReplayRefusal(recording, levels); !why.empty()) {
        std::fprintf(stderr, "rowfall: cannot replay %s: %s\n", options.replay.c_str(),
                     why.c_str());
        return 1;
    }
    ReplayFolder folder;
    std::string error;
    if (!folder.Prepare(options, recording, &error)) {
        std::fprintf(stderr, "rowfall: %s\n", error.c_str());
        return 1;
    }
    // One copy of the game per data folder, a replay's too.
    const std::unique_ptr<engine::DataFolderLock> lock =
        engine::DataFolderLock::Acquire(folder.path(), &error);
    if (!lock) {
        std::fprintf(stderr, "rowfall: %s\n", error.c_str());
        return 1;
    }
    UseRecordedEnvironment(recording);
    engine::Device::SetDataDirectory(folder.path());
    SeedRun(recording.seed);

    std::string divergence;
    nlohmann::json summary;
    std::int64_t frames = 0;
    bool headless = true;
    bool quit = false;
    {
        auto session = std::make_unique<Session>(!options.headless, false, &recording.screen,
                                                 options.renderer);
        headless = !session->Windowed();
        engine::World& world = session->world;
        auto player = std::make_unique<engine::FramePlayer>(world, recording.track, recording.step,
                                                            recording.frames);
        session->Load(levels);
        std::unique_ptr<EventLog> events;
        if (!options.events.empty()) {
            events = EventLog::Open(options.events, &error);
            if (!events) {
                std::fprintf(stderr, "rowfall: %s\n", error.c_str());
                return 1;
            }
            events->Attach(world);
        }
        const bool narrate = (headless || recording.autoplaySkill.has_value()) &&
                             options.verbosity != Verbosity::Quiet;
        ScreenshotSchedule screenshots(options.screenshots);
        RunRecorder recorder;
        recorder.onLevelEnd = [narrate](const LevelRecord& level) {
            if (!narrate) return;
            std::printf("%s\n", level.Line().c_str());
            std::fflush(stdout);
        };
        std::unique_ptr<ReplayOverlay> overlay;
        if (!headless) overlay = std::make_unique<ReplayOverlay>(world);
        std::size_t nextCheck = 0;
        int speed = 1;
        bool paused = false;
        auto stepOnce = [&](bool draw) {
            screenshots.Request(world, frames + 1);
            player->SetDrawing(draw);
            world.Step();
            ++frames;
            screenshots.Report(world);
            recorder.Observe(world);
            if (events) events->Observe(world);
            if (overlay) overlay->Follow(world, player->current());
            while (nextCheck < recording.checks.size() &&
                   recording.checks[nextCheck].frame <= frames) {
                const RecordingCheck& want = recording.checks[nextCheck++];
                if (!divergence.empty() || want.frame != frames) continue;
                const RecordingCheck got = CheckNow(world);
                if (got != want)
                    divergence = "at frame " + std::to_string(frames) + " the recording has " +
                                 Describe(want) +
                                 (want.state != got.state && Describe(want) == Describe(got)
                                      ? " and another state of play"
                                      : "") +
                                 "; the replay has " + Describe(got);
            }
        };
        while (frames < recording.frames) {
            if (world.quitRequested()) {
                quit = true;
                break;
            }
            if (!overlay) {
                stepOnce(true);
                continue;
            }
            // The viewer's keys: 1, 2, 4 the speed, Space or P pause, Right one frame, Escape
            // leaves.
            overlay->Show(speed, paused, frames, recording.frames);
            if (paused) {
                player->Hold(world);
                if (player->ViewerPressed(engine::KeyCode::RightArrow)) stepOnce(true);
            } else {
                for (int i = 0; i < speed && frames < recording.frames; ++i)
                    stepOnce(i == speed - 1);
            }
            if (player->ViewerPressed(engine::KeyCode::Escape)) {
                quit = true;
                break;
            }
            if (player->ViewerPressed(engine::KeyCode::Space) ||
                player->ViewerPressed(engine::KeyCode::P))
                paused = !paused;
            if (player->ViewerPressed(engine::KeyCode::Alpha1)) speed = 1;
            if (player->ViewerPressed(engine::KeyCode::Alpha2)) speed = 2;
            if (player->ViewerPressed(engine::KeyCode::Alpha4)) speed = 4;
        }
        screenshots.ReportMissed(frames);
        if (narrate && recorder.Current().frames > 0)
            std::printf("%s\n", recorder.Current().Line().c_str());
        summary = RunSummary(frames, world, recorder);
        overlay.reset();
        player.reset();
        if (events) events->Close();
    }
    // The session has gone and its saves are written.
    if (divergence.empty() && !quit && !recording.summary.is_null()) {
        if (summary != recording.summary) {
            divergence = "the run ends with " + summary.dump() + " and the recording with " +
                         recording.summary.dump();
        } else {
            const auto saves = SaveDigests(folder.path());
            for (const auto& [name, digest] : recording.saves) {
                auto it = saves.find(name);
                if (it == saves.end() || it->second != digest) {
                    divergence = name + " ends other than the recorded run's";
                    break;
                }
            }
        }
    }
    if (options.json) {
        std::printf("%s\n", summary.dump().c_str());
        if (options.verbosity != Verbosity::Quiet) PrintRunFigures(headless);
    } else if (headless && options.verbosity != Verbosity::Quiet) {
        std::printf(
            "replayed %lld frames: %d levels completed, %d deaths, %d points, now on level %d\n",
            static_cast<long long>(frames), summary.value("levelsCompleted", 0),
            summary.value("deaths", 0), summary.value("points", 0), summary.value("level", 0));
    }
    if (!divergence.empty()) {
        std::fprintf(stderr, "rowfall: the replay of %s differs from the recorded run: %s\n",
                     options.replay.c_str(), divergence.c_str());
        return 1;
    }
    if (options.verbosity == Verbosity::Quiet) return 0;
    if (quit) {
        std::fprintf(stderr, "replay: stopped at frame %lld of %lld\n",
                     static_cast<long long>(frames), static_cast<long long>(recording.frames));
    } else {
        std::fprintf(stderr, "replay: %lld frames, the same as the recorded run%s\n",
                     static_cast<long long>(frames),
                     recording.summary.is_null() ? " up to its last check" : "");
    }
    return 0;
}

}  // namespace rowfall
