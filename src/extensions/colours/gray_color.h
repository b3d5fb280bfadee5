#pragma once
// A grey level with alpha.
#include <string>

#include "engine/math/color.h"
#include "engine/math/vector.h"

namespace Extensions {

struct GrayColor {
    float v = 0;
    float a = 0;

    constexpr GrayColor() = default;
    constexpr explicit GrayColor(float v_) : v(v_), a(1) {}
    constexpr GrayColor(float v_, float a_) : v(v_), a(a_) {}

    // (v, v, v, a).
    constexpr engine::Color ToColor() const { return {v, v, v, a}; }
    constexpr operator engine::Color() const { return ToColor(); }       // NOLINT
    constexpr operator engine::Vector4() const { return {v, v, v, a}; }  // NOLINT

    constexpr GrayColor WithValue(float value) const { return {value, a}; }
    constexpr GrayColor WithAlpha(float alpha) const { return {v, alpha}; }

    // "Gray(v, a)" with three decimals each, in the current culture.
    std::u16string ToString() const;
    // The byte forms of (v, v, v, a) as "RRGGBB" and "RRGGBBAA".
    std::u16string ToHtmlStringRGB() const;
    std::u16string ToHtmlStringRGBA() const;

    constexpr bool operator==(const GrayColor&) const = default;
};

}  // namespace Extensions
