#pragma once
// What the value controls (slider, scrollbar) share: the axis and sense of their direction, where a
// pointer lies along them, and the span of a part (handle, fill) along the axis.
#include <optional>

#include "engine/math/vector.h"

namespace engine {

class Component;
class RectTransform;

// The axis of a control's direction (0: x, 1: y), and whether its value runs against the axis;
// Direction is either control's: LeftToRight, RightToLeft, BottomToTop, TopToBottom.
template <class Direction>
constexpr int AxisOf(Direction direction) {
    return direction == Direction::LeftToRight || direction == Direction::RightToLeft ? 0 : 1;
}
template <class Direction>
constexpr bool RunsBackwards(Direction direction) {
    return direction == Direction::RightToLeft || direction == Direction::TopToBottom;
}

// Where a pointer lies along the control: the fraction 0 at the start of the control's rectangle
// to 1 at its end, along axis, reversed if asked. Nothing when the control has no rectangle of
// its own, or the point cannot be placed in it.
std::optional<float> DragFraction(const Component& control, Vector2 screenPoint, int axis,
                                  bool reversed);

// Anchors part from lo to hi of its parent along axis; the other axis is left as it is.
void SetAnchorSpan(RectTransform& part, int axis, float lo, float hi);

}  // namespace engine
