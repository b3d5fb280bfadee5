#pragma once
// What the stand-in SDKs (the ad networks, the game services) need of the engine, per world: the
// main thread to deliver their notifications on, the real clock their latencies run on, and the
// screen their ads appear on.
//
// Notifications are never delivered inside the call that caused them: they wait for the input
// phase of a later frame, like callbacks that a phone's SDK posts to the app's main loop. While
// a full-screen ad is on the screen the game is paused: the time scale is held at 0 (no physics
// step runs and game time stands still) while the ad counts down on the real clock. A scale the
// game sets meanwhile is held back and takes effect when the ad closes; without one, the scale
// the game had comes back.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/system.h"
#include "sdk/ads/ad_presenter.h"

namespace engine {
class Component;
class World;
}  // namespace engine

namespace sdk {

class AdScreenPresenter;

class AdHost : public engine::System {
  public:
    using Ticket = std::uint64_t;

    // The world's host, created on first use. The thread that creates it is the main thread.
    static AdHost& Of(engine::World& world);

    explicit AdHost(engine::World& world);
    ~AdHost() override;
    AdHost(const AdHost&) = delete;
    AdHost& operator=(const AdHost&) = delete;

    engine::World& world() const { return world_; }
    // The world's real time since start-up, in seconds.
    double Now() const;
    bool IsMainThread() const { return std::this_thread::get_id() == mainThread_; }

    // Runs notify on the main thread, in the input phase of the first later frame whose real
    // time has reached Now() + delaySeconds; notifications due in the same frame run in the
    // order of their due times, then of posting. Safe from any thread: a post from another
    // thread counts its delay from the frame that takes it in, and gets ticket 0.
    Ticket Post(std::function<void()> notify, double delaySeconds = 0);
    // Drops a pending notification (main thread). False when it has run or never existed.
    bool Cancel(Ticket ticket);
    std::size_t PendingCount() const { return pending_.size(); }

    // Full-screen ads: one at a time. False, and nothing happens, when one is on the screen
    // already. Otherwise the world is suspended (no game time, no game updates) and the presenter
    // plays the ad; report comes on the main thread, after the world has resumed for Closed.
    bool ShowFullScreen(const FullScreenAd& ad, std::function<void(AdPresentationEvent)> report);
    bool IsShowingFullScreenAd() const { return showing_; }

    int NewBannerKey() { return ++lastBannerKey_; }
    void ShowBanner(int key, const BannerAd& banner, std::function<void()> onTap);
    void HideBanner(int key);

    // The presenter in use: the one set, else the presenter drawn on the engine's UI (which plays
    // on the real clock as the headless one does), created on first use on an object of its own,
    // "AdsSdkScreen", that survives scene loads.
    IAdPresenter& Presenter();
    // The default presenter when it is the one in use (after a first use), else none.
    AdScreenPresenter* DefaultPresenter() const;
    // Uses presenter, a component implementing IAdPresenter (another platform's screen, or the
    // bare headless presenter), for the ads shown from now on.
    void SetPresenter(engine::Component& presenter);

    // Expires when the world shuts down, for holders outside the world (the SDKs' singletons).
    std::weak_ptr<int> Life() const { return life_; }

    void BeginFrame(engine::World&) override;
    void Shutdown(engine::World&) override;

  private:
    struct Pending {
        double due;
        std::function<void()> notify;
    };
    struct Inbox {
        double delay;
        std::function<void()> notify;
    };

    void SetShowing(bool showing);

    engine::World& world_;
    std::thread::id mainThread_;
    std::shared_ptr<int> life_ = std::make_shared<int>(0);
    std::map<Ticket, Pending> pending_;
    Ticket lastTicket_ = 0;
    std::mutex inboxLock_;
    std::vector<Inbox> inbox_;
    bool showing_ = false;
    int lastBannerKey_ = 0;
    engine::Handle<engine::Component> presenter_;
    engine::Handle<AdScreenPresenter> defaultPresenter_;
};

// A host held from outside the world: reads as none once the world has shut down.
class AdHostRef {
  public:
    AdHostRef() = default;
    explicit AdHostRef(AdHost& host) : host_(&host), life_(host.Life()) {}
    AdHost* Get() const { return life_.expired() ? nullptr : host_; }

  private:
    AdHost* host_ = nullptr;
    std::weak_ptr<int> life_;
};

}  // namespace sdk
