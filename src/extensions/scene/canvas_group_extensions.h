#pragma once
// Visibility and interaction of a canvas group as one switch.
#include "engine/ui/canvas_group.h"

namespace Extensions::CanvasGroupExtensions {

// Interactable and blocking pointer hits both off.
void DisableAllInteraction(engine::CanvasGroup& canvasGroup);
// Interactable and blocking pointer hits both on.
void EnableAllInteraction(engine::CanvasGroup& canvasGroup);
// Interaction off and alpha 0.
void HideAndDeactivate(engine::CanvasGroup& canvasGroup);
// Interaction on and alpha 1.
void ShowAndActivate(engine::CanvasGroup& canvasGroup);

}  // namespace Extensions::CanvasGroupExtensions
