#pragma once
// A scroll view: a content rectangle moved behind a view rectangle (the viewport, or the scroll
// rect's own rectangle without one). The normalised position says which part of the content is
// in view along each axis: 0 shows the content's left (bottom) end, 1 its right (top) end.
//
// Whoever moves the content (this control, a scrollbar, or code that sets the content's anchored
// position directly), the control notices it in its frame call and calls onValueChanged with the
// new normalised position; its scrollbars then follow without telling their own listeners. A
// scrollbar moved by the player moves the content the same way.
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/math/vector.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scrollbar.h"
#include "engine/ui/ui_event.h"

namespace engine {

class ScrollRect final : public ComponentOf<ScrollRect> {
  public:
    Handle<RectTransform> content;
    Handle<RectTransform> viewport;
    bool horizontal = true;
    bool vertical = true;
    Handle<Scrollbar> horizontalScrollbar;
    Handle<Scrollbar> verticalScrollbar;
    UIEvent<Vector2> onValueChanged;

    // The viewport, or the scroll rect's own rectangle; nullptr when neither exists.
    RectTransform* viewRect() const;

    Vector2 normalizedPosition() const {
        return {horizontalNormalizedPosition(), verticalNormalizedPosition()};
    }
    // Content that fits in the view gives 1 when the view starts past the content's start, else 0.
    float horizontalNormalizedPosition() const { return NormalizedPosition(0); }
    float verticalNormalizedPosition() const { return NormalizedPosition(1); }
    // Moves the content so that the position is value (not limited to 0..1) and tells the
    // listeners at once.
    void SetNormalizedPosition(Vector2 value);
    void SetHorizontalNormalizedPosition(float value) { SetNormalizedPosition(value, 0, true); }
    void SetVerticalNormalizedPosition(float value) { SetNormalizedPosition(value, 1, true); }
    // Moves the content without telling any listener (now or in the next frame call).
    void SetNormalizedPositionWithoutNotify(Vector2 value);
    // The control's own set operation on one axis (0 = x, 1 = y).
    void SetNormalizedPosition(float value, int axis, bool sendCallback);

    void Start() override;
    void Update() override;
    bool RunsWhileSuspended() const override { return true; }

  private:
    float NormalizedPosition(int axis) const;
    void Remember();
    void SyncScrollbars();

    bool remembered_ = false;
    Vector2 lastContentPosition_;
    float lastScrollbarValue_[2] = {-1, -1};
};

}  // namespace engine
