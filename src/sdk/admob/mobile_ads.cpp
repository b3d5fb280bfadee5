/*
 * Holds the process-wide state behind the ad objects and decides the outcome of each load.
 * Initialize binds that state to a world and copies the settings into it. StartLoad insists on the
 * bound host, while FindHost lets its callers carry on quietly without one. History and counters
 * outlast a repeated Initialize and are cleared by ResetForTests.
 */
#include "sdk/admob/mobile_ads.h"

#include <utility>

#include "engine/errors.h"
#include "engine/platform/log.h"
#include "sdk/admob/admob_runtime.h"

namespace sdk::admob {
namespace detail {

void ResetRewardedVideoForTests();  // reward_based_video_ad.cpp

Runtime& TheRuntime() {
    static Runtime runtime;
    return runtime;
}

AdHost* FindHost() {
    Runtime& rt = TheRuntime();
    return rt.initialized ? rt.host.Get() : nullptr;
}

AdHost& RequireHost() {
    AdHost* host = FindHost();
    if (!host) {
        throw engine::InvalidOperationException(
            "MobileAds.Initialize must be called, in a running world, before ads are loaded.");
    }
    return *host;
}

AdHost::Ticket StartLoad(const std::string& format, const std::string& adUnitId,
                         const AdRequest& request,
                         std::function<void(std::optional<std::string>)> done) {
    // Throws before the history is touched, so the records cover accepted loads only, including
    // those that go on to fail.
    AdHost& host = RequireHost();
    Runtime& rt = TheRuntime();
    rt.history.push_back(LoadRecord{format, adUnitId, host.Now(), request.IsEmpty()});
    // The outcome is drawn when the load is asked for, so a seed gives the same story each run.
    std::optional<std::string> error;
    // The order matters: an invalid application identifier or an empty unit uses up no random
    // draw. With failureShare 0.2 and fill 0.9, a first draw of 0.1 gives "Network Error"; a first
    // draw of 0.5 leads to a second, where 0.95 gives "No fill" and 0.6 loads an ad.
    if (!rt.validAppId) {
        error = "Internal error";
    } else if (adUnitId.empty()) {
        error = "Invalid request";
    } else if (rt.random.NextDouble() < rt.behaviour.failureShare) {
        error = "Network Error";
    } else if (rt.random.NextDouble() >= rt.behaviour.fill) {
        error = "No fill";
    }
    return host.Post([done = std::move(done), error] { done(error); }, rt.behaviour.loadLatency);
}

}  // namespace detail

namespace {

bool LooksLikeAppId(const std::string& id) {
    // rfind from position 0 tests the prefix only. "ca-app-pub-1~2" passes; "ca-app-pub-1~" fails,
    // as its '~' at index 12 is the last of 13 characters.
    return id.rfind("ca-app-pub-", 0) == 0 && id.find('~') != std::string::npos &&
           id.find('~') + 1 < id.size();
}

}  // namespace

void MobileAds::Initialize(engine::World& world, const std::string& appId) {
    detail::Runtime& rt = detail::TheRuntime();
    AdsSdkSettings settings = AdsSdkSettings::Current();
    rt.initialized = true;
    rt.appId = appId;
    rt.validAppId = LooksLikeAppId(appId);
    rt.host = AdHostRef(AdHost::Of(world));
    rt.behaviour = settings.admob;
    // A seed of 0 means no fixed seed; another value makes the draws repeatable.
    rt.random = settings.seed != 0 ? engine::SystemRandom(settings.seed) : engine::SystemRandom();
    if (!rt.validAppId) {
        engine::Log::Warning("AdMob: \"" + appId +
                             "\" is not an application identifier; no ad will load.");
    }
}

bool MobileAds::IsInitialized() {
    return detail::FindHost() != nullptr;
}

const std::string& MobileAds::AppId() {
    return detail::TheRuntime().appId;
}

const std::vector<LoadRecord>& MobileAds::LoadHistory() {
    return detail::TheRuntime().history;
}

const MobileAdsCounters& MobileAds::Counters() {
    return detail::TheRuntime().counters;
}

void MobileAds::ResetForTests() {
    detail::Runtime& rt = detail::TheRuntime();
    rt.initialized = false;
    rt.validAppId = false;
    rt.appId.clear();
    rt.host = AdHostRef();
    // The random generator is not reset here, because the next Initialize replaces it.
    rt.behaviour = AdmobBehaviour{};
    rt.history.clear();
    rt.counters = MobileAdsCounters{};
    detail::ResetRewardedVideoForTests();
}

}  // namespace sdk::admob
