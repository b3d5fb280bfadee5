// The world's lifecycle calls: creation steps, activation and deactivation, destruction.
//
// Every walk here that calls into components works on a snapshot of what it is about to visit
// and checks each item's state just before the call: a callback may destroy, deactivate or create
// anything, and the walk neither touches freed memory (nothing is freed before the safe point)
// nor skips nor repeats an item.
#include <algorithm>

#include "engine/core/world.h"
#include "engine/errors.h"

namespace engine {
namespace {

std::vector<Component*> ComponentsOf(const GameObject& go) {
    std::vector<Component*> out;
    out.reserve(go.components().size());
    for (const auto& c : go.components()) out.push_back(c.get());
    return out;
}

// Pre-order: parent before children, children in order. A part already being destroyed (whose
// own destruction is running its callbacks further up the stack) is left to that destruction.
void CollectTree(GameObject& go, std::vector<GameObject*>& out) {
    if (go.destroying()) return;
    out.push_back(&go);
    for (Transform* child : go.transform().children()) CollectTree(child->gameObject(), out);
}

}  // namespace

void World::Activate(Component& c) {
    if (c.enabledCalled_ || c.destroying_ || c.gameObject_->destroying_) return;
    c.enabledCalled_ = true;
    if (!c.started_) pendingStart_.emplace_back(&c);
    c.OnEnable();
}

void World::Deactivate(Component& c) {
    if (!c.enabledCalled_) return;
    c.enabledCalled_ = false;
    c.OnDisable();
}

void World::Awaken(GameObject& go) {
    // Parent before children, components in order; an object deactivated or destroyed by an
    // earlier Awake is skipped, as is anything below it.
    if (go.destroying_ || !go.activeInHierarchy()) return;
    for (Component* c : ComponentsOf(go)) {
        if (c->destroying_ || go.destroying_) continue;
        if (!c->awoken_) {
            c->awoken_ = true;
            c->Awake();
        }
        if (c->enabled_ && !c->destroying_ && go.activeInHierarchy()) Activate(*c);
    }
    // Handles: an Awake may destroy or reparent a sibling.
    std::vector<Handle<GameObject>> children;
    children.reserve(go.transform_->children_.size());
    for (Transform* child : go.transform_->children_) children.emplace_back(&child->gameObject());
    for (const auto& child : children) {
        GameObject* g = child.Get();
        if (g && g->transform_->parent_ == go.transform_) Awaken(*g);
    }
}

void World::SetActiveState(GameObject& go, bool wasActive) {
    bool nowActive = go.activeInHierarchy();
    if (wasActive == nowActive) return;
    if (nowActive) {
        if (!building_) Awaken(go);
        return;
    }
    // Deactivation: OnDisable down the hierarchy; routines of a deactivated object end. An
    // object reactivated, moved away or destroyed by an earlier OnDisable is left as it is.
    std::vector<GameObject*> tree;
    CollectTree(go, tree);
    std::vector<Handle<GameObject>> handles(tree.begin(), tree.end());
    for (const auto& h : handles) {
        GameObject* g = h.Get();
        if (!g || g->destroying_ || g->activeInHierarchy()) continue;
        for (Component* c : ComponentsOf(*g)) {
            if (c->destroying_) continue;
            Deactivate(*c);
            routines_.StopAll(*c);
        }
    }
}

// ---------------------------------------------------------------- destruction

void World::Destroy(GameObject& object, float delay) {
    if (object.IsTemplate())
        throw InvalidOperationException("Templates cannot be destroyed from the scene.");
    if (delay > 0) {
        delayedObjects_.emplace_back(Handle<GameObject>(&object), time_.time() + delay);
    } else {
        destroyObjects_.emplace_back(&object);
    }
}

void World::Destroy(Component& component, float delay) {
    if (dynamic_cast<Transform*>(&component)) {
        throw InvalidOperationException(
            "A transform cannot be destroyed; destroy its object instead.");
    }
    if (delay > 0) {
        delayedComponents_.emplace_back(Handle<Component>(&component), time_.time() + delay);
    } else {
        destroyComponents_.emplace_back(&component);
    }
}

void World::DestroyImmediate(GameObject& object) {
    DestroyNow(object);
}

void World::DestroyImmediate(Component& component) {
    if (dynamic_cast<Transform*>(&component)) {
        throw InvalidOperationException(
            "A transform cannot be destroyed; destroy its object instead.");
    }
    DestroyComponentNow(component);
}

void World::DestroyNow(GameObject& go) {
    if (go.destroying_) return;
    std::vector<GameObject*> tree;
    CollectTree(go, tree);
    std::vector<char> wasActive(tree.size());
    for (std::size_t i = 0; i < tree.size(); ++i) wasActive[i] = tree[i]->activeInHierarchy();
    // Destroyed for everyone from here on, before any callback: a callback that destroys a
    // part of this tree again finds it gone already.
    for (GameObject* g : tree) {
        g->destroying_ = true;
        ++destroyedObjects_;
        --(g->isTemplate_ ? liveTemplates_ : liveObjects_);
    }
    for (std::size_t i = 0; i < tree.size(); ++i) {
        for (Component* c : ComponentsOf(*tree[i])) {
            if (c->destroying_) continue;
            if (wasActive[i]) Deactivate(*c);
            routines_.StopAll(*c);
        }
    }
    for (GameObject* g : tree) {
        for (Component* c : ComponentsOf(*g)) {
            if (c->destroying_) continue;
            c->destroying_ = true;
            routines_.StopAll(*c);  // one started by OnDisable
            if (c->awoken_) c->OnDestroy();
        }
    }
    // Nothing can join the tree meanwhile (a destroyed parent takes no children); a part that
    // a callback moved out is cut loose from its new parent too.
    for (GameObject* g : tree) {
        Transform* parent = g->transform_->parent_;
        if (g == &go || (parent && !parent->gameObject().destroying_))
            g->transform_->DetachFromParent();
    }
    for (GameObject* g : tree) {
        for (const auto& c : g->components_) {
            Unregister(*c);
            c->Kill();
        }
        g->Kill();
    }
}

void World::DestroyComponentNow(Component& c) {
    if (c.destroying_) return;
    GameObject& go = *c.gameObject_;
    if (go.destroying_) return;  // goes with its object
    bool active = c.awoken_ && go.activeInHierarchy();
    c.destroying_ = true;
    if (active) Deactivate(c);
    routines_.StopAll(c);
    if (c.awoken_) c.OnDestroy();
    Unregister(c);
    c.Kill();
    auto it = std::find_if(go.components_.begin(), go.components_.end(),
                           [&c](const std::unique_ptr<Component>& p) { return p.get() == &c; });
    if (it != go.components_.end()) {
        releasedComponents_.push_back(std::move(*it));
        go.components_.erase(it);
    }
}

void World::RunPendingStarts() {
    while (!pendingStart_.empty()) {
        auto batch = std::move(pendingStart_);
        pendingStart_.clear();
        for (auto& h : batch) {
            Component* c = h.Get();
            if (!c || c->started_ || !c->isActiveAndEnabled()) continue;
            c->started_ = true;
            c->Start();
        }
    }
}

}  // namespace engine
