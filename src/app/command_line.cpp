#include "app/command_line.h"

#include <limits>

#include "compat/charconv.h"

namespace rowfall {
namespace {

template <typename T>
bool ParseNumber(const std::string& text, T min, T& out) {
    T value{};
    auto [end, ec] = compat::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size() || value < min) return false;
    out = value;
    return true;
}

}  // namespace

std::string Usage() {
    return "usage: rowfall [options]\n"
           "  --headless         run without a window, audio or GPU\n"
           "  --autoplay         a built-in player plays through touch drags and button presses\n"
           "  --autoplay-skill S the built-in player's skill, from 0 to 1: the share of its\n"
           "                     decisions that it gets right (default 1; lower values make it\n"
           "                     die, continue through rewarded videos and retry; 0 never\n"
           "                     drags: a new player who does nothing)\n"
           "  --autoplay-reckless\n"
           "                     the built-in player steers onto deadly blocks (a death on "
           "purpose)\n"
           "                     and restarts once the continue offer has run out\n"
           "  --levels N         stop once N levels are completed (the level change is saved)\n"
           "  --frames N         stop after N frames (in a window as well as headless)\n"
           "  --screenshot-at FRAME:PATH\n"
           "                     save the picture of frame FRAME (1 is the first frame drawn) as\n"
           "                     a PNG file at PATH; may be given more than once\n"
           "  --fixed-step       in a window, every frame advances 1/60 s of play however long\n"
           "                     it takes, as headless frames do (frame numbers then mean the\n"
           "                     same moment on any machine)\n"
           "  --renderer R       how a window is drawn: gpu (the graphics card, through OpenGL),\n"
           "                     software (the game's own rasteriser, no OpenGL) or auto (the\n"
           "                     default: software where OpenGL would run in software anyway,\n"
           "                     as on a virtual or remote X display; else gpu)\n"
           "  --seed S           fix the random generators (0..4294967295)\n"
           "  --data-dir DIR     keep preferences, storage and game-services files in DIR\n"
           "  --json             end with one summary line as JSON\n"
           "  --events FILE      write every game event to FILE, one JSON object a line\n"
           "  --record FILE      record the run into FILE, to be played again with --replay\n"
           "  --replay FILE      play a recording (or a bug report's folder) again: headless\n"
           "                     as fast as it runs, or in a window to watch (keys 1, 2, 4 set\n"
           "                     the speed, Space pauses, Right steps a frame, Escape leaves)\n"
           "  --levels-dir DIR   play the level files in DIR (a level_set.json and its levels)\n"
           "  --validate-levels  play every level headless with the built-in player and list\n"
           "                     those it cannot finish; exit 1 if any\n"
           "  -v, --verbose      also print information: what the stand-in ad and game-services\n"
           "                     SDKs and the engine do\n"
           "  -q, --quiet        print errors only (no warnings, no per-level lines and no\n"
           "                     plain summary; --json and --validate-levels still report)\n"
           "  -h, --help         show this text\n"
           "  --version          show the version\n";
}

ParseResult ParseCommandLine(const std::vector<std::string>& args) {
    ParseResult result;
    Options& o = result.options;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size()) {
                result.error = "option " + a + " needs a value";
                return false;
            }
            out = args[++i];
            return true;
        };
        std::string v;
        if (a == "--headless") {
            o.headless = true;
        } else if (a == "--autoplay") {
            o.autoplay = true;
        } else if (a == "--autoplay-reckless") {
            o.autoplay = true;
            o.reckless = true;
        } else if (a == "--fixed-step") {
            result.options.fixedStep = true;
        } else if (a == "--json") {
            o.json = true;
        } else if (a == "--validate-levels") {
            o.validateLevels = true;
        } else if (a == "--verbose" || a == "-v") {
            o.verbosity = Verbosity::Verbose;
        } else if (a == "--quiet" || a == "-q") {
            o.verbosity = Verbosity::Quiet;
        } else if (a == "--help" || a == "-h") {
            o.help = true;
        } else if (a == "--version") {
            o.version = true;
        } else if (a == "--levels") {
            int n = 0;
            if (!value(v)) return result;
            if (!ParseNumber(v, 1, n)) {
                result.error = "--levels needs a whole number of at least 1, not '" + v + "'";
                return result;
            }
            o.levels = n;
        } else if (a == "--frames") {
            std::int64_t n = 0;
            if (!value(v)) return result;
            if (!ParseNumber<std::int64_t>(v, 1, n)) {
                result.error = "--frames needs a whole number of at least 1, not '" + v + "'";
                return result;
            }
            o.frames = n;
        } else if (a == "--seed") {
            std::uint32_t n = 0;
            if (!value(v)) return result;
            if (!ParseNumber<std::uint32_t>(v, 0, n)) {
                result.error = "--seed needs a whole number from 0 to 4294967295, not '" + v + "'";
                return result;
            }
            o.seed = n;
        } else if (a == "--renderer") {
            if (!value(v)) return result;
            const auto choice = engine::ParseRendererChoice(v);
            if (!choice) {
                result.error = "--renderer needs auto, gpu or software, not '" + v + "'";
                return result;
            }
            o.renderer = *choice;
        } else if (a == "--autoplay-skill") {
            if (!value(v)) return result;
            float skill = 0;
            auto [end, ec] = compat::from_chars(v.data(), v.data() + v.size(), skill);
            if (ec != std::errc() || end != v.data() + v.size() || !(skill >= 0 && skill <= 1)) {
                result.error = "--autoplay-skill needs a number from 0 to 1, not '" + v + "'";
                return result;
            }
            o.autoplaySkill = skill;
        } else if (a == "--levels-dir") {
            if (!value(v)) return result;
            if (v.empty()) {
                result.error = "--levels-dir needs a folder";
                return result;
            }
            o.levelsDir = v;
        } else if (a == "--screenshot-at") {
            if (!value(v)) return result;
            const std::size_t colon = v.find(':');
            ScreenshotAt shot;
            if (colon == std::string::npos || colon + 1 >= v.size() ||
                !ParseNumber<std::int64_t>(v.substr(0, colon), 1, shot.frame)) {
                result.error =
                    "--screenshot-at needs FRAME:PATH with a frame of at least 1, not '" + v + "'";
                return result;
            }
            shot.path = v.substr(colon + 1);
            o.screenshots.push_back(std::move(shot));
        } else if (a == "--record" || a == "--replay") {
            if (!value(v)) return result;
            if (v.empty()) {
                result.error = a + " needs a file";
                return result;
            }
            (a == "--record" ? o.record : o.replay) = v;
        } else if (a == "--events") {
            if (!value(v)) return result;
            if (v.empty()) {
                result.error = "--events needs a file";
                return result;
            }
            o.events = v;
        } else if (a == "--data-dir") {
            if (!value(v)) return result;
            if (v.empty()) {
                result.error = "--data-dir needs a folder";
                return result;
            }
            o.dataDir = v;
        } else {
            result.error = "unknown option '" + a + "'";
            return result;
        }
    }
    if (!o.replay.empty()) {
        // A replay plays what its recording holds: nothing may steer it elsewhere.
        const char* clash = o.autoplay                ? "--autoplay"
                            : o.seed                  ? "--seed"
                            : o.levels                ? "--levels"
                            : o.frames                ? "--frames"
                            : !o.record.empty()       ? "--record"
                            : o.fixedStep             ? "--fixed-step"
                            : o.validateLevels        ? "--validate-levels"
                            : o.autoplaySkill != 1.0f ? "--autoplay-skill"
                                                      : nullptr;
        if (clash) {
            result.error =
                std::string("--replay plays what the recording holds: it takes no ") + clash;
            return result;
        }
    }
    return result;
}

}  // namespace rowfall
