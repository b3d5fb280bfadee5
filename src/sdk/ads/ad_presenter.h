#pragma once
// How the stand-in ad SDKs put their ads on the screen. A presenter shows one full-screen ad at a
// time (with its countdown and its close or skip button) and the banners; the headless presenter
// plays ads in simulated real time, a drawn presenter puts the same on the engine's canvas.
//
// Every call and every report happens on the main thread.
#include <functional>
#include <string>
#include <vector>

namespace sdk {

enum class FullScreenAdKind {
    Interstitial,   // an ad between two moments of play
    RewardedVideo,  // earns its reward only when watched to its end
    Video,          // a video the viewer may skip after a while
};

// What the simulated viewer does with a full-screen ad when nobody presses its buttons.
enum class AdViewer {
    Watch,  // watches to the end, then closes it
    Close,  // closes (or skips) it as soon as the button is offered
    None,   // does nothing: the close button must be pressed (a player, a test)
};

struct FullScreenAd {
    std::string network;  // the network's name, shown on the ad
    std::string adUnit;   // the ad unit or placement it was loaded for
    FullScreenAdKind kind = FullScreenAdKind::Interstitial;
    float durationSeconds = 5;       // real seconds until the ad has played to its end
    float closableAfterSeconds = 5;  // real seconds until the close (skip) button appears
    AdViewer viewer = AdViewer::Watch;
};

enum class AdPresentationEvent {
    Finished,  // the ad has played to its end (a rewarded video has earned its reward)
    Closed,    // the ad has left the screen; always the last report of a presentation
};

struct BannerAd {
    std::string network;
    std::string adUnit;
    int width = 320;  // in dots; 0 = the full width of the screen
    int height = 50;
    std::string position;  // "Top", "Bottom", "TopLeft", ... as the network names it
};

class IAdPresenter {
  public:
    virtual ~IAdPresenter() = default;

    // Puts the ad on the screen. report(Finished) comes when it has played to its end (never for
    // an ad closed earlier), report(Closed) when it leaves the screen. Either may come during the
    // call when the ad's timing allows it. Only one full-screen ad at a time: the caller checks
    // IsPresenting() first.
    virtual void Present(const FullScreenAd& ad,
                         std::function<void(AdPresentationEvent)> report) = 0;
    virtual bool IsPresenting() const = 0;

    // A banner identified by key is shown or updated; Hide removes it (an unknown key is fine).
    // onTap is called when the viewer taps it.
    virtual void ShowBanner(int key, const BannerAd& banner, std::function<void()> onTap) = 0;
    virtual void HideBanner(int key) = 0;
};

}  // namespace sdk
