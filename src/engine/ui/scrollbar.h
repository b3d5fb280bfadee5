#pragma once
// A scrollbar: a handle that slides along a bar. Its value (0..1) is where the handle stands, its
// size (0..1) how much of the bar the handle covers; with numberOfSteps above 1 the value snaps to
// that many evenly spaced positions. A change of value calls onValueChanged with the new value.
// The handle's anchors follow the value: they span size of the bar's axis, starting at
// value * (1 - size) (from the far end for the reversed directions).
#include "engine/core/handle.h"
#include "engine/math/vector.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_event.h"

namespace engine {

enum class ScrollbarDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

class Scrollbar final : public ComponentOf<Scrollbar, Selectable> {
  public:
    Handle<RectTransform> handleRect;
    ScrollbarDirection direction = ScrollbarDirection::LeftToRight;
    UIEvent<float> onValueChanged;

    // The value, snapped to the steps when there are more than one.
    float value() const;
    // Clamped to 0..1; listeners hear of it only when the value changes.
    void SetValue(float value) { Set(value, true); }
    // Sets the value without telling any listener.
    void SetValueWithoutNotify(float value) { Set(value, false); }
    // The control's own set operation: clamps, moves the handle, and calls the listeners with the
    // new value when sendCallback is true and the value changed.
    void Set(float input, bool sendCallback);

    float size() const { return size_; }
    // Clamped to 0..1.
    void SetSize(float size);
    int numberOfSteps() const { return numberOfSteps_; }
    // Clamped to 0..11; the value snaps to the new steps (telling the listeners).
    void SetNumberOfSteps(int steps);

    // A tap on the bar alone moves nothing; returns whether the bar takes presses now.
    bool Click() override;
    // A drag to a screen point: the handle's centre follows the point along the bar. Does nothing
    // and returns false when the bar does not take presses now or has no place on the screen.
    bool DragTo(Vector2 screenPoint);

    void Awake() override;

  private:
    int axis() const;
    bool reversed() const;
    void UpdateVisuals();

    float value_ = 0;
    float size_ = 0.2f;
    int numberOfSteps_ = 0;
};

}  // namespace engine
