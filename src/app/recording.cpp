#include "app/recording.h"

#include <openssl/evp.h>
#include <zlib.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/platform/files.h"

namespace rowfall {
namespace {

using nlohmann::json;

// A header line longer than this is no header of ours (a recording's is a few kilobytes).
constexpr std::size_t kMaxHeader = 4u << 20;
// The largest input track accepted, uncompressed: days of play.
constexpr std::uint64_t kMaxTrack = 256u << 20;

const char* OrientationName(engine::ScreenOrientation o) {
    switch (o) {
        case engine::ScreenOrientation::Portrait:
            return "Portrait";
        case engine::ScreenOrientation::PortraitUpsideDown:
            return "PortraitUpsideDown";
        case engine::ScreenOrientation::LandscapeLeft:
            return "LandscapeLeft";
        case engine::ScreenOrientation::LandscapeRight:
            return "LandscapeRight";
    }
    return "Portrait";
}

std::optional<engine::ScreenOrientation> OrientationOf(const std::string& name) {
    for (auto o :
         {engine::ScreenOrientation::Portrait, engine::ScreenOrientation::PortraitUpsideDown,
          engine::ScreenOrientation::LandscapeLeft, engine::ScreenOrientation::LandscapeRight}) {
        if (name == OrientationName(o)) return o;
    }
    return std::nullopt;
}

std::string Deflate(const std::string& raw) {
    uLongf size = compressBound(static_cast<uLong>(raw.size()));
    std::string out(size, '\0');
    if (compress2(reinterpret_cast<Bytef*>(out.data()), &size,
                  reinterpret_cast<const Bytef*>(raw.data()), static_cast<uLong>(raw.size()),
                  Z_BEST_COMPRESSION) != Z_OK)
        throw RecordingError("the input track could not be compressed");
    out.resize(size);
    return out;
}

std::string Inflate(std::string_view packed, std::uint64_t size) {
    std::string out(size, '\0');
    uLongf got = static_cast<uLongf>(size);
    const int rc = uncompress(reinterpret_cast<Bytef*>(out.data()), &got,
                              reinterpret_cast<const Bytef*>(packed.data()),
                              static_cast<uLong>(packed.size()));
    if (rc != Z_OK || got != size)
        throw RecordingError("the recording is damaged: its input track does not unpack");
    return out;
}

json Header(const Recording& r) {
    json levels = {{"count", r.levelCount}, {"digest", r.levelsDigest}, {"folder", r.levelsFolder}};
    json played = json::object();
    for (const auto& [n, d] : r.levelsPlayed) played[std::to_string(n)] = d;
    levels["played"] = played;
    json checks = json::array();
    for (const RecordingCheck& c : r.checks)
        checks.push_back(json::array({c.frame, c.level, c.points, c.deaths, c.state}));
    json autoplay = nullptr;
    if (r.autoplaySkill) autoplay = {{"skill", *r.autoplaySkill}, {"reckless", r.reckless}};
    return {
        {"format", "rowfall-recording"},
        {"formatVersion", Recording::kFormatVersion},
        {"game", r.game},
        {"levels", levels},
        {"seed", r.seed},
        {"start", r.start},
        {"environment", r.environment},
        {"screen",
         {{"width", r.screen.width},
          {"height", r.screen.height},
          {"dpi", r.screen.dpi},
          {"orientation", OrientationName(r.screen.orientation)}}},
        {"step", r.step},
        {"window", r.window},
        {"autoplay", autoplay},
        {"frames", r.frames},
        {"seconds", r.seconds},
        {"summary", r.summary},
        {"saves", r.saves},
        {"checks", checks},
    };
}

// A field of the header, of the type asked for, or a RecordingError naming it.
template <typename T>
T Field(const json& object, const char* name, const char* where = "the header") {
    auto it = object.find(name);
    if (it == object.end())
        throw RecordingError(std::string("the recording is damaged: ") + where + " has no \"" +
                             name + "\"");
    try {
        return it->get<T>();
    } catch (const json::exception&) {
        throw RecordingError(std::string("the recording is damaged: \"") + name + "\" in " + where +
                             " has the wrong type");
    }
}

}  // namespace

std::string Sha256Hex(std::string_view bytes) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    EVP_Digest(bytes.data(), bytes.size(), digest, &length, EVP_sha256(), nullptr);
    static constexpr char kHex[] = "0123456789abcdef";
    std::string hex;
    for (unsigned int i = 0; i < length; ++i) {
        hex.push_back(kHex[digest[i] >> 4]);
        hex.push_back(kHex[digest[i] & 0xF]);
    }
    return hex;
}

std::string LevelDigest(const LevelDefinition& level) {
    char numbers[160];
    std::snprintf(numbers, sizeof numbers, "|%d|%d|%d|%.9g|%.9g", static_cast<int>(level.color),
                  level.rowCount, level.emptyRowCount,
                  static_cast<double>(level.deadlyBlocksChancePerRow),
                  static_cast<double>(level.blockChancePerRow));
    return Sha256Hex(level.name + numbers).substr(0, 16);
}

std::string LevelSetDigest(const LevelSet& levels) {
    std::string all = std::to_string(levels.levelDefinitions.size());
    for (const LevelDefinition& l : levels.levelDefinitions) all += ":" + LevelDigest(l);
    return Sha256Hex(all).substr(0, 16);
}

std::string WriteRecording(const Recording& r) {
    const std::string body = Deflate(r.track);
    json header = Header(r);
    header["track"] = {{"bytes", body.size()}, {"size", r.track.size()}};
    const std::string unsigned_ = header.dump();
    header["digest"] = Sha256Hex(unsigned_ + "\n" + body);
    return header.dump() + "\n" + body;
}

Recording ReadRecording(std::string_view bytes) {
    const std::size_t eol = bytes.find('\n');
    if (eol == std::string_view::npos) {
        if (bytes.empty()) throw RecordingError("the recording is empty");
        throw RecordingError(bytes.size() > kMaxHeader || bytes.front() != '{'
                                 ? "not a Rowfall recording: it has no header line"
                                 : "the recording is truncated: its header line is cut off");
    }
    if (eol > kMaxHeader)
        throw RecordingError("not a Rowfall recording: its first line is too long");
    json header = json::parse(bytes.substr(0, eol), nullptr, false);
    if (header.is_discarded() || !header.is_object())
        throw RecordingError("not a Rowfall recording: its first line is not a JSON header");
    if (header.value("format", json()) != "rowfall-recording")
        throw RecordingError(
            "not a Rowfall recording: its header does not say \"rowfall-recording\"");
    const json version = header.value("formatVersion", json());
    if (!version.is_number_integer() || version.get<int>() != Recording::kFormatVersion)
        throw RecordingError("the recording is in format version " + version.dump() +
                             "; this game reads version " +
                             std::to_string(Recording::kFormatVersion));
    const json track = Field<json>(header, "track");
    if (!track.is_object())
        throw RecordingError("the recording is damaged: \"track\" is not an object");
    const auto packed = Field<std::uint64_t>(track, "bytes", "\"track\"");
    const auto size = Field<std::uint64_t>(track, "size", "\"track\"");
    const std::string_view body = bytes.substr(eol + 1);
    if (body.size() < packed)
        throw RecordingError("the recording is truncated: its input track holds " +
                             std::to_string(body.size()) + " of " + std::to_string(packed) +
                             " bytes");
    if (body.size() > packed)
        throw RecordingError("the recording is damaged: " + std::to_string(body.size() - packed) +
                             " bytes follow its input track");
    const std::string digest = Field<std::string>(header, "digest");
    json unsigned_ = header;
    unsigned_.erase("digest");
    if (Sha256Hex(unsigned_.dump() + "\n" + std::string(body)) != digest)
        throw RecordingError(
            "the recording was changed after it was written: its digest does not match");
    if (size > kMaxTrack) throw RecordingError("the recording is damaged: its track is too large");

    Recording r;
    r.game = Field<std::string>(header, "game");
    const json levels = Field<json>(header, "levels");
    r.levelCount = Field<int>(levels, "count", "\"levels\"");
    r.levelsDigest = Field<std::string>(levels, "digest", "\"levels\"");
    r.levelsFolder = Field<std::string>(levels, "folder", "\"levels\"");
    for (const auto& [key, value] :
         Field<std::map<std::string, std::string>>(levels, "played", "\"levels\"")) {
        int n = 0;
        try {
            n = std::stoi(key);
        } catch (const std::exception&) {
            throw RecordingError("the recording is damaged: a played level is not a number");
        }
        r.levelsPlayed[n] = value;
    }
    r.seed = Field<std::uint32_t>(header, "seed");
    r.start = Field<std::map<std::string, std::string>>(header, "start");
    r.environment = Field<std::map<std::string, std::string>>(header, "environment");
    const json screen = Field<json>(header, "screen");
    r.screen.width = Field<int>(screen, "width", "\"screen\"");
    r.screen.height = Field<int>(screen, "height", "\"screen\"");
    r.screen.dpi = Field<float>(screen, "dpi", "\"screen\"");
    const auto orientation = OrientationOf(Field<std::string>(screen, "orientation", "\"screen\""));
    if (!orientation || r.screen.width < 1 || r.screen.height < 1 || r.screen.width > 65536 ||
        r.screen.height > 65536)
        throw RecordingError("the recording is damaged: its screen is out of range");
    r.screen.orientation = *orientation;
    r.step = Field<double>(header, "step");
    if (!(r.step > 0 && r.step <= 1))
        throw RecordingError("the recording is damaged: its step is out of range");
    r.window = Field<bool>(header, "window");
    const json autoplay = Field<json>(header, "autoplay");
    if (autoplay.is_object()) {
        r.autoplaySkill = Field<float>(autoplay, "skill", "\"autoplay\"");
        r.reckless = Field<bool>(autoplay, "reckless", "\"autoplay\"");
    }
    r.frames = Field<std::int64_t>(header, "frames");
    if (r.frames < 0) throw RecordingError("the recording is damaged: its frame count is negative");
    r.seconds = Field<double>(header, "seconds");
    r.summary = Field<json>(header, "summary");
    r.saves = Field<std::map<std::string, std::string>>(header, "saves");
    for (const json& c : Field<json>(header, "checks")) {
        if (!c.is_array() || c.size() != 5)
            throw RecordingError("the recording is damaged: a check is not five values");
        try {
            r.checks.push_back({c[0].get<std::int64_t>(), c[1].get<int>(), c[2].get<int>(),
                                c[3].get<int>(), c[4].get<std::string>()});
        } catch (const json::exception&) {
            throw RecordingError("the recording is damaged: a check has the wrong types");
        }
    }
    r.track = Inflate(body, size);
    // The whole track read once: damage shows here, before anything is set up.
    try {
        engine::TrackReader reader(r.track, r.step);
        if (reader.stepsListed() > r.frames)
            throw engine::TrackError("steps for more frames than the recording's " +
                                     std::to_string(r.frames));
        engine::TrackFrame f;
        while (reader.Next(f)) {
            if (f.frame > r.frames)
                throw engine::TrackError("a frame after the recording's last (" +
                                         std::to_string(r.frames) + ")");
        }
    } catch (const engine::TrackError& e) {
        throw RecordingError(std::string("the recording is damaged: ") + e.what());
    }
    return r;
}

Recording LoadRecording(const std::string& path) {
    std::error_code ec;
    std::string file = path;
    if (std::filesystem::is_directory(path, ec))
        file = (std::filesystem::path(path) / Recording::kFileName).string();
    std::ifstream in(file, std::ios::binary);
    if (!in) throw RecordingError("cannot read the recording " + file);
    std::ostringstream text;
    text << in.rdbuf();
    try {
        return ReadRecording(text.str());
    } catch (const RecordingError& e) {
        throw RecordingError(file + ": " + e.what());
    }
}

bool SaveRecording(const Recording& recording, const std::string& path, std::string* error) {
    try {
        const std::string bytes = WriteRecording(recording);
        engine::File::WriteAllBytesAtomic(path, bytes.data(), bytes.size());
        return true;
    } catch (const std::exception& e) {
        if (error) *error = e.what();
        return false;
    }
}

std::string ReplayRefusal(const Recording& r, const LevelSet& levels) {
    if (r.game != ROWFALL_VERSION)
        return "it was recorded by Rowfall " + r.game + " and this is Rowfall " ROWFALL_VERSION;
    const int count = static_cast<int>(levels.levelDefinitions.size());
    if (r.levelCount != count)
        return "it was recorded with a set of " + std::to_string(r.levelCount) + " levels (" +
               r.levelsFolder + ") and this set has " + std::to_string(count);
    if (r.levelsDigest == LevelSetDigest(levels)) return {};
    for (const auto& [n, digest] : r.levelsPlayed) {
        if (n < 1 || n > count)
            return "it played level " + std::to_string(n) + ", which this set lacks";
        if (LevelDigest(levels.levelDefinitions[static_cast<std::size_t>(n - 1)]) != digest)
            return "level " + std::to_string(n) + " (" +
                   levels.levelDefinitions[static_cast<std::size_t>(n - 1)].name +
                   ") differs from the one it was recorded with (levels from " + r.levelsFolder +
                   ")";
    }
    return {};
}

}  // namespace rowfall
