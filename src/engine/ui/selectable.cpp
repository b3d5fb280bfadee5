#include "engine/ui/selectable.h"

#include "engine/ui/canvas_group.h"

namespace engine {

void Selectable::Awake() {
    // As the platform does, a control without a target graphic tints the graphic on itself.
    if (!targetGraphic) targetGraphic = GetComponent<Graphic>();
}

bool Selectable::IsInteractable() const {
    if (!interactable || !isActiveAndEnabled()) return false;
    return ui::GroupStateOf(gameObject()).interactable;
}

SelectionState Selectable::currentState() const {
    if (!IsInteractable()) return SelectionState::Disabled;
    return pressed_ ? SelectionState::Pressed : SelectionState::Normal;
}

Color Selectable::CurrentTint() const {
    Color c;
    switch (currentState()) {
        case SelectionState::Disabled: c = colors.disabledColor; break;
        case SelectionState::Pressed: c = colors.pressedColor; break;
        case SelectionState::Highlighted: c = colors.highlightedColor; break;
        case SelectionState::Selected: c = colors.selectedColor; break;
        case SelectionState::Normal: c = colors.normalColor; break;
    }
    return c * colors.colorMultiplier;
}

}  // namespace engine
