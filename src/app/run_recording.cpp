#include "app/run_recording.h"

#include <stdlib.h>
#include <unistd.h>

#include <bit>
#include <cstring>

#include "engine/input/input.h"
#include "engine/platform/device.h"
#include "engine/platform/files.h"
#include "gameplay/gameplay_manager.h"
#include "gameplay/level_generator.h"
#include "gameplay/player.h"
#include "sdk/ads/ads_sdk_settings.h"

extern char** environ;

namespace rowfall {
namespace {

// FNV-1a, 64 bits: enough to tell two states apart, and the same on every machine.
struct Fnv {
    std::uint64_t h = 1469598103934665603ull;
    void Bytes(const void* data, std::size_t n) {
        const auto* p = static_cast<const unsigned char*>(data);
        for (std::size_t i = 0; i < n; ++i) h = (h ^ p[i]) * 1099511628211ull;
    }
    template <typename T>
    void Add(T v) {
        Bytes(&v, sizeof v);
    }
    std::string Hex() const {
        static constexpr char kHex[] = "0123456789abcdef";
        std::string s;
        for (int i = 60; i >= 0; i -= 4) s.push_back(kHex[(h >> i) & 0xF]);
        return s;
    }
};

std::string Read(const std::string& folder, const char* name) {
    const std::string path = engine::Path::Combine(folder, name);
    if (!engine::File::Exists(path)) return {};
    return engine::File::ReadAllText(path);
}

}  // namespace

std::string PlayStateDigest(engine::World& world) {
    Fnv f;
    const engine::Time& t = world.time();
    f.Add(t.frameCount());
    f.Add(t.time());
    f.Add(t.realtimeSinceStartup());
    f.Add(t.timeScale());
    f.Add(GameplayManager::currentLevel);
    f.Add(GameplayManager::points);
    f.Add(GameplayManager::deathCount);
    if (const Player* ball = world.FindObjectOfType<Player>(true)) {
        const engine::Vector3 p = ball->transform().position();
        f.Add(p.x);
        f.Add(p.y);
        f.Add(p.z);
        f.Add(ball->verticalSpeed);
        f.Add(ball->currentBoost);
        f.Add(ball->isDead);
        f.Add(ball->isWin);
    }
    if (LevelGenerator* generator = world.FindObjectOfType<LevelGenerator>(true)) {
        // Rows far from the ball stand still until they come near: every row where the slides
        // so far have put it (this changes nothing of the game).
        generator->CatchUpAllRows();
        for (const auto& row : generator->blockRows) {
            const BlockRow* r = row.Get();
            if (!r) continue;
            for (const auto& block : r->blocks) {
                if (const Block* b = block.Get()) {
                    f.Add(b->transform().position().x);
                    f.Add(b->isDeadly);
                    f.Add(b->isSolid);
                }
            }
        }
    }
    return f.Hex();
}

RecordingCheck CheckNow(engine::World& world) {
    return {world.time().frameCount(), GameplayManager::currentLevel + 1, GameplayManager::points,
            GameplayManager::deathCount, PlayStateDigest(world)};
}

std::map<std::string, std::string> SaveDigests(const std::string& folder) {
    std::map<std::string, std::string> digests;
    for (const char* name : kSaveFiles) {
        const std::string path = engine::Path::Combine(folder, name);
        // 64 bits of the SHA-256: enough to tell two saves apart, and short in the header.
        digests[name] = engine::File::Exists(path)
                            ? Sha256Hex(engine::File::ReadAllText(path)).substr(0, 16)
                            : "";
    }
    return digests;
}

RunRecording::RunRecording(const LevelSet& levels, const std::string& levelsFolder,
                           std::uint32_t seed)
    : levels_(levels) {
    recording_.game = ROWFALL_VERSION;
    recording_.levelCount = static_cast<int>(levels.levelDefinitions.size());
    recording_.levelsDigest = LevelSetDigest(levels);
    recording_.levelsFolder = levelsFolder;
    recording_.seed = seed;
    // The stand-in networks draw fills and failures from the clock unless a seed is set: a
    // recorded run draws from its own seed instead, so that its replay draws the same.
    if (sdk::AdsSdkSettings::Current().seed == 0) {
        const std::string value = std::to_string(seed % 2147483646u + 1u);
        ::setenv("ROWFALL_ADS_SDK_SEED", value.c_str(), 1);
    }
    const std::string folder = engine::Device::DataDirectory();
    for (const char* name : kPlayFiles) {
        const std::string path = engine::Path::Combine(folder, name);
        if (engine::File::Exists(path)) recording_.start[name] = Read(folder, name);
    }
    for (char** e = environ; e && *e; ++e) {
        const std::string entry = *e;
        const std::size_t eq = entry.find('=');
        if (eq == std::string::npos || entry.rfind("ROWFALL_", 0) != 0) continue;
        const std::string name = entry.substr(0, eq);
        if (name == "ROWFALL_ASSETS") continue;  // where the levels are: their digest says it
        recording_.environment[name] = entry.substr(eq + 1);
    }
}

void RunRecording::Begin(engine::World& world, bool window, bool gridSteps) {
    recording_.window = window;
    frames_ = std::make_unique<engine::FrameRecorder>(
        world,
        engine::FrameRecorder::Settings{.nominalStep = recording_.step, .gridSteps = gridSteps});
    recording_.screen = frames_->startScreen();
}

void RunRecording::Observe(engine::World& world, bool levelEnded) {
    if (!frames_) return;
    const int level = GameplayManager::currentLevel;
    if (level >= 0 && level < recording_.levelCount && !recording_.levelsPlayed.contains(level + 1))
        recording_.levelsPlayed[level + 1] =
            LevelDigest(levels_.levelDefinitions[static_cast<std::size_t>(level)]);
    const std::int64_t frame = world.time().frameCount();
    if (levelEnded || frame - lastCheck_ >= kCheckEvery) {
        recording_.checks.push_back(CheckNow(world));
        lastCheck_ = frame;
    }
}

Recording RunRecording::SoFar(const engine::World& world) const {
    Recording r = recording_;
    r.seconds = world.time().realtimeSinceStartup();
    if (frames_) {
        r.track = frames_->Track();
        r.frames = frames_->framesRecorded();
    }
    r.summary = nullptr;  // the run goes on: nothing to compare an end with
    return r;
}

void RunRecording::End(engine::World& world) {
    if (!frames_) return;
    if (recording_.checks.empty() || recording_.checks.back().frame != world.time().frameCount())
        recording_.checks.push_back(CheckNow(world));
    track_ = frames_->Track();
    framesRecorded_ = frames_->framesRecorded();
    recording_.seconds = world.time().realtimeSinceStartup();
    frames_.reset();
}

Recording RunRecording::Finish(const nlohmann::json& summary) {
    Recording r = recording_;
    r.track = track_;
    r.frames = framesRecorded_;
    r.summary = summary;
    r.saves = SaveDigests(engine::Device::DataDirectory());
    return r;
}

}  // namespace rowfall
