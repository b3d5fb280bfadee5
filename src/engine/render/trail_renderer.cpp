/*
 * Records where an object has been as timed points, and gives the ribbon's width and colour along
 * them.
 */
#include "engine/render/trail_renderer.h"

#include <algorithm>

#include "engine/errors.h"

namespace engine {

Vector3 TrailRenderer::GetPosition(int index) const {
    if (index < 0 || index >= positionCount()) {
        throw ArgumentOutOfRangeException("Index out of bounds.", "index");
    }
    return points_[static_cast<std::size_t>(index)].position;
}

void TrailRenderer::AddPosition(Vector3 position, double now) {
    points_.push_back({position, now});
}

float TrailRenderer::WidthAt(float t) const {
    t = std::clamp(t, 0.0f, 1.0f);
    // With widths 1 to 0 and a multiplier of 2, t = 0.25 gives 1.5.
    return (startWidth + (endWidth - startWidth) * t) * widthMultiplier;
}

Color TrailRenderer::ColorAt(float t) const {
    return Color::Lerp(startColor, endColor, t);
}

void TrailRenderer::Record(Vector3 position, double now) {
    // Stops at the first point young enough, which relies on points being added in time order. It
    // runs before the emitting test so that a stopped trail still shrinks.
    while (!points_.empty() && now - points_.front().time > static_cast<double>(time))
        points_.pop_front();
    if (!emitting) return;
    if (points_.empty() || (position - points_.back().position).Magnitude() >= minVertexDistance) {
        points_.push_back({position, now});
    }
}

}  // namespace engine
