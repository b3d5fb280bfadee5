#pragma once
// The measure of a label's text, shared by layout and both backends' draw list: widths come from
// the advance widths of the UI font (DejaVu Sans; bold about 9 % wider), so that a text sized
// here fits its box whichever backend rasterises it. Sizes are in the label's own units (canvas
// units for a label, pixels for a draw command).
#include <string_view>

#include "engine/math/vector.h"
#include "engine/ui/text.h"

namespace engine::ui {

// Height of one line at size 1 (ascent plus descent of the font).
inline constexpr float kLineHeightPerSize = 1.164f;

// The width of one line at size 1.
float LineWidthPerSize(std::string_view utf8Line, FontStyle style);
// The size of the whole text ('\n' splits lines) at the given font size.
Vector2 MeasureText(std::string_view utf8, float fontSize, FontStyle style, float lineSpacing = 1);
// The size a label draws at in a box of the given size: fontSize without best fit; with it, the
// largest whole size between resizeTextMinSize and resizeTextMaxSize at which the text fits
// (resizeTextMinSize when nothing fits).
float FittedFontSize(const Text& text, Vector2 boxSize);

}  // namespace engine::ui
