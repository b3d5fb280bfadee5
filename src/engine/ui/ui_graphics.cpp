#include "engine/ui/ui_graphics.h"

#include <utility>

#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/input/screen.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/event_system.h"
#include "engine/ui/graphic.h"
#include "engine/ui/selectable.h"

namespace engine::ui {
namespace {

// Calls visit with each component of type T on the object that is enabled and live, in order,
// making no list. Only for objects the walk reached, which are all active in the hierarchy:
// there, isActiveAndEnabled is exactly "enabled and not destroyed".
template <typename T, typename F>
void ForEachEnabled(const GameObject& go, F&& visit) {
    for (const auto& c : go.components()) {
        if (T* p = detail::ComponentAs<T>(c.get()); p && p->isActiveAndEnabled()) visit(*p);
    }
}

// How much of a disabled control's label and icons shows.
constexpr float kDisabledContentAlpha = 0.4f;

struct Walker {
    std::vector<UIGraphicView>& out;
    // The controls' target graphics and tints, when the tints are asked for (drawing); a hit
    // test needs none.
    std::vector<std::pair<const Graphic*, Color>>* tints;
    int order;

    void Visit(const GameObject& go, const UILayout& layout, ui::GroupState group) {
        if (!go.activeSelf()) return;
        // Groups on this object combine with those above, unless one ignores its parents.
        bool reset = false;
        ui::GroupState own;
        ForEachEnabled<CanvasGroup>(go, [&](const CanvasGroup& g) {
            own.alpha *= g.alpha;
            own.interactable = own.interactable && g.interactable;
            own.blocksRaycasts = own.blocksRaycasts && g.blocksRaycasts;
            reset = reset || g.ignoreParentGroups;
        });
        if (reset) {
            group = own;
        } else {
            group.alpha *= own.alpha;
            group.interactable = group.interactable && own.interactable;
            group.blocksRaycasts = group.blocksRaycasts && own.blocksRaycasts;
        }
        UILayout drawn = layout;
        bool disabled = false;
        if (tints) {
            // The groups met on the way down are the control's own: no walk back up for each.
            float scale = 1;
            ForEachEnabled<Selectable>(go, [&](const Selectable& s) {
                if (const Graphic* g = s.tintedGraphic())
                    tints->emplace_back(g, s.TintWhen(group.interactable));
                disabled = disabled || !s.interactable;
                if (s.pressedScale != 1 && s.interactable && group.interactable && s.LooksPressed())
                    scale = s.pressedScale;
            });
            if (scale != 1) {
                const Vector2 c = layout.rect.center();
                drawn.toScreen = layout.toScreen * Affine2::Translate(c) *
                                 Affine2::Scale({scale, scale}) * Affine2::Translate(-c);
            }
        }
        ForEachEnabled<Graphic>(go, [&](Graphic& g) {
            out.push_back({&g, drawn, group.alpha, group.blocksRaycasts, Color::White(), order});
        });
        // A control turned off shows it in its label and icons too, not only in its face.
        if (disabled) group.alpha *= kDisabledContentAlpha;
        for (const Transform* child : go.transform().children()) {
            const GameObject& c = child->gameObject();
            Visit(c, ChildLayout(drawn, c), group);
        }
    }
};

void Collect(World& world, float screenWidth, float screenHeight, bool withTints,
             std::vector<UIGraphicView>& out) {
    out.clear();
    thread_local std::vector<std::pair<const Graphic*, Color>> tints;  // kept between frames
    tints.clear();
    thread_local std::vector<Canvas*> canvases;  // kept between frames
    world.GetSystem<EventSystem>().GetCanvases(canvases);
    for (Canvas* canvas : canvases) {
        const GameObject& go = canvas->gameObject();
        if (!go.activeInHierarchy()) continue;
        Walker walker{out, withTints ? &tints : nullptr, canvas->sortingOrder};
        const Transform* parent = go.transform().parent();
        ui::GroupState above = parent ? ui::GroupStateOf(parent->gameObject()) : ui::GroupState{};
        walker.Visit(go, CanvasLayout(*canvas, screenWidth, screenHeight), above);
    }
    // A graphic that several controls tint takes the last one's tint. A screen has a handful of
    // controls: a walk over the graphics for each costs less than a map made every frame.
    for (const auto& [graphic, tint] : tints) {
        for (UIGraphicView& v : out) {
            if (v.graphic == graphic) v.tint = tint;
        }
    }
}

}  // namespace

std::vector<UIGraphicView> CollectGraphics(World& world, float screenWidth, float screenHeight) {
    std::vector<UIGraphicView> out;
    Collect(world, screenWidth, screenHeight, true, out);
    return out;
}

void CollectGraphics(World& world, float screenWidth, float screenHeight,
                     std::vector<UIGraphicView>& out) {
    Collect(world, screenWidth, screenHeight, true, out);
}

std::vector<UIGraphicView> CollectGraphics(World& world) {
    auto& screen = world.GetSystem<Screen>();
    return CollectGraphics(world, static_cast<float>(screen.width()),
                           static_cast<float>(screen.height()));
}

std::vector<UIGraphicView> CollectHitTargets(World& world) {
    std::vector<UIGraphicView> out;
    CollectHitTargets(world, out);
    return out;
}

void CollectHitTargets(World& world, std::vector<UIGraphicView>& out) {
    auto& screen = world.GetSystem<Screen>();
    Collect(world, static_cast<float>(screen.width()), static_cast<float>(screen.height()), false,
            out);
}

}  // namespace engine::ui
