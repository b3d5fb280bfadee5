#include "engine/input/input.h"

#include <algorithm>
#include <cmath>

#include "engine/core/world.h"
#include "engine/errors.h"

namespace engine {
namespace {

bool Contains(const std::vector<KeyCode>& keys, KeyCode key) {
    return std::find(keys.begin(), keys.end(), key) != keys.end();
}

void AddOnce(std::vector<KeyCode>& keys, KeyCode key) {
    if (!Contains(keys, key)) keys.push_back(key);
}

// Ended and Canceled touches show for one frame: they are still in fingers_, but neither the next
// reference nor a carried frame takes them over.
bool OnScreen(TouchPhase phase) {
    return phase != TouchPhase::Ended && phase != TouchPhase::Canceled;
}

// A position on the grid of sixteenths of a pixel; a position that is no number is 0.
float OnGrid(float v) {
    if (!std::isfinite(v)) return 0;
    constexpr float kLimit = 1u << 20;  // far beyond any screen, and exact on the grid
    return static_cast<float>(
        std::nearbyint(static_cast<double>(std::clamp(v, -kLimit, kLimit)) * 16.0) / 16.0);
}

Vector2 OnGrid(Vector2 v) {
    return {OnGrid(v.x), OnGrid(v.y)};
}

}  // namespace

void Input::Apply(const InputFrame& frame) {
    std::int64_t now = world_.time().frameCount();
    if (now != frame_) {
        // The first report of a frame: what was on the screen before it is the reference.
        fingersBefore_.clear();
        for (const Finger& f : fingers_) {
            if (OnScreen(f.touch.phase)) fingersBefore_.push_back(f);
        }
        keysHeldBefore_ = keysHeld_;
        std::copy(std::begin(mouseHeld_), std::end(mouseHeld_), std::begin(mouseHeldBefore_));
        frame_ = now;
    }
    // Filled in place: a report allocates nothing once the storage has grown.
    InputFrame& f = onGrid_;
    f.fingers.assign(frame.fingers.begin(), frame.fingers.end());
    for (FingerSample& s : f.fingers) s.position = OnGrid(s.position);
    f.keysHeld.assign(frame.keysHeld.begin(), frame.keysHeld.end());
    f.keysPressed.assign(frame.keysPressed.begin(), frame.keysPressed.end());
    f.keysReleased.assign(frame.keysReleased.begin(), frame.keysReleased.end());
    f.mousePosition = OnGrid(frame.mousePosition);
    for (int b = 0; b < 3; ++b) {
        f.mouseButtonsHeld[b] = frame.mouseButtonsHeld[b];
        f.mouseButtonsPressed[b] = frame.mouseButtonsPressed[b];
        f.mouseButtonsReleased[b] = frame.mouseButtonsReleased[b];
    }
    f.mouseScrollDelta = frame.mouseScrollDelta;
    // A stick that reads no number rests; otherwise it stays within its range.
    auto axis = [](float v) { return std::isfinite(v) ? std::clamp(v, -1.0f, 1.0f) : 0.0f; };
    f.gamepadStick = {axis(frame.gamepadStick.x), axis(frame.gamepadStick.y)};
    f.focusLost = frame.focusLost;
    Derive(f);
    if (tap_) tap_->OnReport(now, f);
}

void Input::Sync() {
    if (frame_ != world_.time().frameCount()) {
        Carry(carried_);
        Apply(carried_);
    }
}

void Input::Carry(InputFrame& f) const {
    // Filled in place: a frame with no new input makes no allocation.
    f.fingers.clear();
    f.keysPressed.clear();
    f.keysReleased.clear();
    for (const Finger& finger : fingers_) {
        if (!OnScreen(finger.touch.phase)) continue;
        f.fingers.push_back(
            {finger.touch.fingerId, finger.touch.position, finger.endPending, false});
    }
    f.keysHeld.assign(keysHeld_.begin(), keysHeld_.end());
    f.mousePosition = mousePosition_;
    f.gamepadStick = gamepadStick_;
    std::copy(std::begin(mouseHeld_), std::end(mouseHeld_), std::begin(f.mouseButtonsHeld));
}

void Input::Derive(const InputFrame& frame) {
    const double now = world_.time().realtimeSinceStartup();
    // Scratch lists kept from frame to frame, so that a frame of play allocates nothing.
    std::vector<char>& used = usedScratch_;
    used.assign(frame.fingers.size(), 0);
    auto sampleOf = [&](int id) -> const FingerSample* {
        for (std::size_t i = 0; i < frame.fingers.size(); ++i) {
            if (!used[i] && frame.fingers[i].fingerId == id) {
                used[i] = 1;
                return &frame.fingers[i];
            }
        }
        return nullptr;
    };

    std::vector<Finger>& next = nextScratch_;
    next.clear();
    // Fingers already on the screen keep their order; new ones follow in report order.
    for (const Finger& before : fingersBefore_) {
        Finger f = before;
        const FingerSample* s = sampleOf(before.touch.fingerId);
        Touch& t = f.touch;
        t.deltaTime = static_cast<float>(now - before.lastReport);
        t.deltaPosition = {};
        if (before.endPending) {
            t.phase = TouchPhase::Ended;
        } else if (!s) {
            // Lost without a release report: the platform stopped tracking it.
            t.phase = TouchPhase::Canceled;
        } else {
            t.deltaPosition = s->position - before.touch.position;
            t.position = s->position;
            if (s->canceled) {
                t.phase = TouchPhase::Canceled;
            } else if (s->released) {
                t.phase = TouchPhase::Ended;
            } else if (t.deltaPosition.x != 0 || t.deltaPosition.y != 0) {
                t.phase = TouchPhase::Moved;
            } else {
                t.phase = TouchPhase::Stationary;
            }
        }
        f.endPending = false;
        f.lastReport = now;
        next.push_back(f);
    }
    for (std::size_t i = 0; i < frame.fingers.size(); ++i) {
        if (used[i]) continue;
        const FingerSample& s = frame.fingers[i];
        if (s.canceled) continue;  // never seen, nothing to cancel
        Finger f;
        f.touch.fingerId = s.fingerId;
        f.touch.position = s.position;
        f.touch.phase = TouchPhase::Began;
        f.lastReport = now;
        // A tap shorter than a frame still shows its Began, and its Ended one frame later.
        f.endPending = s.released;
        next.push_back(f);
    }
    fingers_.swap(next);
    touches_.clear();
    for (const Finger& f : fingers_) touches_.push_back(f.touch);

    keysHeld_.clear();
    for (KeyCode k : frame.keysHeld) AddOnce(keysHeld_, k);
    keysDown_.clear();
    keysUp_.clear();
    for (KeyCode k : frame.keysPressed) AddOnce(keysDown_, k);
    for (KeyCode k : frame.keysReleased) AddOnce(keysUp_, k);
    for (KeyCode k : keysHeld_) {
        if (!Contains(keysHeldBefore_, k)) AddOnce(keysDown_, k);
    }
    for (KeyCode k : keysHeldBefore_) {
        if (!Contains(keysHeld_, k)) AddOnce(keysUp_, k);
    }

    mousePosition_ = frame.mousePosition;
    mouseScrollDelta_ = frame.mouseScrollDelta;
    gamepadStick_ = frame.gamepadStick;
    focusLost_ = frame.focusLost;
    for (int b = 0; b < 3; ++b) {
        mouseHeld_[b] = frame.mouseButtonsHeld[b];
        mouseDown_[b] = frame.mouseButtonsPressed[b] || (mouseHeld_[b] && !mouseHeldBefore_[b]);
        mouseUp_[b] = frame.mouseButtonsReleased[b] || (!mouseHeld_[b] && mouseHeldBefore_[b]);
    }
}

// The reference lasts until the next report or Sync refills touches_; copy the touch to keep it
// longer.
const Touch& Input::GetTouch(int index) const {
    if (index < 0 || index >= touchCount())
        throw ArgumentOutOfRangeException("Index out of bounds.", "index");
    return touches_[static_cast<std::size_t>(index)];
}

bool Input::GetKey(KeyCode key) const {
    return Contains(keysHeld_, key);
}
bool Input::GetKeyDown(KeyCode key) const {
    return Contains(keysDown_, key);
}
bool Input::GetKeyUp(KeyCode key) const {
    return Contains(keysUp_, key);
}

bool Input::GetMouseButton(int button) const {
    // The range test must come first: it keeps mouseHeld_ from being read outside its three
    // entries.
    return button >= 0 && button < 3 && mouseHeld_[button];
}
bool Input::GetMouseButtonDown(int button) const {
    return button >= 0 && button < 3 && mouseDown_[button];
}
bool Input::GetMouseButtonUp(int button) const {
    return button >= 0 && button < 3 && mouseUp_[button];
}

}  // namespace engine
