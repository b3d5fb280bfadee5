/*
 * Runs the one rewarded video of the process: each load names its ad unit, and a showing uses the
 * load up. Host callbacks carry a weak pointer to the State and post what they learn as
 * notifications for the handlers. The object lives as long as the process, so a reset swaps in a
 * new State instead of deleting it, which cuts off the callbacks of the old one.
 */
#include "sdk/admob/reward_based_video_ad.h"

#include <utility>

#include "sdk/admob/admob_runtime.h"

namespace sdk::admob {

struct RewardBasedVideoAd::State {
    RewardBasedVideoAd* owner;
    std::string adUnitId;
    bool loaded = false;
    bool destroyed = false;  // only a reset for tests ends the process-wide object's state
    AdHost::Ticket load = 0;
};

namespace {

using State = RewardBasedVideoAd::State;

template <class... Args>
void Raise(State& s, engine::Event<Args...> RewardBasedVideoAd::*event, Args... args) {
    engine::Event<Args...> handlers = s.owner->*event;
    handlers.Invoke(args...);
}

}  // namespace

RewardBasedVideoAd::RewardBasedVideoAd() : state_(std::make_shared<State>(State{this, {}})) {}

RewardBasedVideoAd& RewardBasedVideoAd::Instance() {
    static RewardBasedVideoAd instance;
    return instance;
}

void ResetRewardedVideo() {
    RewardBasedVideoAd& ad = RewardBasedVideoAd::Instance();
    // Pending notifications of the old state stop; the handlers of a past process go.
    ad.state_->destroyed = true;
    // No cancel is needed: a load result still waiting finds its State gone or marked destroyed,
    // and drops out.
    ad.state_ = std::make_shared<State>(State{&ad, {}});
    ad.OnAdLoaded.Clear();
    ad.OnAdFailedToLoad.Clear();
    ad.OnAdOpening.Clear();
    ad.OnAdStarted.Clear();
    ad.OnAdRewarded.Clear();
    ad.OnAdClosed.Clear();
    ad.OnAdLeavingApplication.Clear();
}

namespace detail {
// The class befriends ResetRewardedVideo in the outer namespace, so that function does the work on
// the private State and this one only forwards to it.
void ResetRewardedVideoForTests() {
    ResetRewardedVideo();
}
}  // namespace detail

void RewardBasedVideoAd::LoadAd(const AdRequest& request, const std::string& adUnitId) {
    if (AdHost* host = detail::FindHost(); host && state_->load) host->Cancel(state_->load);
    state_->adUnitId = adUnitId;
    // Cleared before the load starts, so a video loaded for the previous unit cannot be shown
    // under the new identifier.
    state_->loaded = false;
    std::weak_ptr<State> weak = state_;
    state_->load =
        detail::StartLoad("rewarded", adUnitId, request, [weak](std::optional<std::string> error) {
            std::shared_ptr<State> s = weak.lock();
            if (!s || s->destroyed) return;
            s->load = 0;
            if (error) {
                Raise(*s, &RewardBasedVideoAd::OnAdFailedToLoad, AdFailedToLoadEventArgs{*error});
            } else {
                s->loaded = true;
                Raise(*s, &RewardBasedVideoAd::OnAdLoaded);
            }
        });
}

bool RewardBasedVideoAd::IsLoaded() const {
    // While any network's full-screen ad is on the screen, nothing else can be shown.
    AdHost* host = detail::FindHost();
    return state_->loaded && !(host && host->IsShowingFullScreenAd());
}

void RewardBasedVideoAd::Show() {
    if (!IsLoaded()) return;
    AdHost* host = detail::FindHost();
    if (!host) return;
    const AdmobBehaviour& b = detail::TheRuntime().behaviour;
    FullScreenAd ad{"AdMob",
                    state_->adUnitId,
                    FullScreenAdKind::RewardedVideo,
                    b.rewardedDuration,
                    b.rewardedClosableAfter,
                    AdsSdkSettings::ParseViewer(b.viewer)};
    // Copied into the callback, so the viewer earns the reward configured when the showing began,
    // even if Initialize rereads the settings meanwhile.
    Reward reward{b.rewardType, b.rewardAmount};
    std::weak_ptr<State> weak = state_;
    bool shown = host->ShowFullScreen(ad, [weak, reward](AdPresentationEvent e) {
        std::shared_ptr<State> s = weak.lock();
        if (!s) return;
        // Finished does not end the showing; an event other than Finished is taken as the close.
        if (e == AdPresentationEvent::Finished) {
            detail::Notify<State>(
                s, [reward](State& st) { Raise(st, &RewardBasedVideoAd::OnAdRewarded, reward); });
        } else {
            detail::Notify<State>(s, [](State& st) { Raise(st, &RewardBasedVideoAd::OnAdClosed); });
        }
    });
    if (!shown) return;
    state_->loaded = false;
    detail::TheRuntime().counters.adsShown++;
    // Both events travel in one notification, so they arrive in the same frame, opening first.
    detail::Notify<State>(state_, [](State& st) {
        Raise(st, &RewardBasedVideoAd::OnAdOpening);
        Raise(st, &RewardBasedVideoAd::OnAdStarted);
    });
}

}  // namespace sdk::admob
