#include "engine/ui/ui_graphics.h"

#include <unordered_map>

#include "engine/input/screen.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/event_system.h"
#include "engine/ui/graphic.h"
#include "engine/ui/selectable.h"

namespace engine::ui {
namespace {

struct Walker {
    std::vector<UIGraphicView>& out;
    std::vector<Selectable*>& controls;
    int order;

    void Visit(const GameObject& go, const UILayout& layout, ui::GroupState group) {
        if (!go.activeSelf()) return;
        // Groups on this object combine with those above, unless one ignores its parents.
        bool reset = false;
        ui::GroupState own;
        for (const CanvasGroup* g : go.GetComponents<CanvasGroup>()) {
            if (!g->enabled()) continue;
            own.alpha *= g->alpha;
            own.interactable = own.interactable && g->interactable;
            own.blocksRaycasts = own.blocksRaycasts && g->blocksRaycasts;
            reset = reset || g->ignoreParentGroups;
        }
        if (reset) {
            group = own;
        } else {
            group.alpha *= own.alpha;
            group.interactable = group.interactable && own.interactable;
            group.blocksRaycasts = group.blocksRaycasts && own.blocksRaycasts;
        }
        for (Graphic* g : go.GetComponents<Graphic>()) {
            if (!g->enabled()) continue;
            out.push_back({g, layout, group.alpha, group.blocksRaycasts, Color::White(), order});
        }
        for (Selectable* s : go.GetComponents<Selectable>()) controls.push_back(s);
        for (const Transform* child : go.transform().children()) {
            const GameObject& c = child->gameObject();
            Visit(c, ChildLayout(layout, c), group);
        }
    }
};

}  // namespace

std::vector<UIGraphicView> CollectGraphics(World& world, float screenWidth, float screenHeight) {
    std::vector<UIGraphicView> out;
    std::vector<Selectable*> controls;
    for (Canvas* canvas : world.GetSystem<EventSystem>().canvases()) {
        const GameObject& go = canvas->gameObject();
        if (!go.activeInHierarchy()) continue;
        Walker walker{out, controls, canvas->sortingOrder};
        const Transform* parent = go.transform().parent();
        ui::GroupState above = parent ? ui::GroupStateOf(parent->gameObject()) : ui::GroupState{};
        walker.Visit(go, CanvasLayout(*canvas, screenWidth, screenHeight), above);
    }
    std::unordered_map<const Graphic*, Color> tints;
    for (const Selectable* s : controls) {
        if (const Graphic* g = s->tintedGraphic(); g && s->isActiveAndEnabled())
            tints[g] = s->CurrentTint();
    }
    for (UIGraphicView& v : out) {
        auto it = tints.find(v.graphic);
        if (it != tints.end()) v.tint = it->second;
    }
    return out;
}

std::vector<UIGraphicView> CollectGraphics(World& world) {
    auto& screen = world.GetSystem<Screen>();
    return CollectGraphics(world, static_cast<float>(screen.width()),
                           static_cast<float>(screen.height()));
}

}  // namespace engine::ui
