#include "sdk/ads/ad_host.h"

#include <algorithm>
#include <utility>

#include "engine/core/game_events.h"
#include "engine/core/world.h"
#include "engine/errors.h"
#include "sdk/ads/ad_screen_presenter.h"
#include "sdk/ads/ui_ad_presenter.h"

namespace sdk {
namespace {

// Real-clock sums drift by a few ulps per frame; a notification due now must not slip a frame.
constexpr double kClockSlack = 1e-6;

}  // namespace

AdHost& AdHost::Of(engine::World& world) {
    return world.GetSystem<AdHost>();
}

AdHost::AdHost(engine::World& world) : world_(world), mainThread_(std::this_thread::get_id()) {}

AdHost::~AdHost() = default;

void AdHost::SetShowing(bool showing) {
    if (showing == showing_) return;
    showing_ = showing;
    world_.SetSuspended(showing);
}

double AdHost::Now() const {
    return world_.time().realtimeSinceStartup();
}

AdHost::Ticket AdHost::Post(std::function<void()> notify, double delaySeconds) {
    if (!notify) throw engine::ArgumentNullException("Value cannot be null.", "notify");
    if (delaySeconds < 0) delaySeconds = 0;
    if (!IsMainThread()) {
        std::lock_guard<std::mutex> lock(inboxLock_);
        inbox_.push_back(Inbox{delaySeconds, std::move(notify)});
        return 0;
    }
    Ticket ticket = ++lastTicket_;
    pending_.emplace(ticket, Pending{Now() + delaySeconds, std::move(notify)});
    return ticket;
}

bool AdHost::Cancel(Ticket ticket) {
    return pending_.erase(ticket) > 0;
}

void AdHost::BeginFrame(engine::World&) {
    {
        std::vector<Inbox> arrived;
        {
            std::lock_guard<std::mutex> lock(inboxLock_);
            arrived.swap(inbox_);
        }
        for (auto& item : arrived) {
            pending_.emplace(++lastTicket_, Pending{Now() + item.delay, std::move(item.notify)});
        }
    }
    // Only what is due now and was posted before this pass: a notification that posts another
    // (a load retried from its failure) never runs twice in one frame.
    const double now = Now();
    const Ticket last = lastTicket_;
    std::vector<std::pair<double, Ticket>> due;
    for (const auto& [ticket, item] : pending_) {
        if (ticket <= last && item.due <= now + kClockSlack) due.emplace_back(item.due, ticket);
    }
    std::sort(due.begin(), due.end());
    for (const auto& [when, ticket] : due) {
        auto found = pending_.find(ticket);
        if (found == pending_.end()) continue;  // cancelled by an earlier notification
        std::function<void()> notify = std::move(found->second.notify);
        pending_.erase(found);
        notify();
    }
}

void AdHost::Shutdown(engine::World&) {
    life_.reset();
    pending_.clear();
    std::lock_guard<std::mutex> lock(inboxLock_);
    inbox_.clear();
}

IAdPresenter& AdHost::Presenter() {
    if (engine::Component* set = presenter_.Get()) {
        if (auto* presenter = dynamic_cast<IAdPresenter*>(set)) return *presenter;
    }
    if (!defaultPresenter_) {
        engine::GameObject& screen = world_.CreateObject("AdsSdkScreen");
        world_.DontDestroyOnLoad(screen);
        defaultPresenter_ = &screen.AddComponent<UiAdPresenter>();
    }
    return *defaultPresenter_;
}

AdScreenPresenter* AdHost::DefaultPresenter() const {
    if (presenter_.Get()) return nullptr;
    return defaultPresenter_.Get();
}

void AdHost::SetPresenter(engine::Component& presenter) {
    if (!dynamic_cast<IAdPresenter*>(&presenter)) {
        throw engine::ArgumentException("The presenter must implement IAdPresenter.", "presenter");
    }
    presenter_ = &presenter;
}

bool AdHost::ShowFullScreen(const FullScreenAd& ad,
                            std::function<void(AdPresentationEvent)> report) {
    IAdPresenter& presenter = Presenter();
    if (showing_ || presenter.IsPresenting()) return false;
    SetShowing(true);
    std::weak_ptr<int> life = life_;
    const char* kind = ad.kind == FullScreenAdKind::Interstitial    ? "interstitial"
                       : ad.kind == FullScreenAdKind::RewardedVideo ? "rewarded"
                                                                    : "video";
    engine::GameEvents::Raise(world_, "adShown", {{"ad", kind}, {"network", ad.network}});
    const double shownAt = Now();
    auto finished = std::make_shared<bool>(false);
    presenter.Present(ad, [this, life, kind, network = ad.network, shownAt, finished,
                           report = std::move(report)](AdPresentationEvent e) {
        if (life.expired()) return;
        if (e == AdPresentationEvent::Finished) *finished = true;
        if (e == AdPresentationEvent::Closed) {
            engine::GameEvents::Raise(world_, "adClosed",
                                      {{"ad", kind},
                                       {"network", network},
                                       {"finished", *finished},
                                       {"seconds", Now() - shownAt}});
            SetShowing(false);
        }
        if (report) report(e);
    });
    return true;
}

void AdHost::ShowBanner(int key, const BannerAd& banner, std::function<void()> onTap) {
    Presenter().ShowBanner(key, banner, std::move(onTap));
}

void AdHost::HideBanner(int key) {
    // Nothing to hide before anything was shown, and no screen is made for it (at shutdown).
    if (engine::Component* set = presenter_.Get()) {
        if (auto* presenter = dynamic_cast<IAdPresenter*>(set)) presenter->HideBanner(key);
    } else if (AdScreenPresenter* headless = defaultPresenter_.Get()) {
        headless->HideBanner(key);
    }
}

}  // namespace sdk
