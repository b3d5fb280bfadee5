#include "engine/ui/canvas_group.h"

#include <vector>

#include "engine/core/transform.h"

namespace engine::ui {

GroupState GroupStateOf(const GameObject& object) {
    GroupState state;
    for (const Transform* t = &object.transform(); t; t = t->parent()) {
        // Most objects have no group: asking for the first makes no list.
        const GameObject& go = t->gameObject();
        if (!go.GetComponent<CanvasGroup>()) continue;
        bool stop = false;
        thread_local std::vector<CanvasGroup*> groups;  // kept: asking makes no list
        go.GetComponents(groups);
        for (const CanvasGroup* g : groups) {
            if (!g->enabled()) continue;
            state.alpha *= g->alpha;
            state.interactable = state.interactable && g->interactable;
            state.blocksRaycasts = state.blocksRaycasts && g->blocksRaycasts;
            stop = stop || g->ignoreParentGroups;
        }
        if (stop) break;
    }
    return state;
}

}  // namespace engine::ui
