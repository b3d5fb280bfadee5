#include "sdk/admob/reward_based_video_ad.h"

#include <utility>

#include "sdk/admob/admob_runtime.h"

namespace sdk::admob {

// Only a reset for tests destroys the process-wide object's state.
struct RewardBasedVideoAd::State : detail::AdState<RewardBasedVideoAd> {};

namespace {

using State = RewardBasedVideoAd::State;
using detail::Raise;

}  // namespace

RewardBasedVideoAd::RewardBasedVideoAd() : state_(std::make_shared<State>(State{{this, {}}})) {}

RewardBasedVideoAd& RewardBasedVideoAd::Instance() {
    static RewardBasedVideoAd instance;
    return instance;
}

void ResetRewardedVideo() {
    RewardBasedVideoAd& ad = RewardBasedVideoAd::Instance();
    // Pending notifications of the old state stop; the handlers of a past process go.
    ad.state_->destroyed = true;
    ad.state_ = std::make_shared<State>(State{{&ad, {}}});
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
    state_->adUnitId = adUnitId;
    detail::Load(state_, "rewarded", request);
}

bool RewardBasedVideoAd::IsLoaded() const {
    // While any network's full-screen ad is on the screen, nothing else can be shown.
    AdHost* host = detail::FindHost();
    return state_->loaded && !(host && host->IsShowingFullScreenAd());
}

void RewardBasedVideoAd::Show() {
    if (!IsLoaded()) return;
    const AdmobBehaviour& b = detail::TheRuntime().behaviour;
    const Reward reward{b.rewardType, b.rewardAmount};
    if (!detail::Present<State>(
            state_, FullScreenAdKind::RewardedVideo, b.rewardedDuration, b.rewardedClosableAfter,
            [reward](State& st) { Raise(st, &RewardBasedVideoAd::OnAdRewarded, reward); }))
        return;
    detail::Notify<State>(state_, [](State& st) {
        Raise(st, &RewardBasedVideoAd::OnAdOpening);
        Raise(st, &RewardBasedVideoAd::OnAdStarted);
    });
}

}  // namespace sdk::admob
