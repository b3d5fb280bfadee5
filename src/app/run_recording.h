#pragma once
// The recording of the run in progress (--record, and a window's bug reports): what the run
// started from, taken before the game reads it, the frames as the platform delivers them (an
// engine::FrameRecorder on the world's backend), the levels played and checks of the state of
// play along the way. Finish or SoFar make the Recording (recording.h).
#include <cstdint>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "app/recording.h"
#include "engine/core/world.h"
#include "engine/input/frame_recorder.h"
#include "gameplay/level_definition.h"

namespace rowfall {

// Files of the data folder that play reads.
inline constexpr const char* kPlayFiles[] = {"prefs.json", "game_services.json", "ads_sdk.json",
                                             "game_services_sdk.json"};
// Files of the data folder whose end state a replay must reproduce.
inline constexpr const char* kSaveFiles[] = {"prefs.json", "game_services.json"};

// A digest of the state of play now: the clocks, the ball, the rows' places, the points.
std::string PlayStateDigest(engine::World& world);
// The check of the state of play at the current frame.
RecordingCheck CheckNow(engine::World& world);

class RunRecording {
  public:
    // Frames between two checks besides those at every level's end.
    static constexpr std::int64_t kCheckEvery = 1800;

    // Takes what the run starts from: call before the game reads the data folder. Fixes the
    // stand-in ad networks' draws to the seed when nothing else fixes them.
    RunRecording(const LevelSet& levels, const std::string& levelsFolder, std::uint32_t seed);
    // From now on the world's frames are recorded (its backend must be attached).
    void Begin(engine::World& world, bool window, bool gridSteps);
    void SetAutoplay(float skill, bool reckless) {
        recording_.autoplaySkill = skill;
        recording_.reckless = reckless;
    }
    // After every frame.
    void Observe(engine::World& world, bool levelEnded);
    // The recording of the frames so far (a bug report).
    Recording SoFar(const engine::World& world) const;
    // The recording of the whole run, after End and once its data files are saved.
    Recording Finish(const nlohmann::json& summary);
    // The last check and the end of the frames (before the world's backend goes).
    void End(engine::World& world);
    bool recording() const { return frames_ != nullptr; }

  private:
    const LevelSet& levels_;
    Recording recording_;
    std::unique_ptr<engine::FrameRecorder> frames_;
    std::string track_;
    std::int64_t framesRecorded_ = 0;
    std::int64_t lastCheck_ = 0;
};

// The first 16 hex digits of the SHA-256 of each save file in the data folder now ("" for one
// that is missing).
std::map<std::string, std::string> SaveDigests(const std::string& folder);

}  // namespace rowfall
