#include "engine/ui/slider.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/drag_fraction.h"

namespace engine {

int Slider::axis() const {
    return AxisOf(direction);
}

bool Slider::reversed() const {
    return RunsBackwards(direction);
}

float Slider::ClampValue(float input) const {
    // The limits may be set in either order, and std::clamp needs the lower one first.
    const float lo = std::min(minValue_, maxValue_), hi = std::max(minValue_, maxValue_);
    // NaN becomes the lower limit. Left as it is, it would pass through the clamp and never equal
    // value_, so each Set would count as a change.
    float v = std::isnan(input) ? lo : std::clamp(input, lo, hi);
    if (wholeNumbers_) v = std::nearbyint(v);
    return v;
}

void Slider::Set(float input, bool sendCallback) {
    const float v = ClampValue(input);
    if (v == value_) return;
    value_ = v;
    // The value and the visuals are updated before the listeners run, so a listener that reads the
    // slider sees the new state.
    UpdateVisuals();
    if (sendCallback) onValueChanged.Invoke(v);
}

void Slider::SetMinValue(float value) {
    minValue_ = value;
    Set(value_, true);
    UpdateVisuals();
}

void Slider::SetMaxValue(float value) {
    maxValue_ = value;
    Set(value_, true);
    // Set returns early when the value still fits, yet its place between the limits has moved: 5
    // of 0..10 stands at 0.5, but at 0.25 once the maximum is 20.
    UpdateVisuals();
}

void Slider::SetWholeNumbers(bool value) {
    wholeNumbers_ = value;
    Set(value_, true);
    UpdateVisuals();
}

float Slider::normalizedValue() const {
    // Nearly equal limits would make the division below blow up.
    if (std::fabs(maxValue_ - minValue_) < 1e-6f) return 0;
    return std::clamp((value_ - minValue_) / (maxValue_ - minValue_), 0.0f, 1.0f);
}

void Slider::SetNormalizedValue(float value) {
    SetValue(minValue_ + (maxValue_ - minValue_) * std::clamp(value, 0.0f, 1.0f));
}

bool Slider::Click() {
    return IsInteractable();
}

bool Slider::DragTo(Vector2 screenPoint) {
    if (!IsInteractable()) return false;
    std::optional<float> along = DragFraction(*this, screenPoint, axis(), reversed());
    if (!along) return false;
    SetNormalizedValue(*along);
    return true;
}

void Slider::Awake() {
    Selectable::Awake();
    UpdateVisuals();
}

void Slider::UpdateVisuals() {
    const float n = normalizedValue();
    if (RectTransform* fill = fillRect.Get()) {
        if (reversed())
            SetAnchorSpan(*fill, axis(), 1 - n, 1);
        else
            SetAnchorSpan(*fill, axis(), 0, n);
    }
    if (RectTransform* handle = handleRect.Get()) {
        const float at = reversed() ? 1 - n : n;
        SetAnchorSpan(*handle, axis(), at, at);
    }
}

}  // namespace engine
