#pragma once
// Where a pointer lies along a value control (slider, scrollbar): the fraction 0 at the start of
// the control's rectangle to 1 at its end, along axis 0 (x) or 1 (y), reversed if asked.
#include <optional>

#include "engine/math/vector.h"

namespace engine {

class Component;

// Nothing when the control has no rectangle of its own, or the point cannot be placed in it.
std::optional<float> DragFraction(const Component& control, Vector2 screenPoint, int axis,
                                  bool reversed);

}  // namespace engine
