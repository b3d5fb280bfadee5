#pragma once
// Inside the AdMob stand-in: the state its objects share (not for callers of the SDK).
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/event.h"
#include "engine/runtime/system_random.h"
#include "sdk/admob/ad_types.h"
#include "sdk/admob/mobile_ads.h"
#include "sdk/ads/ad_host.h"
#include "sdk/ads/ad_presenter.h"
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

// What every AdMob object keeps behind a shared pointer, so that notifications still pending
// when the object goes find its state destroyed instead of a dangling object.
template <class Owner>
struct AdState {
    Owner* owner = nullptr;
    std::string adUnitId;
    bool loaded = false;
    bool destroyed = false;
    AdHost::Ticket load = 0;
};

// Raises one of the object's events on a copy of its handlers, so a handler may destroy it.
template <class Owner, class... Args>
void Raise(AdState<Owner>& s, engine::Event<Args...> Owner::*event, Args... args) {
    engine::Event<Args...> handlers = s.owner->*event;
    handlers.Invoke(args...);
}

// Loads an ad for the object (a load still pending is cancelled): after the latency it is
// loaded (beforeLoaded runs, then OnAdLoaded) or OnAdFailedToLoad is raised, unless the object
// is gone by then. keepShown leaves a loaded ad shown while the next one loads (banners).
template <class State>
void Load(const std::shared_ptr<State>& state, const std::string& format, const AdRequest& request,
          std::function<void(const std::shared_ptr<State>&)> beforeLoaded = nullptr,
          bool keepShown = false) {
    using Owner = std::remove_pointer_t<decltype(state->owner)>;
    if (AdHost* host = FindHost(); host && state->load) host->Cancel(state->load);
    if (!keepShown) state->loaded = false;
    std::weak_ptr<State> weak = state;
    state->load =
        StartLoad(format, state->adUnitId, request,
                  [weak, beforeLoaded = std::move(beforeLoaded)](std::optional<std::string> error) {
                      std::shared_ptr<State> s = weak.lock();
                      if (!s || s->destroyed) return;
                      s->load = 0;
                      if (error) {
                          Raise(*s, &Owner::OnAdFailedToLoad, AdFailedToLoadEventArgs{*error});
                          return;
                      }
                      s->loaded = true;
                      if (beforeLoaded) beforeLoaded(s);
                      Raise(*s, &Owner::OnAdLoaded);
                  });
}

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

// Puts the object's loaded ad on the screen as a full-screen ad of kind: no longer loaded, counted
// as shown; OnAdClosed is raised when it leaves the screen, and finished (when given) when it has
// played to its end. False, with nothing changed, without a host or while another full-screen ad
// is on the screen.
template <class State>
bool Present(const std::shared_ptr<State>& state, FullScreenAdKind kind, float durationSeconds,
             float closableAfterSeconds, std::function<void(State&)> finished = nullptr) {
    using Owner = std::remove_pointer_t<decltype(state->owner)>;
    AdHost* host = FindHost();
    if (!host) return false;
    const FullScreenAd ad{"AdMob",
                          state->adUnitId,
                          kind,
                          durationSeconds,
                          closableAfterSeconds,
                          AdsSdkSettings::ParseViewer(TheRuntime().behaviour.viewer)};
    std::weak_ptr<State> weak = state;
    const bool shown =
        host->ShowFullScreen(ad, [weak, finished = std::move(finished)](AdPresentationEvent e) {
            std::shared_ptr<State> s = weak.lock();
            if (!s) return;
            if (e == AdPresentationEvent::Closed) {
                Notify<State>(s, [](State& st) { Raise(st, &Owner::OnAdClosed); });
            } else if (finished) {
                Notify<State>(s, finished);
            }
        });
    if (!shown) return false;
    state->loaded = false;
    TheRuntime().counters.adsShown++;
    return true;
}

}  // namespace sdk::admob::detail
