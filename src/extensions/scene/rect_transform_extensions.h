#pragma once
// Shortcuts over a rect transform's anchors, margins (the corner offsets from the anchors),
// anchored position and size difference to the anchors.
#include "engine/math/vector.h"
#include "engine/ui/rect_transform.h"

namespace Extensions::RectTransformExtensions {

// The minimum and the maximum anchor's x (or y) both set.
void SetAnchorX(engine::RectTransform& rt, float anchorX);
void SetAnchorY(engine::RectTransform& rt, float anchorY);
void SetAnchorX(engine::RectTransform& rt, float anchorMinX, float anchorMaxX);
void SetAnchorY(engine::RectTransform& rt, float anchorMinY, float anchorMaxY);

// Lower-left offset (margin, margin), upper-right offset (-margin, -margin).
void SetAllMargins(engine::RectTransform& rt, float margin);
// x or y of the lower-left offset.
void SetLeftMargin(engine::RectTransform& rt, float value);
void SetBottomMargin(engine::RectTransform& rt, float value);
// x or y of the upper-right offset, set to minus the value.
void SetRightMargin(engine::RectTransform& rt, float value);
void SetTopMargin(engine::RectTransform& rt, float value);

void SetAnchoredPositionX(engine::RectTransform& rt, float value);
void SetAnchoredPositionY(engine::RectTransform& rt, float value);
// One component of the size difference to the anchors.
void SetWidth(engine::RectTransform& rt, float value);
void SetHeight(engine::RectTransform& rt, float value);

// (size difference x * pivot x, size difference y * pivot y).
engine::Vector2 GetPivotAnchoredPosition(const engine::RectTransform& rt);
// rt's pivot expressed as an anchored position of rect: rt's rectangle's pivot point plus the
// screen point of rt, taken into rect's space, relative to rect's pivot point and offset by rect's
// anchored position. A point that does not map into rect (a collapsed rect, or no canvas) counts
// as rect's origin.
engine::Vector2 GetAnchoredPositionRelativeTo(const engine::RectTransform& rt,
                                              const engine::RectTransform& rect);

}  // namespace Extensions::RectTransformExtensions
