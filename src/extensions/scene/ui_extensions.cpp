/*
 * Sets control values quietly and shifts a scroll rect's content sideways within its scrollable
 * range. The functions share no state.
 */
#include "extensions/scene/ui_extensions.h"

#include <algorithm>

#include "engine/errors.h"

namespace Extensions::UIExtensions {

void SetSilent(engine::Scrollbar& scrollbar, float value) {
    scrollbar.Set(value, false);
}

void SetSilent(engine::Slider& slider, float value) {
    slider.Set(value, false);
}

void SetSilent(engine::Toggle& toggle, bool value) {
    toggle.SetIsOnWithoutNotify(value);
}

void OffsetHorizontal(engine::ScrollRect& scrollRect, float offset) {
    // A missing content or view fails as the engine's handles do.
    engine::RectTransform& content = *scrollRect.content;
    const engine::RectTransform* view = scrollRect.viewRect();
    if (!view) throw engine::MissingObjectException("The scroll rect has no view rectangle.");
    const float m = std::clamp(content.rect().width - view->rect().width, 0.0f, 1000000.0f);
    const engine::Vector2 p = content.anchoredPosition;
    // With content 500 wide and a view of 200, m is 300: at x = -280 an offset of 50 asks for -330
    // and stops at -300. Content narrower than its view gives m = 0, which holds x at 0.
    content.anchoredPosition = {std::clamp(p.x - offset, -m, 0.0f), p.y};
}

}  // namespace Extensions::UIExtensions
