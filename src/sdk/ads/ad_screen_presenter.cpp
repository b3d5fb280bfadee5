#include "sdk/ads/ad_screen_presenter.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/world.h"
#include "engine/errors.h"

namespace sdk {
namespace {

// Real-clock sums drift by a few ulps per frame; an ad of 5 s must end on its 300th frame.
constexpr double kClockSlack = 1e-6;

}  // namespace

double AdScreenPresenter::Now() const {
    return world().time().realtimeSinceStartup();
}

void AdScreenPresenter::Present(const FullScreenAd& ad,
                                std::function<void(AdPresentationEvent)> report) {
    if (current_)
        throw engine::InvalidOperationException("A full-screen ad is already on the screen.");
    current_ = Showing{ad, std::move(report), Now(), false, 0};
    ++presented_;
    const int serial = presented_;
    engine::RoutineId id = StartRoutine(Play());
    // The first step may already have closed the ad (or a report may have presented the next).
    if (current_ && presented_ == serial) current_->routine = id;
    OnScreenChanged();
}

double AdScreenPresenter::Elapsed() const {
    return current_ ? Now() - current_->startedAt : 0;
}

int AdScreenPresenter::SecondsLeft() const {
    if (!current_) return 0;
    double left = current_->ad.durationSeconds - Elapsed();
    if (left <= kClockSlack) return 0;
    return static_cast<int>(std::ceil(left - kClockSlack));
}

bool AdScreenPresenter::IsCloseButtonShown() const {
    if (!current_) return false;
    double elapsed = Elapsed() + kClockSlack;
    return current_->finished || elapsed >= current_->ad.closableAfterSeconds ||
           elapsed >= current_->ad.durationSeconds;
}

void AdScreenPresenter::CheckFinished() {
    if (!current_ || current_->finished) return;
    if (Elapsed() + kClockSlack < current_->ad.durationSeconds) return;
    current_->finished = true;
    auto report = current_->report;
    if (report) report(AdPresentationEvent::Finished);
}

bool AdScreenPresenter::PressClose() {
    if (!current_) return false;
    // A viewer who presses in the very frame the ad ends has watched it to its end.
    CheckFinished();
    if (!current_ || !IsCloseButtonShown()) return false;
    if (current_->routine != 0) StopRoutine(current_->routine);
    current_->routine = 0;
    End();
    return true;
}

void AdScreenPresenter::End(bool redraw) {
    Showing ended = std::move(*current_);
    current_.reset();
    if (redraw) OnScreenChanged();
    if (ended.report) ended.report(AdPresentationEvent::Closed);
}

engine::Routine AdScreenPresenter::Play() {
    const int serial = presented_;
    for (;;) {
        if (!current_ || presented_ != serial) co_return;
        CheckFinished();
        if (!current_ || presented_ != serial) co_return;
        const AdViewer viewer = current_->ad.viewer;
        if ((viewer == AdViewer::Watch && current_->finished) ||
            (viewer == AdViewer::Close && IsCloseButtonShown())) {
            current_->routine = 0;  // ending from inside: nothing to stop
            End();
            co_return;
        }
        OnScreenChanged();
        co_await engine::NextFrame{};
    }
}

void AdScreenPresenter::ShowBanner(int key, const BannerAd& banner, std::function<void()> onTap) {
    banners_[key] = Banner{banner, std::move(onTap)};
    OnScreenChanged();
}

void AdScreenPresenter::HideBanner(int key) {
    if (banners_.erase(key) > 0) OnScreenChanged();
}

std::vector<BannerAd> AdScreenPresenter::VisibleBanners() const {
    std::vector<BannerAd> out;
    for (const auto& [key, banner] : banners_) out.push_back(banner.ad);
    return out;
}

std::vector<int> AdScreenPresenter::BannerKeys() const {
    std::vector<int> out;
    for (const auto& [key, banner] : banners_) out.push_back(key);
    return out;
}

bool AdScreenPresenter::TapBanner(int key) {
    auto found = banners_.find(key);
    if (found == banners_.end()) return false;
    auto onTap = found->second.onTap;
    if (onTap) onTap();
    return true;
}

void AdScreenPresenter::OnDestroy() {
    // The screen goes away with the presenter: an ad on it counts as closed.
    if (current_) {
        current_->routine = 0;
        End(/*redraw=*/false);
    }
    banners_.clear();
}

}  // namespace sdk
