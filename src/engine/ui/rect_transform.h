#pragma once
// The placement of a UI object inside its parent's rectangle, in canvas units: anchors (a point
// or a stretch area, normalised to the parent's rectangle), the pivot (normalised to this
// rectangle), the anchored position (the pivot's offset from the anchor reference point) and
// the size difference to the anchor area.
//
// A UI object's place comes from its RectTransform only; its Transform's local scale and its
// rotation about z apply around the pivot, its local position is not used. A UI object without a
// RectTransform fills its parent's rectangle. Screen points are pixels, origin bottom-left, y up.
#include <array>
#include <optional>

#include "engine/core/component.h"
#include "engine/math/rect.h"
#include "engine/math/vector.h"
#include "engine/ui/affine2.h"

namespace engine {

class Canvas;

class RectTransform final : public ComponentOf<RectTransform> {
  public:
    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 anchoredPosition{0, 0};
    Vector2 sizeDelta{100, 100};
    Vector2 pivot{0.5f, 0.5f};

    // Lower-left corner's offset from the lower-left anchor, and upper-right's from the
    // upper-right anchor. Setting one moves that corner only.
    Vector2 offsetMin() const {
        return anchoredPosition - Vector2{sizeDelta.x * pivot.x, sizeDelta.y * pivot.y};
    }
    Vector2 offsetMax() const {
        return anchoredPosition + Vector2{sizeDelta.x * (1 - pivot.x), sizeDelta.y * (1 - pivot.y)};
    }
    void SetOffsetMin(Vector2 value);
    void SetOffsetMax(Vector2 value);
    // Stretches over the whole parent with the given margins (0: exactly the parent's rectangle).
    void Stretch(float margin = 0);

    // The rectangle in its own space (origin at the pivot), in canvas units. Without a canvas
    // above it the parent is taken as a zero-size point.
    Rect rect() const;
    // Sets the size along one axis (0 = x, 1 = y) so that it measures size, whatever the anchors.
    void SetSizeWithCurrentAnchors(int axis, float size);

    // The corners on the screen: bottom-left, top-left, top-right, bottom-right. Without a canvas
    // above, all corners are (0, 0).
    std::array<Vector2, 4> GetScreenCorners() const;
    // The screen rectangle that holds the four corners.
    Rect ScreenRect() const;
    // The pivot on the screen.
    Vector2 screenPosition() const;
    bool ContainsScreenPoint(Vector2 screen) const;
    // A screen point in this rectangle's own space (origin at the pivot), if the placement maps
    // back (a zero scale does not).
    std::optional<Vector2> ScreenPointToLocalPoint(Vector2 screen) const;
    // The canvas this object is drawn on (the nearest above it, itself included).
    Canvas* canvas() const;

    // A UI object that comes or goes changes the UI's structure (EventSystem::structureVersion).
    void OnEnable() override;
    void OnDisable() override;
};

// Where a UI object is on the screen: the map from its own space (origin at its pivot, canvas
// units) to screen pixels, and its rectangle in its own space.
struct UILayout {
    Affine2 toScreen;
    Rect rect;
};

namespace ui {
// The layout of a UI object, or nothing when no canvas is on it or above it. A root canvas's
// object has the canvas's own layout.
std::optional<UILayout> LayoutOf(const GameObject& object);
// The layout of a child given its parent's layout.
UILayout ChildLayout(const UILayout& parent, const GameObject& child);
// The layout of a root canvas on a screen of the given size.
UILayout CanvasLayout(const Canvas& canvas, float screenWidth, float screenHeight);
}  // namespace ui

}  // namespace engine
