#pragma once
// Whole-view effects that the draw list applies for every backend alike: a short shake of the 3D
// view (the canvases stay put, so labels stay readable) and a flash of colour over it that fades
// out. Both run on real time, so they play while the game is paused or slowed.
//
// It also stands in for a vibration motor: each Device::Vibrate() that no haptic device takes
// (see SetHaptics) shakes the view briefly instead.
#include <functional>

#include "engine/core/system.h"
#include "engine/math/color.h"
#include "engine/math/vector.h"

namespace engine {

class ScreenEffects final : public System {
  public:
    // amplitude: a fraction of the view's height; seconds of real time. A stronger or longer
    // shake replaces a weaker one still running.
    void Shake(float amplitude, float seconds);
    // A colour over the 3D view, its alpha fading to 0 over seconds of real time.
    void Flash(Color color, float seconds);

    // The view's offset now, in pixels of a target of that height (y down).
    Vector2 ShakeOffset(float targetHeight) const;
    // The flash now (alpha 0 when none).
    Color FlashColor() const;
    bool Shaking() const { return now_ < shakeEnd_; }

    // The backend's haptic device: returns whether it played the vibration. Without one (or when
    // it returns false) a vibration shakes the view.
    void SetHaptics(std::function<bool()> vibrate) { haptics_ = std::move(vibrate); }
    // How a vibration shakes the view when no device plays it.
    float vibrationAmplitude = 0.006f;
    float vibrationSeconds = 0.18f;

    void LateFrame(World& world) override;

  private:
    double now_ = 0;
    double shakeStart_ = 0, shakeEnd_ = 0;
    float shakeAmplitude_ = 0;
    double flashStart_ = 0, flashEnd_ = 0;
    Color flash_{0, 0, 0, 0};
    int vibrations_ = -1;
    std::function<bool()> haptics_;
};

}  // namespace engine
