#pragma once
// The stand-in of the second ad network. Initialise it with the game identifier; it then keeps
// its placements loaded by itself: each becomes ready after the configured latency
// (sdk/ads/ads_sdk_settings.h), and again after every show. Showing a ready placement plays its
// video full-screen (the game pauses meanwhile) and reports finished, skipped or failed to the
// show's result callback, on the main thread in a later frame.
#include <functional>
#include <string>
#include <vector>

namespace engine {
class World;
}

namespace sdk::zephra {

enum class ShowResult { Failed, Skipped, Finished };

// "Failed", "Skipped", "Finished".
const char* ShowResultName(ShowResult result);

struct ShowOptions {
    std::function<void(ShowResult)> resultCallback;
};

enum class PlacementState { Ready, NotAvailable, Waiting, NoFill };

class Advertisement {
  public:
    // Binds the SDK to the world, reads the stand-in's settings and starts loading the configured
    // placements. A repeated call while initialised in a running world is ignored. A game
    // identifier that is not a number is logged as a warning and no placement ever becomes
    // ready. In test mode every load fills.
    static void Initialize(engine::World& world, const std::string& gameId, bool testMode);
    static bool IsInitialized();
    static const std::string& GameId();
    static bool IsTestMode();

    // The placement has a video ready and no video is on the screen.
    static bool IsReady(const std::string& placementId);
    static PlacementState GetPlacementState(const std::string& placementId);
    // Plays the placement's video. A placement that is not ready, unknown, or a video that cannot
    // be played (the configured failure share) reports Failed. Requires Initialize
    // (InvalidOperationException otherwise).
    static void Show(const std::string& placementId, const ShowOptions& options = {});
    static bool IsShowing();

    // Placement identifiers of the shows that played, in order.
    static const std::vector<std::string>& ShowHistory();

    // Back to a fresh process: not initialised, no placements, pending results dropped.
    static void ResetForTests();
};

}  // namespace sdk::zephra
