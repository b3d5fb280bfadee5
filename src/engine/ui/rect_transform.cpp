#include "engine/ui/rect_transform.h"

#include <algorithm>
#include <cstdint>

#include "compat/bit.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/input/screen.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"

namespace engine {

void RectTransform::OnEnable() {
    EventSystem::NoteStructureChange(*this);
}

void RectTransform::OnDisable() {
    EventSystem::NoteStructureChange(*this);
}

void RectTransform::SetOffsetMin(Vector2 value) {
    // Moving the lower-left corner takes the offset from the size and shifts the pivot by its
    // share, which leaves offsetMax alone. With pivot 0.5, size 100 and position 0, going from -50
    // to -30 gives size 80 and position 10, and the upper corner is still at 50.
    Vector2 offset = value - offsetMin();
    sizeDelta -= offset;
    anchoredPosition += Vector2{offset.x * (1 - pivot.x), offset.y * (1 - pivot.y)};
}

void RectTransform::SetOffsetMax(Vector2 value) {
    // The mirror case: the size grows by the offset and the pivot moves by its own fraction of it,
    // so offsetMin does not change.
    Vector2 offset = value - offsetMax();
    sizeDelta += offset;
    anchoredPosition += Vector2{offset.x * pivot.x, offset.y * pivot.y};
}

void RectTransform::Stretch(float margin) {
    anchorMin = {0, 0};
    anchorMax = {1, 1};
    // Each call leaves the other corner alone, so together they replace any earlier size and
    // position. A margin of 10 ends with sizeDelta -20.
    SetOffsetMin({margin, margin});
    SetOffsetMax({-margin, -margin});
}

Rect RectTransform::rect() const {
    if (auto layout = ui::LayoutOf(gameObject())) return layout->rect;
    return {-pivot.x * sizeDelta.x, -pivot.y * sizeDelta.y, sizeDelta.x, sizeDelta.y};
}

void RectTransform::SetSizeWithCurrentAnchors(int axis, float size) {
    // The measured size is the anchor area plus sizeDelta, so adding the missing difference is
    // enough. Stretched over a 300 wide parent with sizeDelta -20 it measures 280; asking for 200
    // adds -80, and 300 - 100 is 200.
    Rect r = rect();
    float current = axis == 0 ? r.width : r.height;
    if (axis == 0) {
        sizeDelta.x += size - current;
    } else {
        sizeDelta.y += size - current;
    }
}

std::array<Vector2, 4> RectTransform::GetScreenCorners() const {
    auto layout = ui::LayoutOf(gameObject());
    if (!layout) return {};
    const Rect& r = layout->rect;
    const Affine2& m = layout->toScreen;
    return {m.Apply({r.xMin(), r.yMin()}), m.Apply({r.xMin(), r.yMax()}),
            m.Apply({r.xMax(), r.yMax()}), m.Apply({r.xMax(), r.yMin()})};
}

Rect RectTransform::ScreenRect() const {
    auto c = GetScreenCorners();
    // Any corner can be the extreme one once the object is turned or mirrored, so all four are
    // compared.
    float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
    for (const Vector2& p : c) {
        x0 = std::min(x0, p.x);
        x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y);
        y1 = std::max(y1, p.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

Vector2 RectTransform::screenPosition() const {
    auto layout = ui::LayoutOf(gameObject());
    return layout ? layout->toScreen.Apply({0, 0}) : Vector2{};
}

std::optional<Vector2> RectTransform::ScreenPointToLocalPoint(Vector2 screen) const {
    auto layout = ui::LayoutOf(gameObject());
    if (!layout || layout->toScreen.Determinant() == 0) return std::nullopt;
    return layout->toScreen.Inverse().Apply(screen);
}

bool RectTransform::ContainsScreenPoint(Vector2 screen) const {
    auto local = ScreenPointToLocalPoint(screen);
    if (!local) return false;
    // Tested in the object's own space, so a turned rectangle is matched exactly and not by its
    // bounding box. The edges count as inside.
    Rect r = rect();
    return local->x >= r.xMin() && local->x <= r.xMax() && local->y >= r.yMin() &&
           local->y <= r.yMax();
}

Canvas* RectTransform::canvas() const {
    return gameObject().GetComponentInParent<Canvas>();
}

namespace ui {

UILayout CanvasLayout(const Canvas& canvas, float screenWidth, float screenHeight) {
    // The division relies on the factor never being 0. A 1440 x 2560 screen at factor 2 gives a
    // 720 x 1280 rectangle from (-360, -640), with its origin at the middle of the screen.
    float s = canvas.ScaleFactorFor(screenWidth, screenHeight);
    float w = screenWidth / s, h = screenHeight / s;
    return {Affine2::Translate({screenWidth / 2, screenHeight / 2}) * Affine2::Scale({s, s}),
            Rect(-w / 2, -h / 2, w, h)};
}

namespace {

// The turn about z of a local rotation, in degrees. Nearly every UI object is unturned: its
// angle is the 0 the Euler angles give for exactly the identity, without their trigonometry.
float ZAngle(const Transform& t) {
    const Quaternion q = t.localRotation();
    const bool identity = compat::bit_cast<std::uint32_t>(q.x) == 0 &&
                          compat::bit_cast<std::uint32_t>(q.y) == 0 &&
                          compat::bit_cast<std::uint32_t>(q.z) == 0 && q.w == 1.0f;
    return identity ? 0.0f : t.localEulerAngles().z;
}

}  // namespace

UILayout ChildLayout(const UILayout& parent, const GameObject& child) {
    const Rect& pr = parent.rect;
    const RectTransform* rt = child.GetComponent<RectTransform>();
    // A plain object fills its parent.
    Vector2 aMin = rt ? rt->anchorMin : Vector2{0, 0};
    Vector2 aMax = rt ? rt->anchorMax : Vector2{1, 1};
    Vector2 delta = rt ? rt->sizeDelta : Vector2{0, 0};
    Vector2 pivot = rt ? rt->pivot : Vector2{0.5f, 0.5f};
    Vector2 anchored = rt ? rt->anchoredPosition : Vector2{0, 0};

    // The anchor area in the parent's space. The parent's xMin and yMin already account for the
    // parent's pivot.
    Vector2 lo{pr.xMin() + pr.width * aMin.x, pr.yMin() + pr.height * aMin.y};
    Vector2 hi{pr.xMin() + pr.width * aMax.x, pr.yMin() + pr.height * aMax.y};
    // With both anchors at one point the area is empty and sizeDelta is the size itself. Anchors 0
    // and 1 in a 300 wide parent with sizeDelta -20 give 280.
    Vector2 size = hi - lo + delta;
    Vector2 pivotAt = lo + Vector2{(hi.x - lo.x) * pivot.x, (hi.y - lo.y) * pivot.y} + anchored;

    const Transform& t = child.transform();
    Vector3 scale = t.localScale();
    float angle = ZAngle(t);
    // Applied from right to left: scale, then turn, then move to the pivot's place. Another order
    // would scale or turn around the parent's origin.
    Affine2 local =
        Affine2::Translate(pivotAt) * Affine2::Rotate(angle) * Affine2::Scale({scale.x, scale.y});
    // The rectangle keeps its unscaled size; the scale lives in toScreen, and through it reaches
    // the children as well.
    return {parent.toScreen * local, Rect(-pivot.x * size.x, -pivot.y * size.y, size.x, size.y)};
}

namespace {

// The layout of t from the layout of root, an ancestor of t (or t itself), from the root down.
UILayout LayoutFrom(const Transform& t, const Transform& root, const UILayout& rootLayout) {
    // The recursion climbs to root and applies ChildLayout on the way back. It ends only here, so
    // root must really be t or above it.
    if (&t == &root) return rootLayout;
    return ChildLayout(LayoutFrom(*t.parent(), root, rootLayout), t.gameObject());
}

}  // namespace

std::optional<UILayout> LayoutOf(const GameObject& object) {
    // The outermost canvas from object up to the scene root is the root; no list is made.
    const Canvas* canvas = nullptr;
    for (const Transform* t = &object.transform(); t; t = t->parent()) {
        if (const Canvas* c = t->gameObject().GetComponent<Canvas>()) canvas = c;
    }
    if (!canvas) return std::nullopt;
    auto& screen = object.world().GetSystem<Screen>();
    const UILayout root = CanvasLayout(*canvas, static_cast<float>(screen.width()),
                                       static_cast<float>(screen.height()));
    return LayoutFrom(object.transform(), canvas->transform(), root);
}

}  // namespace ui
}  // namespace engine
