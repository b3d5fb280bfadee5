/*
 * Limits the fill amount and gives out the sprite's name.
 */
#include "engine/ui/image.h"

#include <algorithm>
#include <cmath>

namespace engine {

void Image::SetFillAmount(float value) {
    // NaN is tested first because std::clamp would return it unchanged.
    fillAmount_ = std::isnan(value) ? 0.0f : std::clamp(value, 0.0f, 1.0f);
}

const std::string& Image::spriteName() const {
    // Static, so the returned reference stays valid after the call.
    static const std::string none;
    return sprite ? sprite->name : none;
}

}  // namespace engine
