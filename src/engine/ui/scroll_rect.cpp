/*
 * Converts between the content's place and a normalised position on each axis, and keeps
 * scrollbars and listeners in step with it. Positions are measured on the screen, while moves are
 * written to the content's anchoredPosition in its own units. Remember and SyncScrollbars store
 * the last known content position and bar values, and Update takes a difference from them as
 * movement. Code here that moves the content therefore has to refresh both, or the next Update
 * reports the move again.
 */
#include "engine/ui/scroll_rect.h"

#include <algorithm>

namespace engine {
namespace {

float Lo(const Rect& r, int axis) {
    return axis == 0 ? r.xMin() : r.yMin();
}
float Size(const Rect& r, int axis) {
    return axis == 0 ? r.width : r.height;
}

}  // namespace

RectTransform* ScrollRect::viewRect() const {
    if (RectTransform* v = viewport.Get()) return v;
    return GetComponent<RectTransform>();
}

float ScrollRect::NormalizedPosition(int axis) const {
    const RectTransform* c = content.Get();
    const RectTransform* v = viewRect();
    if (!c || !v) return 0;
    // Screen rectangles: both in the same units whatever the canvas scale.
    const Rect cr = c->ScreenRect(), vr = v->ScreenRect();
    const float hidden = Size(cr, axis) - Size(vr, axis);
    if (hidden <= 0) return Lo(vr, axis) > Lo(cr, axis) ? 1.0f : 0.0f;
    // With content 300 long starting at -50 and a view 100 long starting at 0, 200 is hidden and
    // the position is 50 / 200 = 0.25.
    return (Lo(vr, axis) - Lo(cr, axis)) / hidden;
}

void ScrollRect::SetNormalizedPosition(Vector2 value) {
    // Both axes move silently first, so listeners hear of the change once, with the final
    // position.
    SetNormalizedPosition(value.x, 0, false);
    SetNormalizedPosition(value.y, 1, false);
    Remember();
    SyncScrollbars();
    onValueChanged.Invoke(normalizedPosition());
}

void ScrollRect::SetNormalizedPositionWithoutNotify(Vector2 value) {
    // The one-axis call refreshes the stored position and bar values, which is why the next Update
    // finds nothing to report.
    SetNormalizedPosition(value.x, 0, false);
    SetNormalizedPosition(value.y, 1, false);
}

void ScrollRect::SetNormalizedPosition(float value, int axis, bool sendCallback) {
    RectTransform* c = content.Get();
    const RectTransform* v = viewRect();
    if (!c || !v) return;
    const Rect cr = c->ScreenRect(), vr = v->ScreenRect();
    const float local = Size(c->rect(), axis);
    // Both sizes matter to the conversion below, which divides by the screen size; content with no
    // extent stays where it is.
    if (local <= 0 || Size(cr, axis) <= 0) return;
    const float hidden = Size(cr, axis) - Size(vr, axis);
    // At 0 the low ends line up, at 1 the high ends. A view starting at 0 with 200 hidden and
    // value 0.25 puts the content's start at -50.
    const float wantedLo = Lo(vr, axis) - value * hidden;
    // Screen pixels back to the content's own units.
    const float delta = (wantedLo - Lo(cr, axis)) * local / Size(cr, axis);
    if (axis == 0) {
        c->anchoredPosition.x += delta;
    } else {
        c->anchoredPosition.y += delta;
    }
    Remember();
    SyncScrollbars();
    if (sendCallback) onValueChanged.Invoke(normalizedPosition());
}

void ScrollRect::Remember() {
    if (const RectTransform* c = content.Get()) {
        lastContentPosition_ = c->anchoredPosition;
        remembered_ = true;
    }
}

void ScrollRect::SyncScrollbars() {
    const RectTransform* c = content.Get();
    const RectTransform* v = viewRect();
    Scrollbar* bars[2] = {horizontalScrollbar.Get(), verticalScrollbar.Get()};
    for (int axis = 0; axis < 2; ++axis) {
        Scrollbar* bar = bars[axis];
        if (!bar) continue;
        if (c && v) {
            const float contentSize = Size(c->ScreenRect(), axis);
            if (contentSize > 0)
                bar->SetSize(std::clamp(Size(v->ScreenRect(), axis) / contentSize, 0.0f, 1.0f));
        }
        bar->SetValueWithoutNotify(NormalizedPosition(axis));
        // Read back from the bar because it may snap to its steps: a three-step bar given 0.37
        // reads 0.5, and storing 0.37 would look like a move in the next frame.
        lastScrollbarValue_[axis] = bar->value();
    }
}

void ScrollRect::Start() {
    // Sets the starting point, so the content's initial place is not reported as a scroll.
    Remember();
    SyncScrollbars();
}

void ScrollRect::Update() {
    // A scrollbar moved since the last frame moves the content.
    Scrollbar* bars[2] = {horizontalScrollbar.Get(), verticalScrollbar.Get()};
    const bool enabledAxis[2] = {horizontal, vertical};
    bool moved = false;
    for (int axis = 0; axis < 2; ++axis) {
        if (bars[axis] && enabledAxis[axis] && bars[axis]->value() != lastScrollbarValue_[axis]) {
            SetNormalizedPosition(bars[axis]->value(), axis, false);
            moved = true;
        }
    }
    const RectTransform* c = content.Get();
    if (!c) return;
    // The moved flag is needed because moving the content for a scrollbar has already refreshed
    // the stored position, so the comparison alone would miss it.
    if (moved || !remembered_ || c->anchoredPosition != lastContentPosition_) {
        // Read before Remember sets the flag: the first sight of the content only sets the
        // starting point and calls no listener.
        const bool notify = remembered_;
        Remember();
        SyncScrollbars();
        if (notify) onValueChanged.Invoke(normalizedPosition());
    }
}

}  // namespace engine
