#pragma once
// The input system: touches, keys and the mouse for the current frame. A backend fills it once
// per frame in its PollInput with Apply(); a frame with no report counts as "nothing changed"
// (held keys stay held, fingers stay where they were, nothing is pressed or released).
//
//   auto& input = world.GetSystem<Input>();
//   if (input.touchCount() > 0 && input.GetTouch(0).phase == TouchPhase::Moved) ...
//   if (input.GetKeyUp(KeyCode::F12)) ...
#include <cstdint>
#include <vector>

#include "engine/core/system.h"
#include "engine/input/input_frame.h"
#include "engine/input/key_code.h"
#include "engine/input/touch.h"

namespace engine {

class World;

// Sees every report the input system applies, as the game gets it (a recorder, a replay).
class InputTap {
  public:
    virtual ~InputTap() = default;
    // frame: the frame the report belongs to. Positions are already on the input system's grid.
    virtual void OnReport(std::int64_t frame, const InputFrame& report) = 0;
};

class Input final : public System {
  public:
    explicit Input(World& world) : world_(world) {}

    // The backend's report for the current frame. A second report in the same frame replaces
    // the first. Positions are kept to sixteenths of a pixel (finer than any screen reports),
    // so that a run's input can be recorded exactly.
    void Apply(const InputFrame& frame);
    // The tap that sees each report from now on (nullptr: none). Not owned.
    void SetTap(InputTap* tap) { tap_ = tap; }
    InputTap* tap() const { return tap_; }
    // Brings the state to the current frame if no report came in it; idempotent per frame.
    // The input phase calls it; systems reading input early may call it themselves.
    void Sync();

    // --- touches ---
    int touchCount() const { return static_cast<int>(touches_.size()); }
    // The touch at index (0 = the first finger down among those on the screen).
    // Throws ArgumentOutOfRangeException outside [0, touchCount).
    const Touch& GetTouch(int index) const;
    const std::vector<Touch>& touches() const { return touches_; }

    // --- keys ---
    // Held at the end of this frame.
    bool GetKey(KeyCode key) const;
    // Went down during this frame.
    bool GetKeyDown(KeyCode key) const;
    // Was released during this frame.
    bool GetKeyUp(KeyCode key) const;
    bool anyKey() const { return !keysHeld_.empty(); }
    bool anyKeyDown() const { return !keysDown_.empty(); }

    // --- mouse --- (button 0 left, 1 right, 2 middle; other numbers read as not pressed)
    Vector2 mousePosition() const { return mousePosition_; }
    Vector2 mouseScrollDelta() const { return mouseScrollDelta_; }
    bool GetMouseButton(int button) const;
    bool GetMouseButtonDown(int button) const;
    bool GetMouseButtonUp(int button) const;

    // --- game controller --- (its buttons are keys: KeyCode::GamepadA and the others)
    // The first controller's left stick, -1..1 each way; zero without one.
    Vector2 gamepadStick() const { return gamepadStick_; }

    // --- the application ---
    // The application lost the focus or went to the background during this frame: games pause.
    bool focusLost() const { return focusLost_; }
    // The frame whose input is current.
    std::int64_t frame() const { return frame_; }

    void BeginFrame(World&) override { Sync(); }

  private:
    struct Finger {
        Touch touch;
        double lastReport = 0;
        bool endPending = false;  // began and ended within one frame: Ended comes next frame
    };
    void Derive(const InputFrame& frame);
    void Carry(InputFrame& into) const;

    World& world_;
    std::int64_t frame_ = -1;
    std::vector<Finger> fingers_;
    std::vector<Touch> touches_;
    std::vector<KeyCode> keysHeld_, keysDown_, keysUp_;
    Vector2 mousePosition_, mouseScrollDelta_, gamepadStick_;
    bool focusLost_ = false;
    bool mouseHeld_[3] = {false, false, false};
    bool mouseDown_[3] = {false, false, false};
    bool mouseUp_[3] = {false, false, false};
    // State before the current frame's first report, so a second report re-derives from it.
    std::vector<Finger> fingersBefore_;
    std::vector<KeyCode> keysHeldBefore_;
    bool mouseHeldBefore_[3] = {false, false, false};
    InputTap* tap_ = nullptr;
    // Working storage reused by every frame.
    InputFrame carried_, onGrid_;
    std::vector<char> usedScratch_;
    std::vector<Finger> nextScratch_;
};

}  // namespace engine
