#pragma once
// Inside the AdMob stand-in: the state its objects share (not for callers of the SDK).
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/runtime/system_random.h"
#include "sdk/admob/ad_types.h"
#include "sdk/admob/mobile_ads.h"
#include "sdk/ads/ad_host.h"
#include "sdk/ads/ads_sdk_settings.h"

namespace sdk::admob::detail {

struct Runtime {
    bool initialized = false;
    bool validAppId = false;
    std::string appId;
    AdHostRef host;
    AdmobBehaviour behaviour;
    engine::SystemRandom random;
    std::vector<LoadRecord> history;
    MobileAdsCounters counters;
};

Runtime& TheRuntime();

// The host of the world the SDK is bound to. InvalidOperationException when Initialize was never
// called or its world has shut down.
AdHost& RequireHost();
// The host, or none.
AdHost* FindHost();

// Starts one load: records it and, after the latency, calls done with none (an ad was loaded) or
// the error's message. Returns the ticket of the pending result.
AdHost::Ticket StartLoad(const std::string& format, const std::string& adUnitId,
                         const AdRequest& request,
                         std::function<void(std::optional<std::string>)> done);

// Posts a notification for an SDK object: it runs only while the object's state is alive.
template <class State>
void Notify(const std::shared_ptr<State>& state, std::function<void(State&)> raise) {
    AdHost* host = FindHost();
    if (!host) return;
    std::weak_ptr<State> weak = state;
    host->Post([weak, raise = std::move(raise)] {
        std::shared_ptr<State> s = weak.lock();
        if (s && !s->destroyed) raise(*s);
    });
}

}  // namespace sdk::admob::detail
