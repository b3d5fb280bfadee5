#pragma once
// The raw input of one frame as a backend reports it: what is held at the end of the frame, plus
// the presses and releases that happened during it (so that a press and release within one frame
// is not lost). The input system derives phases and deltas from consecutive frames.
#include <vector>

#include "engine/input/key_code.h"
#include "engine/math/vector.h"

namespace engine {

struct FingerSample {
    int fingerId = 0;
    Vector2 position;  // pixels, origin bottom-left, y up
    // The finger left the screen during this frame (position is where it left).
    bool released = false;
    // The platform stopped tracking the finger (a call, a system gesture).
    bool canceled = false;
};

struct InputFrame {
    // Every finger on the screen during the frame, and those that left it in this frame.
    std::vector<FingerSample> fingers;
    std::vector<KeyCode> keysHeld;
    std::vector<KeyCode> keysPressed;
    std::vector<KeyCode> keysReleased;
    Vector2 mousePosition;  // pixels, origin bottom-left, y up
    bool mouseButtonsHeld[3] = {false, false, false};
    bool mouseButtonsPressed[3] = {false, false, false};
    bool mouseButtonsReleased[3] = {false, false, false};
    Vector2 mouseScrollDelta;
    // The first game controller's left stick at the end of the frame, -1..1 each way (x to the
    // right, y up), zero inside its dead zone or without a controller.
    Vector2 gamepadStick;
    // The application lost the input focus or went to the background during the frame (another
    // window came to the front, the window was minimised, the phone's home button).
    bool focusLost = false;
};

}  // namespace engine
