#pragma once
// A recorded run of the game, as --record writes it and --replay reads it: one line of JSON (the
// header: what the run needs to start exactly as it did, and what it ended with), then the input
// track (engine/input/input_track.h) compressed with zlib. The README describes the fields.
#include <cstdint>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/input_track.h"
#include "gameplay/level_definition.h"

namespace rowfall {

// A recording that cannot be read, or cannot be replayed by this game: the message names what.
class RecordingError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// The state of play at one frame, for a replay to compare with: a divergence shows as the first
// check that differs.
struct RecordingCheck {
    std::int64_t frame = 0;
    int level = 0;  // 1-based
    int points = 0;
    int deaths = 0;
    std::string state;  // a digest of the ball, the rows and the clocks
    bool operator==(const RecordingCheck&) const = default;
};

struct Recording {
    static constexpr int kFormatVersion = 1;
    static constexpr const char* kFileName = "recording.rowfall-replay";

    std::string game;  // the game version that recorded it
    int levelCount = 0;
    std::string levelsDigest;                 // the whole set
    std::map<int, std::string> levelsPlayed;  // 1-based level number -> that level's digest
    std::string levelsFolder;                 // where the levels were read (for messages only)
    std::uint32_t seed = 0;
    // Files of the data folder that play reads, as they were when the run began.
    std::map<std::string, std::string> start;
    // The stand-in SDKs' settings from the environment (ROWFALL_* variables) in force.
    std::map<std::string, std::string> environment;
    engine::ScreenState screen;
    double step = 1.0 / 60.0;            // the nominal real step of a frame
    bool window = false;                 // recorded in a window
    std::optional<float> autoplaySkill;  // the built-in player played, at this skill
    bool reckless = false;
    std::int64_t frames = 0;
    double seconds = 0;                        // real time the run lasted
    nlohmann::json summary;                    // the --json summary the run ended with
    std::map<std::string, std::string> saves;  // data file -> SHA-256 of its text at the end
    std::vector<RecordingCheck> checks;
    std::string track;  // the input track, uncompressed
};

// The file's bytes.
std::string WriteRecording(const Recording& recording);
// Reads and checks a whole file; throws RecordingError naming the fault.
Recording ReadRecording(std::string_view bytes);
// The file at path (a bug report's folder holds it as Recording::kFileName).
Recording LoadRecording(const std::string& path);
// Written atomically; false with the reason in error.
bool SaveRecording(const Recording& recording, const std::string& path, std::string* error);

std::string Sha256Hex(std::string_view bytes);
// What play takes of a level, as a digest: a file's layout or name does not change it.
std::string LevelDigest(const LevelDefinition& level);
std::string LevelSetDigest(const LevelSet& levels);

// Why this game cannot replay the recording with these levels ("" when it can): another game
// version, another number of levels, or a played level that differs. Levels that differ but
// were never played cannot change the replay and are let through.
std::string ReplayRefusal(const Recording& recording, const LevelSet& levels);

}  // namespace rowfall
