#include "sdk/admob/interstitial_ad.h"

#include <utility>

#include "sdk/admob/admob_runtime.h"

namespace sdk::admob {

struct InterstitialAd::State : detail::AdState<InterstitialAd> {};

namespace {

using State = InterstitialAd::State;
using detail::Raise;

}  // namespace

InterstitialAd::InterstitialAd(std::string adUnitId)
    : state_(std::make_shared<State>(State{{this, std::move(adUnitId)}})) {
    detail::TheRuntime().counters.interstitialsCreated++;
}

InterstitialAd::~InterstitialAd() {
    Destroy();
}

void InterstitialAd::LoadAd(const AdRequest& request) {
    if (state_->destroyed) return;
    detail::Load(state_, "interstitial", request);
}

bool InterstitialAd::IsLoaded() const {
    // While any network's full-screen ad is on the screen, nothing else can be shown.
    AdHost* host = detail::FindHost();
    // The loaded flag itself survives another ad's showing, so the answer turns true again once
    // the screen is free.
    return state_->loaded && !state_->destroyed && !(host && host->IsShowingFullScreenAd());
}

void InterstitialAd::Show() {
    if (!IsLoaded()) return;
    const AdmobBehaviour& b = detail::TheRuntime().behaviour;
    if (!detail::Present(state_, FullScreenAdKind::Interstitial, b.interstitialDuration,
                         b.interstitialClosableAfter))
        return;
    detail::Notify<State>(state_, [](State& st) { Raise(st, &InterstitialAd::OnAdOpening); });
}

void InterstitialAd::Destroy() {
    if (state_->destroyed) return;
    state_->destroyed = true;
    state_->loaded = false;
    // Only a pending load is cancelled. The host is not told to close an ad already on the screen;
    // its later close finds destroyed set and raises nothing.
    if (AdHost* host = detail::FindHost(); host && state_->load) host->Cancel(state_->load);
    state_->load = 0;
    detail::TheRuntime().counters.interstitialsDestroyed++;
}

bool InterstitialAd::IsDestroyed() const {
    return state_->destroyed;
}

const std::string& InterstitialAd::AdUnitId() const {
    return state_->adUnitId;
}

}  // namespace sdk::admob
