#pragma once
// The game-services SDK stand-in. Initialise it once with the world whose main thread it uses and
// a client configuration; activate it to make it the platform's provider (social_platform.h).
// Sign-in succeeds after a short delay of real time unless its settings make it fail; reports
// are accepted only while the local user is signed in, and what they reach is kept in the data
// folder (game_services_record.h): written once at the end of a frame for all of that frame's
// reports, and always before their completions are delivered, so that a report heard as
// accepted is on disk. The signed-in state itself lasts for the process: every run
// starts signed out, as the game signs in only from its button.
//
// Behaviour, read at initialisation: "game_services_sdk.json" in the data folder, e.g.
//   {"signInLatency":0.5,"signInFails":true}
// then the environment, which wins: ROWFALL_GAME_SERVICES_SIGN_IN_LATENCY (seconds) and
// ROWFALL_GAME_SERVICES_SIGN_IN ("fail" or "succeed"). A value that does not fit is reported as a
// warning and leaves the default.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "sdk/game_services/client_configuration.h"
#include "sdk/game_services/game_services_record.h"
#include "sdk/game_services/social_platform.h"

namespace engine {
class World;
}

namespace sdk::game_services {

struct GameServicesBehaviour {
    float signInLatency = 1.0f;  // real seconds from the request to its completion
    bool signInFails = false;
};

// One report the SDK was asked for, accepted or not.
struct ServiceReport {
    enum class Kind { Achievement, Score };
    Kind kind = Kind::Achievement;
    std::string id;
    double value = 0;  // progress in per cent, or the score
    bool accepted = false;
};

class GamesPlatform final : public ISocialPlatform {
  public:
    static constexpr const char* kSettingsFile = "game_services_sdk.json";
    // The largest settings file read; a larger one is refused with a warning.
    static constexpr std::size_t kMaxSettingsFileBytes = 64u << 10;
    // The behaviour as the settings file in the data folder and the environment give it (what
    // initialisation uses, unless a test behaviour is set). Any contents give a behaviour whose
    // latency is a finite number of seconds, 0 or more.
    static GameServicesBehaviour ReadBehaviour();

    // Binds the SDK to the world and takes the configuration; reads the behaviour again.
    static void InitializeInstance(engine::World& world, const ClientConfiguration& config);
    static bool IsInitialized();
    static int InitializeCount();
    // The SDK's one platform object. InvalidOperationException before InitializeInstance.
    static GamesPlatform& Instance();
    static void SetDebugLogEnabled(bool enabled);
    static bool DebugLogEnabled();
    // Makes the platform object the active provider. InvalidOperationException before
    // InitializeInstance.
    static GamesPlatform& Activate();

    const ClientConfiguration& Configuration() const;
    const GameServicesBehaviour& Behaviour() const;
    // The last kHistoryLimit reports asked for in this process, in order.
    static constexpr std::size_t kHistoryLimit = 1000;
    const std::vector<ServiceReport>& History() const;
    // What the services keep for the player (the file in the current data folder).
    const GameServicesRecord& Record() const;

    bool IsLocalUserAuthenticated() const override;
    void AuthenticateLocalUser(Completion done) override;
    void ReportProgress(const std::string& achievementId, double progress,
                        Completion done) override;
    void ReportScore(std::int64_t score, const std::string& leaderboardId,
                     Completion done) override;
    void ShowAchievementsUI() override;
    void ShowLeaderboardUI() override;

    // Replaces the file and the environment until cleared with none.
    static void SetBehaviourForTests(std::optional<GameServicesBehaviour> behaviour);
    // Back to a fresh process: not initialised, not active, signed out, no history, no test
    // behaviour.
    static void ResetForTests();

  private:
    GamesPlatform() = default;
    static GamesPlatform& Object();
    void Log(const std::string& text) const;
    // Runs done(success) on the main thread in a later frame.
    void Complete(Completion done, bool success);
    GameServicesRecord& CurrentRecord() const;
    // Marks the record changed; the end of the frame, or the first completion delivered, writes it.
    void SaveRecord();
};

}  // namespace sdk::game_services
