/*
 * Derives new rectangles from a given one by slicing, moving, resizing or scaling it, without
 * changing the input. Operations on edges work out the four borders and let MinMax turn them back
 * into position and size, while those on position or size fill in the fields directly. Dividing
 * checks the count first and then builds each part with the matching range function. Fractions and
 * amounts are not clamped, so results can reach outside the input or have a negative size.
 */
#include "extensions/scene/rect_extensions.h"

#include <algorithm>

#include "engine/errors.h"

namespace Extensions::RectExtensions {
namespace {

// Borders are taken as given, without sorting: an xMax below xMin yields a negative width, and the
// same holds for y.
engine::Rect MinMax(float xMin, float yMin, float xMax, float yMax) {
    return {xMin, yMin, xMax - xMin, yMax - yMin};
}

void CheckCount(int rectCount) {
    if (rectCount <= 0) {
        throw engine::ArgumentException("Cannot divide a rect into zero or negative parts.",
                                        "rectCount");
    }
}

}  // namespace

// Neighbouring parts compute their shared border from the same fraction, and the last part ends at
// n / n = 1, the full width. For x 0, width 90 and a count of 3 the parts start at about 0, 30 and
// 60.
std::vector<engine::Rect> DivideHorizontal(const engine::Rect& rect, int rectCount) {
    CheckCount(rectCount);
    std::vector<engine::Rect> out;
    const auto n = static_cast<float>(rectCount);
    for (int i = 0; i < rectCount; ++i) {
        out.push_back(
            HorizontalRange(rect, static_cast<float>(i) / n, static_cast<float>(i + 1) / n));
    }
    return out;
}

std::vector<engine::Rect> DivideVertical(const engine::Rect& rect, int rectCount) {
    CheckCount(rectCount);
    std::vector<engine::Rect> out;
    const auto n = static_cast<float>(rectCount);
    for (int i = 0; i < rectCount; ++i) {
        out.push_back(
            VerticalRange(rect, static_cast<float>(i) / n, static_cast<float>(i + 1) / n));
    }
    return out;
}

// Sorting the two fractions lets callers pass them in either order without getting a negative
// width from a positive one. With x 10 and width 100, the fractions 0.75 and 0.25 give x 35 and
// width 50.
engine::Rect HorizontalRange(const engine::Rect& rect, float leftBorderRange,
                             float rightBorderRange) {
    const float lo = std::min(leftBorderRange, rightBorderRange);
    const float hi = std::max(leftBorderRange, rightBorderRange);
    return MinMax(rect.xMin() + rect.width * lo, rect.yMin(), rect.xMin() + rect.width * hi,
                  rect.yMax());
}

engine::Rect VerticalRange(const engine::Rect& rect, float lowerBorderRange,
                           float upperBorderRange) {
    const float lo = std::min(lowerBorderRange, upperBorderRange);
    const float hi = std::max(lowerBorderRange, upperBorderRange);
    return MinMax(rect.xMin(), rect.yMin() + rect.height * lo, rect.xMax(),
                  rect.yMin() + rect.height * hi);
}

engine::Rect OffsetX(const engine::Rect& rect, float amount) {
    return {rect.x + amount, rect.y, rect.width, rect.height};
}

engine::Rect OffsetY(const engine::Rect& rect, float amount) {
    return {rect.x, rect.y + amount, rect.width, rect.height};
}

// Since the right edge stays put, a positive amount narrows the rectangle: x 10 and width 100
// moved by 20 become x 30 and width 80.
engine::Rect OffsetLeft(const engine::Rect& rect, float amount) {
    return MinMax(rect.xMin() + amount, rect.yMin(), rect.xMax(), rect.yMax());
}

engine::Rect OffsetRight(const engine::Rect& rect, float amount) {
    return MinMax(rect.xMin(), rect.yMin(), rect.xMax() + amount, rect.yMax());
}

// A positive amount moves the top edge down and so reduces the height, whereas in OffsetBottom it
// increases the height.
engine::Rect OffsetTop(const engine::Rect& rect, float amount) {
    return MinMax(rect.xMin(), rect.yMin() + amount, rect.xMax(), rect.yMax());
}

engine::Rect OffsetBottom(const engine::Rect& rect, float amount) {
    return MinMax(rect.xMin(), rect.yMin(), rect.xMax(), rect.yMax() + amount);
}

// Both sides move, so each dimension grows by twice the amount: width 100 expanded by 5 becomes
// 110.
engine::Rect Expand(const engine::Rect& rect, float amount) {
    return MinMax(rect.xMin() - amount, rect.yMin() - amount, rect.xMax() + amount,
                  rect.yMax() + amount);
}

// An amount above half of a dimension makes the edges cross and that size negative.
engine::Rect Shrink(const engine::Rect& rect, float amount) {
    return Expand(rect, -amount);
}

// The corner at x, y is the fixed point, not the centre, so growth goes towards xMax and yMax.
engine::Rect Scale(const engine::Rect& rect, float uniformScale) {
    return {rect.x, rect.y, rect.width * uniformScale, rect.height * uniformScale};
}

// With invertPivot, x 10, width 100 and factor 0.25 give x 85 and width 25, which keeps the far
// edge at 110.
engine::Rect ScaleWidth(const engine::Rect& rect, float factor, bool invertPivot) {
    const float x = invertPivot ? rect.x + (1 - factor) * rect.width : rect.x;
    return {x, rect.y, rect.width * factor, rect.height};
}

engine::Rect ScaleHeight(const engine::Rect& rect, float factor, bool invertPivot) {
    const float y = invertPivot ? rect.y + (1 - factor) * rect.height : rect.y;
    return {rect.x, y, rect.width, rect.height * factor};
}

// With invertPivot, x 10 and width 100 set to width 30 give x 80, so the far edge remains at 110.
engine::Rect WithSetWidth(const engine::Rect& rect, float width, bool invertPivot) {
    const float x = invertPivot ? rect.x + (rect.width - width) : rect.x;
    return {x, rect.y, width, rect.height};
}

engine::Rect WithSetHeight(const engine::Rect& rect, float height, bool invertPivot) {
    const float y = invertPivot ? rect.y + (rect.height - height) : rect.y;
    return {rect.x, y, rect.width, height};
}

}  // namespace Extensions::RectExtensions
