#pragma once
// Colour adjustments on the engine's colour. Channels are never clamped, except in the byte
// forms of the hexadecimal texts (limited to [0, 1], times 255, truncated: 0.5 gives 127).
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/math/color.h"

namespace Extensions::ColorExtensions {

// The hue, saturation and value of the colour, each in [0, 1].
float GetHue(engine::Color color);
float GetSaturation(engine::Color color);
float GetValue(engine::Color color);

// Moves r, g and b a quarter of the way toward 1; alpha unchanged.
engine::Color Lighter(engine::Color color);
// Moves r, g and b toward 1 by factor, clamped into [0, 1]; alpha unchanged.
engine::Color Lighter(engine::Color color, float factor);
// r, g and b times 0.75; alpha unchanged.
engine::Color Darker(engine::Color color);
// r, g and b times factor, clamped into [0, 1] (the share that remains); alpha unchanged.
engine::Color Darker(engine::Color color, float factor);
// (1 - r, 1 - g, 1 - b); alpha unchanged.
engine::Color Inverse(engine::Color color);
// Every channel, alpha included, differs by less than 0.02.
bool EqualsApproximately(engine::Color color, engine::Color other);

// (r + g + b) / 3.
float Brightness(engine::Color color);
// 0.2126 r + 0.7152 g + 0.0722 b.
float BrightnessPerceptual(engine::Color color);
engine::Color WithAlpha(engine::Color color, float alpha);
engine::Color Opaque(engine::Color color);

// Through HSV with one component replaced, offset or scaled; the result is opaque. The hue is not
// wrapped here: the conversion back wraps a hue outside [0, 1].
engine::Color WithHue(engine::Color color, float hue);
engine::Color WithSaturation(engine::Color color, float saturation);
engine::Color OffsetHue(engine::Color color, float offset);
engine::Color OffsetSaturation(engine::Color color, float offset);
engine::Color ScaleSaturation(engine::Color color, float factor);

// r, g and b scaled so that Brightness gives brightness (not limited to 1); a colour darker
// than 0.001 becomes the grey of that level. Alpha unchanged.
engine::Color WithBrightness(engine::Color color, float brightness);
// The same for BrightnessPerceptual.
engine::Color WithBrightnessPerceptual(engine::Color color, float brightnessPerceptual);

// The byte forms of r, g, b and a as eight upper-case hexadecimal digits: (1, 0.5, 0, 1) gives
// "FF7F00FF".
std::u16string ToHexCode(engine::Color color);
// s without any "0x" and "#": fewer than 6 characters give fallback; characters 0-5 are the
// red, green and blue bytes (a pair that does not read keeps the fallback's byte); characters
// 6-7, when there are more than 7, the alpha byte (255 when absent or unreadable).
engine::Color ToColorFromHex(std::u16string_view s, engine::Color fallback);
// ToColorFromHex with a white fallback.
engine::Color ToColorFromHex(std::u16string_view s);
// s read as a hexadecimal byte (white space around it allowed; no sign or prefix), else
// defaultValue.
std::uint8_t TryParseByte(std::u16string_view s, std::uint8_t defaultValue);

}  // namespace Extensions::ColorExtensions
