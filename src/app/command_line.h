#pragma once
// The command line of `rowfall`.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/sdl/renderer_choice.h"

namespace rowfall {

// A frame to save as a picture: the FRAME:PATH of --screenshot-at.
struct ScreenshotAt {
    std::int64_t frame = 1;  // counted from 1, the first frame drawn
    std::string path;
};

// How much a run says beyond its results: Quiet keeps only errors, Normal adds warnings (and a
// headless run's per-level lines and summary), Verbose adds information from the stand-in SDKs
// and the engine.
enum class Verbosity { Quiet, Normal, Verbose };

struct Options {
    bool headless = false;
    bool autoplay = false;
    bool reckless = false;               // the built-in player steers onto deadly blocks
    std::optional<int> levels;           // stop after this many levels have been completed
    std::optional<std::int64_t> frames;  // stop after this many frames
    std::optional<std::uint32_t> seed;   // fixes every clock-seeded generator
    std::string dataDir;                 // empty: the platform's data folder
    bool json = false;                   // one summary line on stdout at exit
    bool fixedStep = false;  // a window's frames advance 1/60 s each, as headless frames do
    engine::RendererChoice renderer = engine::RendererChoice::Auto;  // how a window is drawn
    bool validateLevels = false;            // play every level and list those not finished
    std::vector<ScreenshotAt> screenshots;  // in the order given
    float autoplaySkill = 1.0f;             // share of the built-in player's decisions made right
    std::string levelsDir;                  // empty: the shipped levels
    std::string events;                     // the game-event log's file; empty: none
    std::string record;                     // the recording's file; empty: none
    std::string replay;  // the recording (or bug-report folder) to play again; empty: none
    Verbosity verbosity = Verbosity::Normal;  // the last of --quiet and --verbose counts
    bool help = false;
    bool version = false;
};

struct ParseResult {
    Options options;
    std::string error;  // empty when the command line was understood
};

ParseResult ParseCommandLine(const std::vector<std::string>& args);
std::string Usage();

}  // namespace rowfall
