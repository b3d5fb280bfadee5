#pragma once
// Shortcuts over user-interface controls.
#include "engine/ui/scroll_rect.h"
#include "engine/ui/scrollbar.h"
#include "engine/ui/slider.h"
#include "engine/ui/toggle.h"

namespace Extensions::UIExtensions {

// Set the control's value through its own set operation with notification off: its change
// listeners hear nothing.
void SetSilent(engine::Scrollbar& scrollbar, float value);
void SetSilent(engine::Slider& slider, float value);
void SetSilent(engine::Toggle& toggle, bool value);

// The content's anchored x becomes (x - offset) limited to [-m, 0], with m = (content width -
// view width) limited to [0, 1000000]; y is kept. A missing content or view raises the
// missing-object error.
void OffsetHorizontal(engine::ScrollRect& scrollRect, float offset);

}  // namespace Extensions::UIExtensions
