/*
 * Converts colours between RGB and HSV and derives palettes, blends and texts from the HSV form.
 * Hue is a fraction of a full turn, so the constructor divides its count of sixths by 6 and
 * ToColor multiplies it back. The palettes step round the circle through OffsetHue, and the HTML
 * texts go through ToColor first, so they show the RGB bytes, not h, s and v.
 */
#include "extensions/colours/color_hsv.h"

#include <algorithm>
#include <cmath>

#include "engine/errors.h"
#include "extensions/colours/color_extensions.h"
#include "extensions/colours/colour_text.h"
#include "extensions/numbers/float_extensions.h"

namespace Extensions {

namespace {

float WrapHue(float hue) {
    return FloatExtensions::WrapToUnit(hue);
}

[[noreturn]] void BadIndex() {
    throw engine::ArgumentOutOfRangeException("Index must be 0 (h), 1 (s), 2 (v) or 3 (a).",
                                              "index");
}

}  // namespace

ColorHSV::ColorHSV(engine::Color color) : a(color.a) {
    float max = std::max({color.r, color.g, color.b});
    float min = std::min({color.r, color.g, color.b});
    float delta = max - min;
    v = max;
    // Black has a maximum of 0; its saturation is set to 0 rather than divided by zero.
    s = max == 0 ? 0 : delta / max;
    // A grey has no hue. Leaving here with 0 also keeps delta out of the divisions below.
    if (delta == 0) {
        h = 0;
        return;
    }
    // The largest channel picks the base in sixths of a turn: red 0, green 2, blue 4. For (0, 0.5,
    // 1) blue leads, giving 4 - 0.5 = 3.5, a hue of about 0.583.
    if (max == color.r) {
        h = (color.g - color.b) / delta;
    } else if (max == color.g) {
        h = 2 + (color.b - color.r) / delta;
    } else {
        h = 4 + (color.r - color.g) / delta;
    }
    h /= 6;
    // Red leading with more blue than green comes out negative: (1, 0, 0.5) gives about -0.083,
    // moved to 0.917.
    if (h < 0) h += 1;
}

float& ColorHSV::operator[](int index) {
    switch (index) {
        case 0:
            return h;
        case 1:
            return s;
        case 2:
            return v;
        case 3:
            return a;
        default:
            BadIndex();
    }
}

float ColorHSV::operator[](int index) const {
    // The cast only lets both forms share one index check; nothing is written through it.
    return const_cast<ColorHSV&>(*this)[index];
}

ColorHSV ColorHSV::OffsetHue(float angle) const {
    return WithHue(WrapHue(h + angle / 360.0f));
}

std::vector<ColorHSV> ColorHSV::GetAnalogousPalette(int count, bool withComplementary) const {
    std::vector<ColorHSV> palette{*this};
    // An odd count puts the extra colour below: 5 gives three below and two above. A count of 0 or
    // less adds none.
    for (int k = 1; k <= count - count / 2; ++k) palette.push_back(OffsetHue(-30.0f * k));
    for (int k = 1; k <= count / 2; ++k) palette.push_back(OffsetHue(30.0f * k));
    if (withComplementary) palette.push_back(OffsetHue(180));
    return palette;
}

std::vector<ColorHSV> ColorHSV::GetTriadicPalette(bool withComplementary) const {
    std::vector<ColorHSV> palette{*this, OffsetHue(-120), OffsetHue(120)};
    if (withComplementary) palette.push_back(OffsetHue(180));
    return palette;
}

std::vector<ColorHSV> ColorHSV::GetTetradicPalette() const {
    return {*this, OffsetHue(60), OffsetHue(180), OffsetHue(180).OffsetHue(60)};
}

engine::Color ColorHSV::ToColor() const {
    float hue = h;
    if (!std::isfinite(hue)) {
        hue = 0;
    } else if (hue < 0 || hue > 1) {
        // Subtracting the floor also lifts negatives: -0.25 becomes 0.75.
        hue -= std::floor(hue);
    }
    if (s == 0) return {v, v, v, a};
    float h6 = hue * 6;
    float sector = std::floor(h6);
    // f is the position inside the sector: q falls and t rises with it, while v and p are the
    // highest and lowest channels. Hue 0.25 with s = v = 1 gives sector 1, f = 0.5 and the colour
    // (0.5, 1, 0).
    float f = h6 - sector;
    float p = v * (1 - s);
    float q = v * (1 - s * f);
    float t = v * (1 - s * (1 - f));
    switch (static_cast<int>(sector) % 6) {  // hue 1 is sector 6, red again
        case 0:
            return {v, t, p, a};
        case 1:
            return {q, v, p, a};
        case 2:
            return {p, v, t, a};
        case 3:
            return {p, q, v, a};
        case 4:
            return {t, p, v, a};
        default:
            return {v, p, q, a};
    }
}

ColorHSV ColorHSV::Lerp(const ColorHSV& a, const ColorHSV& b, float t) {
    return LerpUnclamped(a, b, FloatExtensions::ClampToUnit(t));
}

ColorHSV ColorHSV::LerpUnclamped(const ColorHSV& a, const ColorHSV& b, float t) {
    // The wrapped difference is the upward way round; above half a turn, going down is shorter.
    // From 0.1 to 0.9 it is 0.8, so d becomes -0.2. Exactly 0.5 goes upward.
    float d = WrapHue(b.h - a.h);
    if (d > 0.5f) d -= 1;
    return {WrapHue(a.h + d * t), a.s + (b.s - a.s) * t, a.v + (b.v - a.v) * t,
            a.a + (b.a - a.a) * t};
}

std::u16string ColorHSV::ToString() const {
    return Detail::FormatChannels(u"HSVA({0:F3}, {1:F3}, {2:F3}, {3:F3})", {h, s, v, a});
}

std::u16string ColorHSV::ToHtmlStringRGB() const {
    return ToHtmlStringRGBA().substr(0, 6);
}

std::u16string ColorHSV::ToHtmlStringRGBA() const {
    return ColorExtensions::ToHexCode(ToColor());
}

}  // namespace Extensions
