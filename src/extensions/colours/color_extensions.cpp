/*
 * Adjusts, compares and converts colours as functions that return a new value and leave their
 * input alone. Hue and saturation edits go through ColorHSV and back, brightness edits scale red,
 * green and blue together, and hex conversion passes through bytes. Brightness results are not
 * clamped, so channels can exceed 1 until ToByte limits them.
 */
#include "extensions/colours/color_extensions.h"

#include <algorithm>
#include <cmath>

#include "extensions/colours/color_hsv.h"

namespace Extensions::ColorExtensions {

namespace {

using engine::Color;

// Limited to [0, 1], times 255, truncated; not-a-number gives 0.
std::uint8_t ToByte(float channel) {
    if (!(channel > 0)) return 0;
    // 0.5 becomes 127.5 and then 127; only a channel of 1 or more reaches 255.
    return static_cast<std::uint8_t>(std::min(channel, 1.0f) * 255.0f);
}

void AppendHexByte(std::u16string& text, std::uint8_t value) {
    constexpr char16_t kHex[] = u"0123456789ABCDEF";
    text.push_back(kHex[value >> 4]);
    text.push_back(kHex[value & 0xF]);
}

// The white space of the platform's number parsing: tab to carriage return, and the blank.
bool IsNumberWhiteSpace(char16_t c) {
    return c == u' ' || (c >= u'\t' && c <= u'\r');
}

int HexDigitValue(char16_t c) {
    if (c >= u'0' && c <= u'9') return c - u'0';
    if (c >= u'A' && c <= u'F') return c - u'A' + 10;
    if (c >= u'a' && c <= u'f') return c - u'a' + 10;
    return -1;
}

std::u16string RemoveAll(std::u16string text, std::u16string_view what) {
    // The search resumes where the match was cut out, so text joined across the cut is not matched
    // again: 00xx loses its inner 0x and keeps the outer one.
    for (std::size_t at = text.find(what); at != std::u16string::npos; at = text.find(what, at)) {
        text.erase(at, what.size());
    }
    return text;
}

Color WithHsv(Color color, float ColorHSV::*component, float value) {
    ColorHSV hsv(color);
    hsv.*component = value;
    // Alpha is set to 1 here, so the hue and saturation edits do not carry over the input's alpha,
    // while the brightness edits do.
    return hsv.WithAlpha(1).ToColor();
}

}  // namespace

float GetHue(Color color) {
    return ColorHSV(color).h;
}
float GetSaturation(Color color) {
    return ColorHSV(color).s;
}
float GetValue(Color color) {
    return ColorHSV(color).v;
}

Color Lighter(Color color) {
    return Lighter(color, 0.25f);
}

Color Lighter(Color color, float factor) {
    factor = std::clamp(factor, 0.0f, 1.0f);
    // Moves each channel by factor of its distance to 1: 0.2 with factor 0.25 becomes 0.2 + 0.8 *
    // 0.25 = 0.4.
    return {color.r + (1 - color.r) * factor, color.g + (1 - color.g) * factor,
            color.b + (1 - color.b) * factor, color.a};
}

Color Darker(Color color) {
    return {color.r * 0.75f, color.g * 0.75f, color.b * 0.75f, color.a};
}

Color Darker(Color color, float factor) {
    factor = std::clamp(factor, 0.0f, 1.0f);
    // Here factor is the share that stays, so 1 changes nothing and 0 gives black; the form
    // without a factor matches 0.75.
    return {color.r * factor, color.g * factor, color.b * factor, color.a};
}

Color Inverse(Color color) {
    return {1 - color.r, 1 - color.g, 1 - color.b, color.a};
}

bool EqualsApproximately(Color color, Color other) {
    return std::fabs(color.r - other.r) < 0.02f && std::fabs(color.g - other.g) < 0.02f &&
           std::fabs(color.b - other.b) < 0.02f && std::fabs(color.a - other.a) < 0.02f;
}

float Brightness(Color color) {
    return (color.r + color.g + color.b) * 0.33333334f;
}

float BrightnessPerceptual(Color color) {
    return 0.2126f * color.r + 0.7152f * color.g + 0.0722f * color.b;
}

Color WithAlpha(Color color, float alpha) {
    return {color.r, color.g, color.b, alpha};
}

Color Opaque(Color color) {
    return WithAlpha(color, 1);
}

Color WithHue(Color color, float hue) {
    return WithHsv(color, &ColorHSV::h, hue);
}

Color WithSaturation(Color color, float saturation) {
    return WithHsv(color, &ColorHSV::s, saturation);
}

Color OffsetHue(Color color, float offset) {
    return WithHue(color, GetHue(color) + offset);
}

Color OffsetSaturation(Color color, float offset) {
    return WithSaturation(color, GetSaturation(color) + offset);
}

Color ScaleSaturation(Color color, float factor) {
    return WithSaturation(color, GetSaturation(color) * factor);
}

namespace {

Color ScaledToBrightness(Color color, float current, float brightness) {
    // Near black the ratio would explode or divide by 0, so a grey of the wanted level is used;
    // the weights of both brightness measures add up to 1, which gives a grey its own level.
    if (current < 0.001f) return {brightness, brightness, brightness, color.a};
    // For (0.2, 0.4, 0.6) with mean 0.4 and target 0.6 the scale is 1.5, giving (0.3, 0.6, 0.9).
    float scale = brightness / current;
    return {color.r * scale, color.g * scale, color.b * scale, color.a};
}

}  // namespace

Color WithBrightness(Color color, float brightness) {
    return ScaledToBrightness(color, Brightness(color), brightness);
}

Color WithBrightnessPerceptual(Color color, float brightnessPerceptual) {
    return ScaledToBrightness(color, BrightnessPerceptual(color), brightnessPerceptual);
}

std::u16string ToHexCode(Color color) {
    std::u16string text;
    for (float channel : {color.r, color.g, color.b, color.a}) AppendHexByte(text, ToByte(channel));
    return text;
}

Color ToColorFromHex(std::u16string_view s, Color fallback) {
    std::u16string digits = RemoveAll(RemoveAll(std::u16string(s), u"0x"), u"#");
    if (digits.size() < 6) return fallback;
    std::u16string_view d = digits;
    // A pair that does not parse takes only its own channel from fallback, first cut to a byte;
    // #FF8000 gives bytes 255, 128 and 0.
    std::uint8_t r = TryParseByte(d.substr(0, 2), ToByte(fallback.r));
    std::uint8_t g = TryParseByte(d.substr(2, 2), ToByte(fallback.g));
    std::uint8_t b = TryParseByte(d.substr(4, 2), ToByte(fallback.b));
    // Alpha needs two digits, so a lone seventh digit is ignored, and a missing or unparsable
    // alpha means opaque, not fallback's alpha.
    std::uint8_t a = digits.size() > 7 ? TryParseByte(d.substr(6, 2), 255) : 255;
    return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
}

Color ToColorFromHex(std::u16string_view s) {
    return ToColorFromHex(s, Color::White());
}

std::uint8_t TryParseByte(std::u16string_view s, std::uint8_t defaultValue) {
    std::size_t begin = 0, end = s.size();
    while (begin < end && IsNumberWhiteSpace(s[begin])) ++begin;
    while (end > begin && IsNumberWhiteSpace(s[end - 1])) --end;
    if (begin == end) return defaultValue;
    unsigned value = 0;
    for (std::size_t k = begin; k < end; ++k) {
        int digit = HexDigitValue(s[k]);
        if (digit < 0) return defaultValue;
        value = value * 16 + static_cast<unsigned>(digit);
        // Tested after each digit so that long input cannot wrap the accumulator: 100 reaches 256
        // and gives the default, while 00FF still gives 255.
        if (value > 255) return defaultValue;
    }
    return static_cast<std::uint8_t>(value);
}

}  // namespace Extensions::ColorExtensions
