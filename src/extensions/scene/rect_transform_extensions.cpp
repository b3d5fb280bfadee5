/*
 * Edits single components of a rect transform's layout values and converts pivot positions between
 * transforms. The setters read the current pair and write it back with one component replaced, so
 * x and y can be set independently and in any order. Margins are positive inwards on every side,
 * which is why the right and top ones are negated before they are stored.
 */
#include "extensions/scene/rect_transform_extensions.h"

namespace Extensions::RectTransformExtensions {
namespace {

// The pivot point of a rectangle in its own space.
engine::Vector2 PivotPoint(const engine::RectTransform& rt) {
    const engine::Rect r = rt.rect();
    return {r.xMin() + r.width * rt.pivot.x, r.yMin() + r.height * rt.pivot.y};
}

}  // namespace

void SetAnchorX(engine::RectTransform& rt, float anchorX) {
    SetAnchorX(rt, anchorX, anchorX);
}
void SetAnchorY(engine::RectTransform& rt, float anchorY) {
    SetAnchorY(rt, anchorY, anchorY);
}

void SetAnchorX(engine::RectTransform& rt, float anchorMinX, float anchorMaxX) {
    rt.anchorMin = {anchorMinX, rt.anchorMin.y};
    rt.anchorMax = {anchorMaxX, rt.anchorMax.y};
}

void SetAnchorY(engine::RectTransform& rt, float anchorMinY, float anchorMaxY) {
    rt.anchorMin = {rt.anchorMin.x, anchorMinY};
    rt.anchorMax = {rt.anchorMax.x, anchorMaxY};
}

// The upper-right offset is measured from the upper anchor, so moving inwards there is negative: a
// margin of 10 stores (10, 10) and (-10, -10).
void SetAllMargins(engine::RectTransform& rt, float margin) {
    rt.SetOffsetMin({margin, margin});
    rt.SetOffsetMax({-margin, -margin});
}

void SetLeftMargin(engine::RectTransform& rt, float value) {
    rt.SetOffsetMin({value, rt.offsetMin().y});
}
void SetBottomMargin(engine::RectTransform& rt, float value) {
    rt.SetOffsetMin({rt.offsetMin().x, value});
}
void SetRightMargin(engine::RectTransform& rt, float value) {
    rt.SetOffsetMax({-value, rt.offsetMax().y});
}
void SetTopMargin(engine::RectTransform& rt, float value) {
    rt.SetOffsetMax({rt.offsetMax().x, -value});
}

void SetAnchoredPositionX(engine::RectTransform& rt, float value) {
    rt.anchoredPosition = {value, rt.anchoredPosition.y};
}
void SetAnchoredPositionY(engine::RectTransform& rt, float value) {
    rt.anchoredPosition = {rt.anchoredPosition.x, value};
}

// The value equals the actual width only when both anchors share the same x. With anchors 200
// apart, a value of 50 gives a width of 250.
void SetWidth(engine::RectTransform& rt, float value) {
    rt.sizeDelta = {value, rt.sizeDelta.y};
}
void SetHeight(engine::RectTransform& rt, float value) {
    rt.sizeDelta = {rt.sizeDelta.x, value};
}

// Uses the size difference, not the resulting size: (100, 40) with pivot (0.5, 0) gives (50, 0).
engine::Vector2 GetPivotAnchoredPosition(const engine::RectTransform& rt) {
    return {rt.sizeDelta.x * rt.pivot.x, rt.sizeDelta.y * rt.pivot.y};
}

engine::Vector2 GetAnchoredPositionRelativeTo(const engine::RectTransform& rt,
                                              const engine::RectTransform& rect) {
    const engine::Vector2 p = PivotPoint(rt);
    // With no camera a screen-space object's world position is its screen point.
    const engine::Vector2 s = rt.screenPosition() + p;
    // When the point has no mapping, the result falls back to rect's anchored position minus its
    // pivot point instead of failing.
    const engine::Vector2 l = rect.ScreenPointToLocalPoint(s).value_or(engine::Vector2{0, 0});
    const engine::Vector2 q = PivotPoint(rect);
    return rect.anchoredPosition + l - q;
}

}  // namespace Extensions::RectTransformExtensions
