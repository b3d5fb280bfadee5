/*
 * Switches a canvas group on or off by writing its fields: hiding and showing reuse the two
 * interaction functions and then write alpha, and neither touches the active state of an object.
 */
#include "extensions/scene/canvas_group_extensions.h"

namespace Extensions::CanvasGroupExtensions {

void DisableAllInteraction(engine::CanvasGroup& canvasGroup) {
    canvasGroup.interactable = false;
    canvasGroup.blocksRaycasts = false;
}

void EnableAllInteraction(engine::CanvasGroup& canvasGroup) {
    canvasGroup.interactable = true;
    canvasGroup.blocksRaycasts = true;
}

void HideAndDeactivate(engine::CanvasGroup& canvasGroup) {
    DisableAllInteraction(canvasGroup);
    canvasGroup.alpha = 0;
}

void ShowAndActivate(engine::CanvasGroup& canvasGroup) {
    EnableAllInteraction(canvasGroup);
    canvasGroup.alpha = 1;
}

}  // namespace Extensions::CanvasGroupExtensions
