// The stand-in ad networks' settings: "ads_sdk.json" and the ROWFALL_* variables, on arbitrary
// contents, read as the networks read them: the file from the data folder (in memory), the
// variables from the process's environment. The input is split at 0x01 bytes: the first part is
// the file (absent when the input starts with 0x02), each later part sets one variable, its
// first byte choosing which. Whatever they hold, the settings that result lie within their
// ranges.
#include <cmath>
#include <cstdint>
#include <string>

#include "engine/platform/files.h"
#include "sdk/ads/ads_sdk_settings.h"
#include "support/data_folder.h"
#include "support/settings_input.h"

namespace {

using fuzz_support::Check;

const char* const kVariables[] = {
    "ROWFALL_ADS_SDK_SEED",
    "ROWFALL_ADMOB_LOAD_LATENCY",
    "ROWFALL_ADMOB_FILL",
    "ROWFALL_ADMOB_FAILURE_SHARE",
    "ROWFALL_ADMOB_VIEWER",
    "ROWFALL_ADMOB_INTERSTITIAL_DURATION",
    "ROWFALL_ADMOB_INTERSTITIAL_CLOSABLE_AFTER",
    "ROWFALL_ADMOB_REWARDED_DURATION",
    "ROWFALL_ADMOB_REWARDED_CLOSABLE_AFTER",
    "ROWFALL_ADMOB_REWARD_TYPE",
    "ROWFALL_ADMOB_REWARD_AMOUNT",
    "ROWFALL_ZEPHRA_READY_LATENCY",
    "ROWFALL_ZEPHRA_FILL",
    "ROWFALL_ZEPHRA_FAILURE_SHARE",
    "ROWFALL_ZEPHRA_VIEWER",
    "ROWFALL_ZEPHRA_VIDEO_DURATION",
    "ROWFALL_ZEPHRA_SKIPPABLE_AFTER",
    "ROWFALL_ZEPHRA_REWARDED_PLACEMENTS",
    "ROWFALL_ZEPHRA_SKIPPABLE_PLACEMENTS",
};

bool Share(float v) {
    return v >= 0 && v <= 1;
}
bool Seconds(float v) {
    return std::isfinite(v) && v >= 0;
}
bool Viewer(const std::string& v) {
    return v == "watch" || v == "close" || v == "skip" || v == "none";
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static fuzz_support::DataFolder h;
    const auto input = fuzz_support::SettingsInput::Split(data, size, kVariables);
    if (input.file)
        h.folder.Write(sdk::AdsSdkSettings::kFileName, *input.file);
    else
        engine::File::Delete(h.folder / sdk::AdsSdkSettings::kFileName);
    input.Apply(kVariables);
    const sdk::AdsSdkSettings s = sdk::AdsSdkSettings::Read();
    Check(Seconds(s.admob.loadLatency) && Share(s.admob.fill) && Share(s.admob.failureShare),
          "admob load settings in range");
    Check(Seconds(s.admob.interstitialDuration) && Seconds(s.admob.interstitialClosableAfter) &&
              Seconds(s.admob.rewardedDuration) && Seconds(s.admob.rewardedClosableAfter),
          "admob times in range");
    Check(Seconds(s.zephra.readyLatency) && Share(s.zephra.fill) && Share(s.zephra.failureShare) &&
              Seconds(s.zephra.videoDuration) && Seconds(s.zephra.skippableAfter),
          "zephra settings in range");
    Check(Viewer(s.admob.viewer) && Viewer(s.zephra.viewer), "viewers known");
    h.quiet.Clear();
    return 0;
}
