#include "engine/render/screen_effects.h"

#include <algorithm>
#include <cmath>

#include "engine/core/world.h"
#include "engine/platform/device.h"

namespace engine {

void ScreenEffects::Shake(float amplitude, float seconds) {
    if (!(amplitude > 0) || !(seconds > 0)) return;
    // What is left of the running shake, at its current strength.
    const float left =
        Shaking()
            ? shakeAmplitude_ * static_cast<float>((shakeEnd_ - now_) / (shakeEnd_ - shakeStart_))
            : 0.0f;
    if (amplitude < left) return;
    shakeAmplitude_ = amplitude;
    shakeStart_ = now_;
    shakeEnd_ = now_ + seconds;
}

void ScreenEffects::Flash(Color color, float seconds) {
    if (!(seconds > 0) || !(color.a > 0)) return;
    flash_ = color;
    flashStart_ = now_;
    flashEnd_ = now_ + seconds;
}

Vector2 ScreenEffects::ShakeOffset(float targetHeight) const {
    if (!Shaking()) return {};
    const double t = now_ - shakeStart_;
    const float fade = static_cast<float>((shakeEnd_ - now_) / (shakeEnd_ - shakeStart_));
    const float a = shakeAmplitude_ * fade * fade * targetHeight;
    // Two incommensurate frequencies per axis: a jitter that never settles into a pattern.
    const float x = static_cast<float>(std::sin(t * 71.0) * 0.6 + std::sin(t * 113.0) * 0.4);
    const float y = static_cast<float>(std::cos(t * 89.0) * 0.6 + std::sin(t * 127.0) * 0.4);
    return {x * a, y * a};
}

Color ScreenEffects::FlashColor() const {
    if (now_ >= flashEnd_) return {0, 0, 0, 0};
    Color c = flash_;
    const float left = static_cast<float>((flashEnd_ - now_) / (flashEnd_ - flashStart_));
    c.a *= left * left;
    return c;
}

void ScreenEffects::LateFrame(World& world) {
    now_ = world.time().realtimeSinceStartup();
    const int count = Device::VibrationCount();
    // vibrations_ starts at -1, so the first frame only takes a baseline; several vibrations in
    // one frame give one shake.
    if (vibrations_ >= 0 && count > vibrations_) {
        if (!haptics_ || !haptics_()) Shake(vibrationAmplitude, vibrationSeconds);
    }
    vibrations_ = count;
}

}  // namespace engine
