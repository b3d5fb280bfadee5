#include "engine/ui/drag_fraction.h"

#include "engine/ui/rect_transform.h"

namespace engine {

std::optional<float> DragFraction(const Component& control, Vector2 screenPoint, int axis,
                                  bool reversed) {
    const auto* own = control.GetComponent<RectTransform>();
    if (!own) return std::nullopt;
    auto local = own->ScreenPointToLocalPoint(screenPoint);
    const Rect r = own->rect();
    const float length = axis == 0 ? r.width : r.height;
    if (!local || length <= 0) return std::nullopt;
    float along = axis == 0 ? (local->x - r.xMin()) / length : (local->y - r.yMin()) / length;
    // Not limited to 0..1: a point a fifth past the end gives 1.2, or -0.2 when reversed.
    return reversed ? 1 - along : along;
}

void SetAnchorSpan(RectTransform& part, int axis, float lo, float hi) {
    if (axis == 0) {
        part.anchorMin.x = lo;
        part.anchorMax.x = hi;
    } else {
        part.anchorMin.y = lo;
        part.anchorMax.y = hi;
    }
}

}  // namespace engine
