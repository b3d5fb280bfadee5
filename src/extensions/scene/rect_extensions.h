#pragma once
// Plain rectangle arithmetic; each result is a new rectangle. xMin = x, xMax = x + width,
// yMin = y (the top edge: y grows downward), yMax = y + height.
#include <vector>

#include "engine/math/rect.h"

namespace Extensions::RectExtensions {

// rectCount rectangles side by side: HorizontalRange(rect, i / n, (i + 1) / n). A count of 0 or
// less fails with an argument error for "rectCount".
std::vector<engine::Rect> DivideHorizontal(const engine::Rect& rect, int rectCount);
// The same stacked, with VerticalRange.
std::vector<engine::Rect> DivideVertical(const engine::Rect& rect, int rectCount);

// From xMin + width * (the smaller fraction) to xMin + width * (the larger), full height.
engine::Rect HorizontalRange(const engine::Rect& rect, float leftBorderRange,
                             float rightBorderRange);
// From yMin + height * (the smaller fraction) to yMin + height * (the larger), full width.
engine::Rect VerticalRange(const engine::Rect& rect, float lowerBorderRange,
                           float upperBorderRange);

engine::Rect OffsetX(const engine::Rect& rect, float amount);
engine::Rect OffsetY(const engine::Rect& rect, float amount);
// One edge moved by amount (xMin, xMax, yMin, yMax), the others fixed.
engine::Rect OffsetLeft(const engine::Rect& rect, float amount);
engine::Rect OffsetRight(const engine::Rect& rect, float amount);
engine::Rect OffsetTop(const engine::Rect& rect, float amount);
engine::Rect OffsetBottom(const engine::Rect& rect, float amount);

// Every edge moved outward (Expand) or inward (Shrink) by amount.
engine::Rect Expand(const engine::Rect& rect, float amount);
engine::Rect Shrink(const engine::Rect& rect, float amount);

// Width and height multiplied, position kept.
engine::Rect Scale(const engine::Rect& rect, float uniformScale);
// One size multiplied; with invertPivot the far edge stays fixed (x or y moves by
// (1 - factor) * the old size), else the position is kept.
engine::Rect ScaleWidth(const engine::Rect& rect, float factor, bool invertPivot = false);
engine::Rect ScaleHeight(const engine::Rect& rect, float factor, bool invertPivot = false);
// The size replaced; with invertPivot the far edge stays fixed (x or y moves by old size - new
// size).
engine::Rect WithSetWidth(const engine::Rect& rect, float width, bool invertPivot = false);
engine::Rect WithSetHeight(const engine::Rect& rect, float height, bool invertPivot = false);

}  // namespace Extensions::RectExtensions
