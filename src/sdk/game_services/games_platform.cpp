#include "sdk/game_services/games_platform.h"

#include <cmath>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <utility>

#include "engine/core/game_events.h"
#include "engine/core/system.h"
#include "engine/core/world.h"
#include "engine/errors.h"
#include "engine/platform/device.h"
#include "engine/platform/files.h"
#include "engine/platform/json.h"
#include "engine/platform/log.h"
#include "engine/platform/save_tally.h"
#include "engine/runtime/format.h"
#include "sdk/ads/ad_host.h"
#include "sdk/game_services/game_services_catalogue.h"
#include "sdk/game_services/game_services_screen.h"

namespace sdk::game_services {
namespace {

struct Runtime {
    bool initialized = false;
    int initializeCount = 0;
    bool debugLog = false;
    bool signedIn = false;
    bool signingIn = false;
    std::vector<ISocialPlatform::Completion> signInWaiters;
    ClientConfiguration config;
    GameServicesBehaviour behaviour;
    std::optional<GameServicesBehaviour> testBehaviour;
    AdHostRef host;
    std::vector<ServiceReport> history;
    // The record of the data folder it was read from; read again when the folder changes.
    GameServicesRecord record;
    std::optional<unsigned> recordGeneration;
    std::string recordFolder;
    // Changed since it was last written: written once at the end of the frame, and always
    // before a completion is delivered, so one frame's reports cost one write.
    bool recordDirty = false;
    // The file could not be read: it is not written over in this run.
    bool recordLocked = false;
    bool saveFailureReported = false;
};

Runtime& TheRuntime() {
    // Built on first use, so it does not depend on the order in which static objects are
    // initialised.
    static Runtime runtime;
    return runtime;
}

// Returns the pointer by reference so that SetActive can assign through it. The provider is not
// owned and must outlive its time as the active one.
ISocialPlatform*& ActiveProvider() {
    static ISocialPlatform* active = nullptr;
    return active;
}

void Warn(const std::string& text) {
    engine::Log::Warning("[GameServices] " + text);
}

// Writes the record if it changed: one durable write, however many reports changed it.
void FlushRecord() {
    Runtime& rt = TheRuntime();
    if (!rt.recordDirty) return;
    rt.recordDirty = false;
    if (rt.recordLocked) {
        engine::SaveTally::Failed(
            "the game-services record could not be read and is kept as it is");
        return;
    }
    std::string failure;
    if (rt.record.Save(rt.recordFolder, &failure)) {
        engine::SaveTally::Succeeded();
        rt.saveFailureReported = false;
        return;
    }
    engine::SaveTally::Failed(failure);
    // Once per run of failures: a full disk would otherwise warn at every level.
    if (!rt.saveFailureReported) Warn("The record cannot be saved: " + failure);
    rt.saveFailureReported = true;
}

// Brings the record to disk at the end of every frame and when the world shuts down.
class RecordWriter final : public engine::System {
  public:
    void EndFrame(engine::World&) override { FlushRecord(); }
    void Shutdown(engine::World&) override { FlushRecord(); }
};

}  // namespace

GameServicesBehaviour GamesPlatform::ReadBehaviour() {
    GameServicesBehaviour b;
    const std::string path =
        engine::Path::Combine(engine::Device::DataDirectory(), GamesPlatform::kSettingsFile);
    std::optional<std::string> text;
    try {
        text = engine::File::ReadAllText(path, kMaxSettingsFileBytes);
    } catch (const engine::FileNotFoundException&) {
    } catch (const engine::DirectoryNotFoundException&) {
    } catch (const engine::Exception& e) {
        Warn(path + " cannot be read (" + e.Message() + "); the defaults stay");
    }
    if (text) {
        try {
            // The shared reader: every fault is a JsonException naming the field, and a number
            // beyond a float is refused rather than converted.
            const engine::JsonValue j = engine::Json::Parse(*text);
            if (!j.is_object()) throw engine::JsonException("JSON text does not hold an object.");
            if (j.contains("signInLatency")) {
                float v = 0;
                engine::Json::FromValue(j.at("signInLatency"), v, "signInLatency");
                if (std::isfinite(v) && v >= 0) {
                    b.signInLatency = v;
                } else {
                    Warn(path + ": \"signInLatency\" must be 0 or more seconds");
                }
            }
            if (j.contains("signInFails"))
                engine::Json::FromValue(j.at("signInFails"), b.signInFails, "signInFails");
        } catch (const std::exception& e) {
            Warn(path + " cannot be read (" + e.what() + "); the defaults stay");
        }
    }
    if (const char* v = std::getenv("ROWFALL_GAME_SERVICES_SIGN_IN_LATENCY"); v && *v) {
        char* end = nullptr;
        float f = std::strtof(v, &end);
        if (end && *end == '\0' && std::isfinite(f) && f >= 0) {
            b.signInLatency = f;
        } else {
            Warn(std::string(
                     "ROWFALL_GAME_SERVICES_SIGN_IN_LATENCY must be 0 or more seconds, not '") +
                 v + "'");
        }
    }
    if (const char* v = std::getenv("ROWFALL_GAME_SERVICES_SIGN_IN"); v && *v) {
        std::string s = v;
        if (s == "fail") {
            b.signInFails = true;
        } else if (s == "succeed") {
            b.signInFails = false;
        } else {
            Warn("ROWFALL_GAME_SERVICES_SIGN_IN must be \"fail\" or \"succeed\", not '" + s + "'");
        }
    }
    return b;
}

namespace {

// A long run reports at every level: the account keeps the latest only.
void Remember(Runtime& rt, ServiceReport report) {
    rt.history.push_back(std::move(report));
    // One report is added at a time, so dropping the single oldest one is enough to return to the
    // limit.
    if (rt.history.size() > GamesPlatform::kHistoryLimit) rt.history.erase(rt.history.begin());
}

void RequireInitialized() {
    if (!TheRuntime().initialized) {
        throw engine::InvalidOperationException(
            "GamesPlatform.InitializeInstance must be called before the platform is used.");
    }
}

}  // namespace

// ---- Social ------------------------------------------------------------------------------------

namespace Social {

ISocialPlatform* Active() {
    return ActiveProvider();
}

void SetActive(ISocialPlatform* provider) {
    ActiveProvider() = provider;
}

bool IsLocalUserAuthenticated() {
    ISocialPlatform* p = Active();
    return p && p->IsLocalUserAuthenticated();
}

void AuthenticateLocalUser(ISocialPlatform::Completion done) {
    if (ISocialPlatform* p = Active()) {
        p->AuthenticateLocalUser(std::move(done));
    } else if (done) {
        // With no provider the answer comes at once, inside the call, while GamesPlatform answers
        // through the host. Callers must cope with both.
        done(false);
    }
}

void ReportProgress(const std::string& achievementId, double progress,
                    ISocialPlatform::Completion done) {
    if (ISocialPlatform* p = Active()) {
        p->ReportProgress(achievementId, progress, std::move(done));
    } else if (done) {
        done(false);
    }
}

void ReportScore(std::int64_t score, const std::string& leaderboardId,
                 ISocialPlatform::Completion done) {
    if (ISocialPlatform* p = Active()) {
        p->ReportScore(score, leaderboardId, std::move(done));
    } else if (done) {
        done(false);
    }
}

void ShowAchievementsUI() {
    if (ISocialPlatform* p = Active()) p->ShowAchievementsUI();
}

void ShowLeaderboardUI() {
    if (ISocialPlatform* p = Active()) p->ShowLeaderboardUI();
}

}  // namespace Social

// ---- GamesPlatform -----------------------------------------------------------------------------

GamesPlatform& GamesPlatform::Object() {
    // Object works before initialisation, which InitializeInstance needs for its log line;
    // Instance is the checked way in.
    static GamesPlatform platform;
    return platform;
}

void GamesPlatform::InitializeInstance(engine::World& world, const ClientConfiguration& config) {
    Runtime& rt = TheRuntime();
    rt.initialized = true;
    rt.initializeCount += 1;
    rt.config = config;
    rt.behaviour = rt.testBehaviour ? *rt.testBehaviour : GamesPlatform::ReadBehaviour();
    rt.host = AdHostRef(AdHost::Of(world));
    world.GetSystem<RecordWriter>();
    Object().Log(std::string("Initialised") +
                 (config.requestIdToken ? ", identity token requested" : "") + ".");
}

bool GamesPlatform::IsInitialized() {
    return TheRuntime().initialized;
}

int GamesPlatform::InitializeCount() {
    return TheRuntime().initializeCount;
}

GamesPlatform& GamesPlatform::Instance() {
    RequireInitialized();
    return Object();
}

void GamesPlatform::SetDebugLogEnabled(bool enabled) {
    TheRuntime().debugLog = enabled;
}

bool GamesPlatform::DebugLogEnabled() {
    return TheRuntime().debugLog;
}

GamesPlatform& GamesPlatform::Activate() {
    // Throws when the platform is not initialised, before the active provider is touched.
    GamesPlatform& platform = Instance();
    Social::SetActive(&platform);
    platform.Log("Activated as the game-services provider.");
    return platform;
}

const ClientConfiguration& GamesPlatform::Configuration() const {
    return TheRuntime().config;
}

const GameServicesBehaviour& GamesPlatform::Behaviour() const {
    return TheRuntime().behaviour;
}

const std::vector<ServiceReport>& GamesPlatform::History() const {
    return TheRuntime().history;
}

GameServicesRecord& GamesPlatform::CurrentRecord() const {
    Runtime& rt = TheRuntime();
    const unsigned generation = engine::Device::DataDirectoryGeneration();
    if (rt.recordGeneration != generation) {
        // What changed belongs to the folder it was read from.
        FlushRecord();
        rt.recordFolder = engine::Device::DataDirectory();
        GameServicesRecord::LoadOutcome outcome{};
        rt.record = GameServicesRecord::Load(rt.recordFolder, &outcome);
        rt.recordLocked = outcome == GameServicesRecord::LoadOutcome::Unreadable;
        rt.recordGeneration = generation;
    }
    return rt.record;
}

const GameServicesRecord& GamesPlatform::Record() const {
    return CurrentRecord();
}

void GamesPlatform::SaveRecord() {
    CurrentRecord();
    TheRuntime().recordDirty = true;
}

void GamesPlatform::Log(const std::string& text) const {
    if (TheRuntime().debugLog) engine::Log::Info("[GameServices] " + text);
}

void GamesPlatform::Complete(Completion done, bool success) {
    if (!done) return;
    AdHost* host = TheRuntime().host.Get();
    if (!host) return;  // the world has shut down: nobody is left to tell
    // Whatever a completion confirms is on disk before the caller hears of it (written already
    // at the end of the frame that reported, unless the report came from outside a frame).
    host->Post([done = std::move(done), success] {
        FlushRecord();
        done(success);
    });
}

bool GamesPlatform::IsLocalUserAuthenticated() const {
    return TheRuntime().signedIn;
}

void GamesPlatform::AuthenticateLocalUser(Completion done) {
    RequireInitialized();
    Runtime& rt = TheRuntime();
    if (rt.signedIn) {
        Complete(std::move(done), true);
        return;
    }
    if (done) rt.signInWaiters.push_back(std::move(done));
    if (rt.signingIn) return;  // one sign-in at a time; every caller hears its end
    AdHost* host = rt.host.Get();
    if (!host) return;
    rt.signingIn = true;
    Log("Signing in...");
    // As the real services do, the player sees the sign-in: a short notice over the game.
    GameServicesScreen::Of(host->world()).ShowNotice("Signing in…");
    host->Post(
        [] {
            Runtime& r = TheRuntime();
            r.signingIn = false;
            const bool success = !r.behaviour.signInFails;
            r.signedIn = success;
            Object().Log(success ? "Signed in." : "Sign-in failed.");
            if (AdHost* h = r.host.Get()) {
                GameServicesScreen::Of(h->world())
                    .ShowNotice(success ? "✓ Signed in" : "Sign-in failed");
            }
            auto waiters = std::move(r.signInWaiters);
            r.signInWaiters.clear();
            for (auto& w : waiters) w(success);
        },
        rt.behaviour.signInLatency);
}

void GamesPlatform::ReportProgress(const std::string& achievementId, double progress,
                                   Completion done) {
    RequireInitialized();
    Runtime& rt = TheRuntime();
    const bool accepted = rt.signedIn && !achievementId.empty() && std::isfinite(progress);
    Remember(rt, {ServiceReport::Kind::Achievement, achievementId, progress, accepted});
    if (accepted) {
        AchievementRecord& a = CurrentRecord().achievements[achievementId];
        a.progress = std::max(a.progress, std::min(progress, 100.0));
        const bool unlocks = !a.unlocked && a.progress >= 100.0;
        if (a.progress >= 100.0) a.unlocked = true;
        SaveRecord();
        if (AdHost* host = rt.host.Get(); host && unlocks)
            engine::GameEvents::Raise(host->world(), "achievement", {{"id", achievementId}});
    }
    Log(engine::Format("Achievement {0} at {1}%: {2}.", achievementId, progress,
                       accepted ? "accepted" : "refused"));
    Complete(std::move(done), accepted);
}

void GamesPlatform::ReportScore(std::int64_t score, const std::string& leaderboardId,
                                Completion done) {
    RequireInitialized();
    Runtime& rt = TheRuntime();
    const bool accepted = rt.signedIn && !leaderboardId.empty();
    Remember(rt, {ServiceReport::Kind::Score, leaderboardId, static_cast<double>(score), accepted});
    if (accepted) {
        LeaderboardRecord& l = CurrentRecord().leaderboards[leaderboardId];
        l.bestScore = l.reports == 0 ? score : std::max(l.bestScore, score);
        l.lastScore = score;
        l.reports += 1;
        SaveRecord();
    }
    if (AdHost* host = rt.host.Get())
        engine::GameEvents::Raise(host->world(), "scoreReported",
                                  {{"leaderboard", leaderboardId},
                                   {"score", static_cast<std::int64_t>(score)},
                                   {"accepted", accepted}});
    Log(engine::Format("Score {0} on {1}: {2}.", score, leaderboardId,
                       accepted ? "accepted" : "refused"));
    Complete(std::move(done), accepted);
}

namespace {

// The screen of the bound world, when a built-in screen may open: signed in, the world still up.
GameServicesScreen* OpenableScreen() {
    RequireInitialized();
    AdHost* host = TheRuntime().host.Get();
    if (!host || !TheRuntime().signedIn) return nullptr;
    return &GameServicesScreen::Of(host->world());
}

}  // namespace

void GamesPlatform::ShowAchievementsUI() {
    if (GameServicesScreen* screen = OpenableScreen())
        screen->OpenAchievements(AchievementEntries(CurrentRecord(), GameServicesCatalogue::Get()));
}

void GamesPlatform::ShowLeaderboardUI() {
    if (GameServicesScreen* screen = OpenableScreen())
        screen->OpenLeaderboards(LeaderboardEntries(CurrentRecord(), GameServicesCatalogue::Get()));
}

// A value takes effect at once and at each later initialisation. Passing none lifts the override,
// but the current behaviour stays until InitializeInstance runs again.
void GamesPlatform::SetBehaviourForTests(std::optional<GameServicesBehaviour> behaviour) {
    TheRuntime().testBehaviour = behaviour;
    if (behaviour) TheRuntime().behaviour = *behaviour;
}

void GamesPlatform::ResetForTests() {
    // As a process that ends: what was reported is written first.
    FlushRecord();
    TheRuntime() = Runtime{};
    Social::SetActive(nullptr);
}

}  // namespace sdk::game_services
