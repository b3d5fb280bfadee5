#pragma once
// The fully transparent colour (0, 0, 0, 0); it has no fields, so all its values are equal.
#include <string>

#include "engine/math/color.h"
#include "engine/math/vector.h"

namespace Extensions {

struct TransparentColor {
    constexpr engine::Color ToColor() const { return {0, 0, 0, 0}; }
    constexpr operator engine::Color() const { return ToColor(); }  // NOLINT
    constexpr operator engine::Vector4() const { return {}; }       // NOLINT

    std::u16string ToString() const { return u"Transparent"; }
    std::u16string ToHtmlStringRGB() const { return u"000000"; }
    std::u16string ToHtmlStringRGBA() const { return u"00000000"; }

    constexpr bool operator==(const TransparentColor&) const = default;
};

}  // namespace Extensions
