#pragma once
// A slider: a value between minValue and maxValue (whole numbers only, rounded half to even, when
// wholeNumbers is set), shown by a fill area and a handle along the slider's axis. A change of
// value calls onValueChanged with the new value. The fill's anchors span from the start of the
// axis to the normalised value; the handle's anchors stand at the normalised value.
#include "engine/core/handle.h"
#include "engine/math/vector.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_event.h"

namespace engine {

enum class SliderDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

class Slider final : public ComponentOf<Slider, Selectable> {
  public:
    Handle<RectTransform> fillRect;
    Handle<RectTransform> handleRect;
    SliderDirection direction = SliderDirection::LeftToRight;
    UIEvent<float> onValueChanged;

    float minValue() const { return minValue_; }
    float maxValue() const { return maxValue_; }
    bool wholeNumbers() const { return wholeNumbers_; }
    // Each keeps the value inside the new limits (telling the listeners when it changes).
    void SetMinValue(float value);
    void SetMaxValue(float value);
    void SetWholeNumbers(bool value);

    float value() const { return value_; }
    // Clamped into the limits; listeners hear of it only when the value changes.
    void SetValue(float value) { Set(value, true); }
    // Sets the value without telling any listener.
    void SetValueWithoutNotify(float value) { Set(value, false); }
    // The control's own set operation: clamps (and rounds for whole numbers), moves the fill and
    // the handle, and calls the listeners with the new value when sendCallback is true and the
    // value changed.
    void Set(float input, bool sendCallback);

    // The value's place between the limits, 0..1 (0 when the limits are equal).
    float normalizedValue() const;
    void SetNormalizedValue(float value);

    // A tap moves nothing; returns whether the slider takes presses now.
    bool Click() override;
    // A drag to a screen point: the value follows the point along the slider's rectangle. Does
    // nothing and returns false when the slider does not take presses now or has no place on
    // the screen.
    bool DragTo(Vector2 screenPoint);

    void Awake() override;

  private:
    int axis() const;
    bool reversed() const;
    float ClampValue(float input) const;
    void UpdateVisuals();

    float minValue_ = 0;
    float maxValue_ = 1;
    bool wholeNumbers_ = false;
    float value_ = 0;
};

}  // namespace engine
