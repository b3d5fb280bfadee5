#pragma once
// One finger on the screen, as the input system reports it for the current frame.
#include "engine/math/vector.h"

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    // Pixels, origin at the bottom-left corner of the screen, y up.
    Vector2 position;
    // Movement since the previous frame, in pixels (zero in the frame the touch began).
    Vector2 deltaPosition;
    // Real seconds since the previous frame's report of this finger (zero when it began).
    float deltaTime = 0;
    int tapCount = 1;
    TouchPhase phase = TouchPhase::Began;
};

}  // namespace engine
