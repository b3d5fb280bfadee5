#pragma once
// A colour as hue, saturation and value (each nominally in [0, 1], hue 0 and 1 both red) with
// alpha; palettes of colour schemes and blending that goes the shorter way round the hue circle.
#include <string>
#include <vector>

#include "engine/math/color.h"
#include "engine/math/vector.h"

namespace Extensions {

struct ColorHSV {
    float h = 0;
    float s = 0;
    float v = 0;
    float a = 0;

    constexpr ColorHSV() = default;
    // The standard RGB to HSV conversion, alpha copied; also the conversion from a colour.
    ColorHSV(engine::Color color);  // NOLINT(google-explicit-constructor)
    constexpr ColorHSV(float h_, float s_, float v_) : h(h_), s(s_), v(v_), a(1) {}
    constexpr ColorHSV(float h_, float s_, float v_, float a_) : h(h_), s(s_), v(v_), a(a_) {}

    // 0 h, 1 s, 2 v, 3 a; another index raises ArgumentOutOfRangeException ("index").
    float& operator[](int index);
    float operator[](int index) const;

    ColorHSV WithHue(float hue) const { return {hue, s, v, a}; }
    ColorHSV WithSaturation(float saturation) const { return {h, saturation, v, a}; }
    ColorHSV WithValue(float value) const { return {h, s, value, a}; }
    ColorHSV WithAlpha(float alpha) const { return {h, s, v, alpha}; }
    // The hue moved by angle degrees, wrapped into [0, 1).
    ColorHSV OffsetHue(float angle) const;
    // OffsetHue(180).
    ColorHSV Complementary() const { return OffsetHue(180); }

    // This colour, then count - count / 2 colours 30 degrees apart below its hue and count / 2
    // above it, nearest first; then the complement when asked.
    std::vector<ColorHSV> GetAnalogousPalette(int count, bool withComplementary) const;
    // This colour, -120 and +120 degrees; then the complement when asked.
    std::vector<ColorHSV> GetTriadicPalette(bool withComplementary) const;
    // This colour, +60, +180 and +240 degrees.
    std::vector<ColorHSV> GetTetradicPalette() const;

    // The RGB of (h, s, v) with alpha a; a hue outside [0, 1] is wrapped into it first (not a
    // number or an infinite hue counts as 0). Nothing is clamped.
    engine::Color ToColor() const;
    operator engine::Color() const { return ToColor(); }  // NOLINT(google-explicit-constructor)
    // (h, s, v, a).
    operator engine::Vector4() const { return {h, s, v, a}; }  // NOLINT

    // LerpUnclamped with t limited to [0, 1].
    static ColorHSV Lerp(const ColorHSV& a, const ColorHSV& b, float t);
    // The hue the shorter way round (0.9 toward 0.1 passes 0), s, v and alpha straight.
    static ColorHSV LerpUnclamped(const ColorHSV& a, const ColorHSV& b, float t);

    // "HSVA(h, s, v, a)" with three decimals each, in the current culture.
    std::u16string ToString() const;
    // The byte forms of ToColor() as "RRGGBB" and "RRGGBBAA".
    std::u16string ToHtmlStringRGB() const;
    std::u16string ToHtmlStringRGBA() const;

    constexpr bool operator==(const ColorHSV&) const = default;
};

}  // namespace Extensions
