#include "engine/ui/scrollbar.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/drag_fraction.h"

namespace engine {
namespace {
float Clamp01(float v) {
    return std::isnan(v) ? 0.0f : std::clamp(v, 0.0f, 1.0f);
}
}  // namespace

int Scrollbar::axis() const {
    return AxisOf(direction);
}

bool Scrollbar::reversed() const {
    return RunsBackwards(direction);
}

float Scrollbar::value() const {
    if (numberOfSteps_ > 1) {
        const float last = static_cast<float>(numberOfSteps_ - 1);
        // Five steps make last 4, so 0.3 becomes 1.2, rounds to 1 and reads 0.25.
        return std::nearbyint(value_ * last) / last;
    }
    return value_;
}

void Scrollbar::Set(float input, bool sendCallback) {
    const float before = value();
    value_ = Clamp01(input);
    // The raw value is already stored, but a move within one step changes nothing visible and ends
    // here.
    if (before == value()) return;
    UpdateVisuals();
    if (sendCallback) onValueChanged.Invoke(value());
}

void Scrollbar::SetSize(float size) {
    size_ = Clamp01(size);
    UpdateVisuals();
}

void Scrollbar::SetNumberOfSteps(int steps) {
    const float before = value();
    numberOfSteps_ = std::clamp(steps, 0, 11);
    UpdateVisuals();
    // The snapped value may differ now.
    if (before != value()) onValueChanged.Invoke(value());
}

bool Scrollbar::Click() {
    return IsInteractable();
}

bool Scrollbar::DragTo(Vector2 screenPoint) {
    if (!IsInteractable()) return false;
    std::optional<float> along = DragFraction(*this, screenPoint, axis(), reversed());
    if (!along) return false;
    const float free = 1 - size_;
    // Puts the handle's middle under the pointer: size 0.2 and a point at 0.5 give 0.4 / 0.8 =
    // 0.5. A handle that fills the bar has no room to move, so the value is 0. Set limits points
    // beyond the ends.
    Set(free > 0 ? (*along - size_ / 2) / free : 0, true);
    return true;
}

void Scrollbar::Awake() {
    Selectable::Awake();
    UpdateVisuals();
}

void Scrollbar::UpdateVisuals() {
    RectTransform* handle = handleRect.Get();
    if (!handle) return;
    const float movement = Clamp01(value()) * (1 - size_);
    float lo = movement, hi = movement + size_;
    if (reversed()) {
        lo = 1 - movement - size_;
        hi = 1 - movement;
    }
    SetAnchorSpan(*handle, axis(), lo, hi);
}

}  // namespace engine
