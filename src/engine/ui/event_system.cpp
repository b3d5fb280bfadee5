#include "engine/ui/event_system.h"

#include <algorithm>

#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_graphics.h"

namespace engine {
namespace {
// The mouse shares the pointer maps with the touches, so its key has to differ from every finger
// id.
constexpr int kMousePointer = -1;
}

// Input must exist first so that its input phase runs before this one.
EventSystem::EventSystem(World& world) : world_(world), input_(world.GetSystem<Input>()) {
    // Room for a few fingers from the start: the first touch of play makes no list either.
    pressed_.reserve(4);
    pointers_.reserve(4);
}

void EventSystem::NoteStructureChange(const Component& part) {
    if (EventSystem* events = part.world().FindSystem<EventSystem>()) ++events->structureVersion_;
}

void EventSystem::Add(Canvas& canvas) {
    for (const auto& h : canvases_) {
        // A canvas added twice keeps its first place, which decides the order among equal
        // sortingOrder values.
        if (h.Get() == &canvas) return;
    }
    canvases_.emplace_back(&canvas);
}

void EventSystem::Remove(Canvas& canvas) {
    // Handles whose canvas no longer exists are dropped in the same pass.
    std::erase_if(canvases_,
                  [&canvas](const Handle<Canvas>& h) { return !h || h.Get() == &canvas; });
}

std::vector<Canvas*> EventSystem::canvases() const {
    std::vector<Canvas*> out;
    GetCanvases(out);
    return out;
}

void EventSystem::GetCanvases(std::vector<Canvas*>& out) const {
    out.clear();
    for (const auto& h : canvases_) {
        if (Canvas* c = h.Get(); c && c->isRootCanvas()) out.push_back(c);
    }
    // A stable insertion sort: a few canvases, and no buffer to allocate.
    for (std::size_t i = 1; i < out.size(); ++i) {
        Canvas* c = out[i];
        std::size_t j = i;
        for (; j > 0 && c->sortingOrder < out[j - 1]->sortingOrder; --j) out[j] = out[j - 1];
        out[j] = c;
    }
}

std::vector<RaycastResult> EventSystem::RaycastAll(Vector2 p) const {
    std::vector<RaycastResult> hits;
    Raycast(p, hits);
    return hits;
}

void EventSystem::Raycast(Vector2 p, std::vector<RaycastResult>& hits) const {
    hits.clear();
    thread_local std::vector<UIGraphicView> views;  // kept: a touch makes no new list
    ui::CollectHitTargets(world_, views);
    for (auto it = views.rbegin(); it != views.rend(); ++it) {
        if (!it->graphic->raycastTarget || !it->blocksRaycasts) continue;
        const Affine2& m = it->layout.toScreen;
        if (m.Determinant() == 0) continue;
        Vector2 local = m.Inverse().Apply(p);
        const Rect& r = it->layout.rect;
        if (local.x < r.xMin() || local.x > r.xMax() || local.y < r.yMin() || local.y > r.yMax())
            continue;
        hits.push_back({it->graphic, &it->graphic->gameObject()});
    }
}

Selectable* EventSystem::ControlAt(Vector2 p) const {
    thread_local std::vector<RaycastResult> hits;
    Raycast(p, hits);
    if (hits.empty()) return nullptr;
    for (const Transform* t = &hits.front().gameObject->transform(); t; t = t->parent()) {
        for (Selectable* s : t->gameObject().GetComponents<Selectable>()) {
            if (s->isActiveAndEnabled()) return s;
        }
    }
    return nullptr;
}

bool EventSystem::Tap(Vector2 p) {
    Selectable* s = ControlAt(p);
    if (!s || !s->Click()) return false;
    Taken(*s);
    return true;
}

void EventSystem::Taken(Selectable& control) {
    if (recordClicks) clicked.emplace_back(&control);
    control.ShowPressedUntil(world_.time().realtimeSinceStartup() + Selectable::kPressShowSeconds);
    if (onPressed) onPressed(control);
}

bool EventSystem::Press(Selectable& control) {
    if (!control.Click()) return false;
    Taken(control);
    return true;
}

bool EventSystem::IsPointerOverGameObject() const {
    thread_local std::vector<RaycastResult> hits;
    for (const auto& [id, pos] : pointers_) {
        Raycast(pos, hits);
        if (!hits.empty()) return true;
    }
    return false;
}

void EventSystem::SetPointer(int id, Vector2 p) {
    // In the order of their ids, as a map keeps them: IsPointerOverGameObject asks in that order.
    auto at = std::lower_bound(pointers_.begin(), pointers_.end(), id,
                               [](const auto& entry, int key) { return entry.first < key; });
    if (at != pointers_.end() && at->first == id)
        at->second = p;
    else
        pointers_.insert(at, {id, p});
}

void EventSystem::DropPointer(int id) {
    std::erase_if(pointers_, [id](const auto& entry) { return entry.first == id; });
}

std::vector<std::pair<int, Handle<Selectable>>>::iterator EventSystem::FindPressed(int id) {
    return std::find_if(pressed_.begin(), pressed_.end(),
                        [id](const auto& entry) { return entry.first == id; });
}

void EventSystem::PointerDown(int id, Vector2 p) {
    SetPointer(id, p);
    Selectable* s = ControlAt(p);
    auto at = FindPressed(id);
    if (at != pressed_.end())
        at->second = s;
    else
        pressed_.emplace_back(id, s);
    if (s && s->IsInteractable()) s->SetPressed(true);
}

void EventSystem::PointerUp(int id, Vector2 p) {
    DropPointer(id);
    auto it = FindPressed(id);
    if (it == pressed_.end()) return;
    Selectable* s = it->second.Get();
    pressed_.erase(it);
    if (!s) return;
    s->SetPressed(false);
    // The press counts only when it ends on the control where it began.
    if (ControlAt(p) != s) return;
    if (s->Click()) Taken(*s);
}

void EventSystem::PointerCancel(int id) {
    DropPointer(id);
    auto it = FindPressed(id);
    if (it == pressed_.end()) return;
    if (Selectable* s = it->second.Get()) s->SetPressed(false);
    pressed_.erase(it);
}

void EventSystem::BeginFrame(World&) {
    Input& input = input_;
    input.Sync();
    for (const Touch& t : input.touches()) {
        switch (t.phase) {
            case TouchPhase::Began:
                PointerDown(t.fingerId, t.position);
                break;
            case TouchPhase::Moved:
            case TouchPhase::Stationary:
                SetPointer(t.fingerId, t.position);
                break;
            case TouchPhase::Ended:
                PointerUp(t.fingerId, t.position);
                break;
            case TouchPhase::Canceled:
                PointerCancel(t.fingerId);
                break;
        }
    }
    if (processMouse && input.touchCount() == 0) {
        Vector2 m = input.mousePosition();
        if (input.GetMouseButtonDown(0)) PointerDown(kMousePointer, m);
        if (input.GetMouseButton(0)) SetPointer(kMousePointer, m);
        if (input.GetMouseButtonUp(0)) PointerUp(kMousePointer, m);
    }
}

}  // namespace engine
