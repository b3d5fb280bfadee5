#include "sdk/admob/banner_view.h"

#include <utility>

#include "sdk/admob/admob_runtime.h"

namespace sdk::admob {

struct BannerView::State : detail::AdState<BannerView> {
    AdSize size;
    AdPosition position;
    bool hidden = false;
    int key = 0;  // the banner's key on the screen; 0 until first put there
};

namespace {

using State = BannerView::State;

using detail::Raise;

// Puts the banner on the screen or takes it off, as its state says.
void UpdateScreen(const std::shared_ptr<State>& s) {
    AdHost* host = detail::FindHost();
    if (!host) return;
    const bool visible = s->loaded && !s->hidden && !s->destroyed;
    if (!visible) {
        // A banner hidden before its first load has no key yet, so the host has nothing to take
        // off.
        if (s->key != 0) host->HideBanner(s->key);
        return;
    }
    if (s->key == 0) s->key = host->NewBannerKey();
    BannerAd banner{"AdMob", s->adUnitId, s->size.Width(), s->size.Height(),
                    AdPositionName(s->position)};
    std::weak_ptr<State> weak = s;
    host->ShowBanner(s->key, banner, [weak] {
        std::shared_ptr<State> st = weak.lock();
        if (!st || st->destroyed) return;
        // The advertiser's page opens outside the app; the viewer comes back a frame later.
        detail::Notify<State>(st, [](State& x) {
            Raise(x, &BannerView::OnAdOpening);
            Raise(x, &BannerView::OnAdLeavingApplication);
        });
        // Posted separately, so the destroyed check runs again: a view destroyed by an opening
        // handler gets no OnAdClosed.
        detail::Notify<State>(st, [](State& x) { Raise(x, &BannerView::OnAdClosed); });
    });
}

}  // namespace

const char* AdPositionName(AdPosition position) {
    switch (position) {
        case AdPosition::Top:
            return "Top";
        case AdPosition::Bottom:
            return "Bottom";
        case AdPosition::TopLeft:
            return "TopLeft";
        case AdPosition::TopRight:
            return "TopRight";
        case AdPosition::BottomLeft:
            return "BottomLeft";
        case AdPosition::BottomRight:
            return "BottomRight";
        case AdPosition::Center:
            return "Center";
    }
    return "Bottom";
}

BannerView::BannerView(std::string adUnitId, AdSize size, AdPosition position)
    : state_(std::make_shared<State>(State{{this, std::move(adUnitId)}, size, position})) {
    detail::TheRuntime().counters.bannersCreated++;
}

BannerView::~BannerView() {
    Destroy();
}

void BannerView::LoadAd(const AdRequest& request) {
    if (state_->destroyed) return;
    // A banner shown goes on showing its ad while the next one loads.
    detail::Load<State>(state_, "banner", request, UpdateScreen, /*keepShown=*/true);
}

void BannerView::Show() {
    if (state_->destroyed) return;
    state_->hidden = false;
    UpdateScreen(state_);
}

void BannerView::Hide() {
    if (state_->destroyed) return;
    state_->hidden = true;
    UpdateScreen(state_);
}

void BannerView::Destroy() {
    if (state_->destroyed) return;
    // With the early return above, this lets the destructor call Destroy again without counting
    // the view twice.
    state_->destroyed = true;
    if (AdHost* host = detail::FindHost()) {
        if (state_->load) host->Cancel(state_->load);
        if (state_->key != 0) host->HideBanner(state_->key);
    }
    state_->load = 0;
    detail::TheRuntime().counters.bannersDestroyed++;
}

bool BannerView::IsLoaded() const {
    // Destroy leaves loaded set, so both flags must be tested.
    return state_->loaded && !state_->destroyed;
}
bool BannerView::IsHidden() const {
    return state_->hidden;
}
bool BannerView::IsDestroyed() const {
    return state_->destroyed;
}
bool BannerView::IsOnScreen() const {
    return IsLoaded() && !state_->hidden;
}
const std::string& BannerView::AdUnitId() const {
    return state_->adUnitId;
}
AdSize BannerView::Size() const {
    return state_->size;
}
AdPosition BannerView::Position() const {
    return state_->position;
}

}  // namespace sdk::admob
