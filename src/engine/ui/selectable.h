#pragma once
// Controls the player can press (buttons, toggles; sliders later). A control takes presses while
// it is interactable, enabled on an active object, and no canvas group above it turns
// interaction off. Its target graphic is tinted by its state.
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/math/color.h"
#include "engine/ui/graphic.h"

namespace engine {

enum class SelectionState { Normal, Highlighted, Pressed, Selected, Disabled };

struct ColorBlock {
    Color normalColor = Color::White();
    Color highlightedColor{0.9607843f, 0.9607843f, 0.9607843f, 1};
    Color pressedColor{0.7843137f, 0.7843137f, 0.7843137f, 1};
    Color selectedColor{0.9607843f, 0.9607843f, 0.9607843f, 1};
    Color disabledColor{0.7843137f, 0.7843137f, 0.7843137f, 0.5f};
    float colorMultiplier = 1;
};

class Selectable : public Component {
  public:
    bool interactable = true;
    // The graphic the state tints; none tints the first graphic on the control's own object.
    Handle<Graphic> targetGraphic;
    Graphic* tintedGraphic() const;
    ColorBlock colors;
    // While it looks pressed, the control and everything on it are drawn this much smaller
    // about their middle: a press shows on the label and icons, not only in the face's tint.
    // Touches still hit its whole box.
    float pressedScale = 1;

    // Takes presses now: interactable, active and enabled, not locked by a canvas group.
    bool IsInteractable() const;
    SelectionState currentState() const;
    // The tint the target graphic is drawn with.
    Color CurrentTint() const;
    // The same, given whether the canvas groups on and above the control let it take presses,
    // as a walk down the UI knows already.
    Color TintWhen(bool groupsInteractable) const;

    // A completed press (pointer down and up on it, or a test's press). Does nothing and
    // returns false when the control does not take presses now.
    virtual bool Click() = 0;

    // Set by the event system while a pointer holds the control down.
    void SetPressed(bool pressed) { pressed_ = pressed; }
    bool isPressed() const { return pressed_; }
    // A press taken shows as pressed for a moment after it, however short it was (a tap within
    // one frame, a key): until the given real time.
    static constexpr double kPressShowSeconds = 0.12;
    void ShowPressedUntil(double realTime) { pressedUntil_ = realTime; }
    // Held down, or within the moment after a press.
    bool LooksPressed() const;

    // A control that comes or goes changes the UI's structure (EventSystem::structureVersion).
    void OnEnable() override;
    void OnDisable() override;

  private:
    Color TintFor(bool takesPresses) const;
    bool pressed_ = false;
    double pressedUntil_ = -1;
};

}  // namespace engine
