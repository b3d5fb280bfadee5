#include "engine/ui/selectable.h"

#include "engine/core/world.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/event_system.h"

namespace engine {

void Selectable::OnEnable() {
    EventSystem::NoteStructureChange(*this);
}

void Selectable::OnDisable() {
    EventSystem::NoteStructureChange(*this);
}

bool Selectable::LooksPressed() const {
    if (pressed_) return true;
    if (pressedUntil_ < 0 || gameObject().IsTemplate()) return false;
    return world().time().realtimeSinceStartup() < pressedUntil_;
}

Graphic* Selectable::tintedGraphic() const {
    if (Graphic* g = targetGraphic.Get()) return g;
    return GetComponent<Graphic>();
}

bool Selectable::IsInteractable() const {
    // The control's own flags come first, so the canvas groups are looked up only when those flags
    // allow a press.
    if (!interactable || !isActiveAndEnabled()) return false;
    return ui::GroupStateOf(gameObject()).interactable;
}

SelectionState Selectable::currentState() const {
    if (!IsInteractable()) return SelectionState::Disabled;
    return LooksPressed() ? SelectionState::Pressed : SelectionState::Normal;
}

Color Selectable::CurrentTint() const {
    return TintFor(IsInteractable());
}

Color Selectable::TintWhen(bool groupsInteractable) const {
    return TintFor(interactable && isActiveAndEnabled() && groupsInteractable);
}

Color Selectable::TintFor(bool takesPresses) const {
    const SelectionState state = !takesPresses    ? SelectionState::Disabled
                                 : LooksPressed() ? SelectionState::Pressed
                                                  : SelectionState::Normal;
    Color c;
    switch (state) {
        case SelectionState::Disabled:
            c = colors.disabledColor;
            break;
        case SelectionState::Pressed:
            c = colors.pressedColor;
            break;
        case SelectionState::Highlighted:
            c = colors.highlightedColor;
            break;
        case SelectionState::Selected:
            c = colors.selectedColor;
            break;
        case SelectionState::Normal:
            c = colors.normalColor;
            break;
    }
    return c * colors.colorMultiplier;
}

}  // namespace engine
