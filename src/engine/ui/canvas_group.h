#pragma once
// A canvas group fades and locks a whole UI subtree: its alpha multiplies the alpha of every
// graphic below it, and it can make the controls below it not interactable or let pointer hits
// pass through. Groups nest (alphas multiply, any "off" wins) up to one that ignores its parents.
#include "engine/core/component.h"

namespace engine {

class CanvasGroup final : public ComponentOf<CanvasGroup> {
  public:
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;
};

namespace ui {
struct GroupState {
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
};
// The combined effect of the enabled groups on object and above it.
GroupState GroupStateOf(const GameObject& object);
}  // namespace ui

}  // namespace engine
