#include "engine/ui/canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/input/screen.h"
#include "engine/ui/event_system.h"

namespace engine {

float Canvas::ScaleFactorFor(float screenWidth, float screenHeight) const {
    float s;
    if (scaleMode == CanvasScaleMode::ConstantPixelSize || referenceResolution.x <= 0 ||
        referenceResolution.y <= 0) {
        s = scaleFactor;
    } else if (screenMatchMode == CanvasScreenMatchMode::Expand) {
        s = std::min(screenWidth / referenceResolution.x, screenHeight / referenceResolution.y);
    } else if (screenMatchMode == CanvasScreenMatchMode::Shrink) {
        s = std::max(screenWidth / referenceResolution.x, screenHeight / referenceResolution.y);
    } else {
        // Blending logarithms lets opposite ratios cancel: ratios 2 and 0.5 at match 0.5 give
        // exp2(0) = 1, where a plain average gives 1.25.
        float m = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
        float lw = std::log2(screenWidth / referenceResolution.x);
        float lh = std::log2(screenHeight / referenceResolution.y);
        s = std::exp2(lw + (lh - lw) * m);
    }
    // A zero-sized screen yields 0 or a non-finite value; 1 keeps size() from dividing by it.
    return std::isfinite(s) && s > 0 ? s : 1.0f;
}

float Canvas::ComputedScaleFactor() const {
    auto& screen = world().GetSystem<Screen>();
    return ScaleFactorFor(static_cast<float>(screen.width()), static_cast<float>(screen.height()));
}

Vector2 Canvas::size() const {
    auto& screen = world().GetSystem<Screen>();
    float s = ComputedScaleFactor();
    return {static_cast<float>(screen.width()) / s, static_cast<float>(screen.height()) / s};
}

bool Canvas::isRootCanvas() const {
    const Transform* parent = transform().parent();
    // Starts from the parent so that this canvas cannot find itself.
    return !parent || !parent->gameObject().GetComponentInParent<Canvas>();
}

void Canvas::OnEnable() {
    world().GetSystem<EventSystem>().Add(*this);
    EventSystem::NoteStructureChange(*this);
}

void Canvas::OnDisable() {
    world().GetSystem<EventSystem>().Remove(*this);
    EventSystem::NoteStructureChange(*this);
}

}  // namespace engine
