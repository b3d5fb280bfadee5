#pragma once
// The ad screen's logic without drawing (the windowed presenter draws it): plays full-screen ads on
// the world's real clock through a waiting routine (so a headless run plays them in simulated real
// time), keeps the countdown and the close button as state that tests and players can read and
// press, and records the banners on the screen.
#include <functional>
#include <map>
#include <optional>
#include <vector>

#include "engine/core/component.h"
#include "sdk/ads/ad_presenter.h"

namespace sdk {

class AdScreenPresenter : public engine::ComponentOf<AdScreenPresenter>, public IAdPresenter {
  public:
    AdScreenPresenter() = default;
    // A copy starts with nothing on the screen.
    AdScreenPresenter(const AdScreenPresenter& other) : ComponentOf(other) {}

    void Present(const FullScreenAd& ad, std::function<void(AdPresentationEvent)> report) override;
    bool IsPresenting() const override { return current_.has_value(); }
    void ShowBanner(int key, const BannerAd& banner, std::function<void()> onTap) override;
    void HideBanner(int key) override;

    // The ad on the screen, or none.
    const FullScreenAd* Current() const { return current_ ? &current_->ad : nullptr; }
    // Real seconds the ad has been on the screen.
    double Elapsed() const;
    // The countdown the ad shows: whole seconds left until its end (0 once it has played).
    int SecondsLeft() const;
    bool IsCloseButtonShown() const;
    bool HasFinished() const { return current_ && current_->finished; }
    // The viewer presses the close (skip) button: the ad leaves the screen at once. False, and
    // nothing happens, while the button is not shown or no ad is on the screen.
    bool PressClose();

    // Full-screen ads presented so far.
    int PresentedCount() const { return presented_; }

    std::vector<BannerAd> VisibleBanners() const;
    // The keys of the banners on the screen, in the order of VisibleBanners().
    std::vector<int> BannerKeys() const;
    // The viewer taps the banner with this key; false when it is not on the screen.
    bool TapBanner(int key);

    void OnDestroy() override;

  protected:
    // After every change of what the screen shows (an ad's start, each frame of it, its end, a
    // banner), so a drawn presenter can follow.
    virtual void OnScreenChanged() {}

  private:
    struct Showing {
        FullScreenAd ad;
        std::function<void(AdPresentationEvent)> report;
        double startedAt = 0;
        bool finished = false;
        engine::RoutineId routine = 0;
    };
    struct Banner {
        BannerAd ad;
        std::function<void()> onTap;
    };

    engine::Routine Play();
    // Reports Finished once the ad has played to its end.
    void CheckFinished();
    void End(bool redraw = true);
    double Now() const;

    std::optional<Showing> current_;
    std::map<int, Banner> banners_;
    int presented_ = 0;
};

}  // namespace sdk
