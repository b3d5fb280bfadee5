#pragma once
// The AdMob stand-in's entry point. Initialise it once with the application identifier and the
// world whose main thread and screen it uses; then banner views, interstitials and the rewarded
// video load after the configured latency (sdk/ads/ads_sdk_settings.h), a configured share of
// them fail, and their notifications arrive on the main thread in a later frame.
#include <string>
#include <vector>

namespace engine {
class World;
}

namespace sdk::admob {

// One load request, as the stand-in saw it.
struct LoadRecord {
    std::string format;  // "banner", "interstitial" or "rewarded"
    std::string adUnitId;
    double at = 0;  // the world's real time of the request
    bool emptyRequest = true;
};

// The stand-in's own account of its objects, for tests and the headless harness.
struct MobileAdsCounters {
    int bannersCreated = 0;
    int bannersDestroyed = 0;
    int interstitialsCreated = 0;
    int interstitialsDestroyed = 0;
    int adsShown = 0;
};

class MobileAds {
  public:
    // Binds the SDK to the world and reads the stand-in's settings (again on every call). An
    // identifier that is not an AdMob application identifier ("ca-app-pub-...~...") is logged as
    // a warning, and every load then fails with "Internal error".
    static void Initialize(engine::World& world, const std::string& appId);
    // Initialised, and its world still running.
    static bool IsInitialized();
    static const std::string& AppId();

    static const std::vector<LoadRecord>& LoadHistory();
    static const MobileAdsCounters& Counters();

    // Back to a fresh process: not initialised, no history, the rewarded-video object cleared.
    static void ResetForTests();
};

}  // namespace sdk::admob
