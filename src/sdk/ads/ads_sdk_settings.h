#pragma once
// The behaviour of the stand-in ad networks, so that tests and manual play can force every path:
// how long loads take, how many fill or fail, how long ads play and what the viewer does.
//
// Read when an SDK initialises, from "ads_sdk.json" in the data folder, e.g.
//   {"seed":7,"admob":{"loadLatency":0.5,"failureShare":1},"zephra":{"viewer":"skip"}}
// then from environment variables, which win: ROWFALL_ADMOB_<FIELD> and ROWFALL_ZEPHRA_<FIELD>
// with the field in upper snake case (ROWFALL_ADMOB_LOAD_LATENCY=0.5,
// ROWFALL_ZEPHRA_VIEWER=skip, ROWFALL_ZEPHRA_SKIPPABLE_PLACEMENTS=video,intro) and
// ROWFALL_ADS_SDK_SEED. A file that cannot be read, or a value that does not fit, is reported
// as a warning and leaves the defaults in place; the file itself is never written. Times run
// from 0 to 120 seconds.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/platform/json.h"
#include "sdk/ads/ad_presenter.h"

namespace sdk {

// The AdMob stand-in. Times are real seconds. The default lengths are sized for a player: an
// interstitial after every level may be closed after 2 s, and a rewarded continue plays 5 s.
struct AdmobBehaviour {
    float loadLatency = 1.0f;      // from a load request to its loaded or failed notification
    float fill = 1.0f;             // share of loads that find an ad; the others fail with "No fill"
    float failureShare = 0.0f;     // share of loads that fail with a network error
    std::string viewer = "watch";  // "watch", "close" (as soon as offered) or "none"
    float interstitialDuration = 2.0f;
    float interstitialClosableAfter = 2.0f;
    float rewardedDuration = 5.0f;
    float rewardedClosableAfter = 5.0f;  // closing a rewarded video this early earns nothing
    std::string rewardType = "coins";    // the reward the SDK reports
    double rewardAmount = 1;
};
ENGINE_JSON_FIELDS(AdmobBehaviour, loadLatency, fill, failureShare, viewer, interstitialDuration,
                   interstitialClosableAfter, rewardedDuration, rewardedClosableAfter, rewardType,
                   rewardAmount)

// The second network's stand-in.
struct ZephraBehaviour {
    float readyLatency = 2.0f;  // from initialisation, or the end of a show, to a ready placement
    float fill = 1.0f;          // share of placement loads that find an ad; the others retry
    float failureShare = 0.0f;  // share of shows that end with the result failed
    std::string viewer = "watch";  // "watch", "skip" (as soon as offered) or "none"
    float videoDuration = 5.0f;
    float skippableAfter = 2.0f;  // when the skip (on rewarded placements: close) button appears
    std::vector<std::string> rewardedPlacements = {"rewardedVideo"};
    std::vector<std::string> skippablePlacements = {"video"};
};
ENGINE_JSON_FIELDS(ZephraBehaviour, readyLatency, fill, failureShare, viewer, videoDuration,
                   skippableAfter, rewardedPlacements, skippablePlacements)

struct AdsSdkSettings {
    static constexpr const char* kFileName = "ads_sdk.json";
    // The largest settings file read; a larger one is refused with a warning.
    static constexpr std::size_t kMaxFileBytes = 64u << 10;

    int seed = 0;  // of the fill and failure draws; 0 = from the clock
    AdmobBehaviour admob;
    ZephraBehaviour zephra;

    // The settings in force: those set for tests, else the file and the environment.
    static AdsSdkSettings Current();
    // The file in the data folder, then the environment, then the checks.
    static AdsSdkSettings Read();
    // A variable's value by name, or none when it is not set.
    using Environment = std::function<std::optional<std::string>(const std::string& name)>;
    // Read() on given sources: the file's text (none: there is no file) named source in
    // warnings, then the environment. Any text and any values give settings within their
    // ranges; what does not fit is warned about and left at its default.
    static AdsSdkSettings FromSources(const std::optional<std::string>& fileText,
                                      const std::string& source, const Environment& environment);
    // Replaces Read() until cleared with none.
    static void SetOverrideForTests(std::optional<AdsSdkSettings> settings);

    // "watch", "close"/"skip" and "none", in any case; anything else is Watch.
    static AdViewer ParseViewer(const std::string& text);
};
ENGINE_JSON_FIELDS(AdsSdkSettings, seed, admob, zephra)

}  // namespace sdk
