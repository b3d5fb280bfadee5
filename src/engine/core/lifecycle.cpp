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

// A snapshot taken on top of one of the world's stacks and given back when it goes out of scope:
// walks nest (a callback of one starts another), each over its own part of the stack, by index,
// so that the stack may grow under it. No walk makes a list of its own.
template <typename T>
class World::StackSpan {
  public:
    explicit StackSpan(std::vector<T>& stack) : stack_(stack), base_(stack.size()) {}
    ~StackSpan() {
        stack_.erase(stack_.begin() + static_cast<std::ptrdiff_t>(base_), stack_.end());
    }
    StackSpan(const StackSpan&) = delete;
    StackSpan& operator=(const StackSpan&) = delete;
    // Filling, before anything else takes a span of the same stack.
    void Push(const T& v) { stack_.push_back(v); }
    // Done filling: its size is fixed from here on.
    void Seal() { end_ = stack_.size(); }
    std::size_t size() const { return end_ - base_; }
    T& operator[](std::size_t i) { return stack_[base_ + i]; }

  private:
    std::vector<T>& stack_;
    std::size_t base_;
    std::size_t end_ = base_;
};

namespace {

template <typename Span>
void PushComponents(Span& span, const GameObject& go) {
    for (const auto& c : go.components()) span.Push(c.get());
    span.Seal();
}

// Pre-order: parent before children, children in order. A part already being destroyed (whose
// own destruction is running its callbacks further up the stack) is left to that destruction.
template <typename Span>
void CollectTree(GameObject& go, Span& out) {
    if (go.destroying()) return;
    out.Push(&go);
    for (Transform* child : go.transform().children()) CollectTree(child->gameObject(), out);
}

}  // namespace

void World::Activate(Component& c) {
    if (c.enabledCalled_ || c.destroying_ || c.gameObject_->destroying_) return;
    c.enabledCalled_ = true;
    // Queued to start only if there is a Start, an Update or a FixedUpdate for it to open.
    if (!c.started_ &&
        (c.frameCalls_ & (Component::kStart | Component::kUpdate | Component::kFixedUpdate)))
        pendingStart_.emplace_back(&c);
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
    {
        StackSpan<Component*> components(componentStack_);
        PushComponents(components, go);
        for (std::size_t i = 0; i < components.size(); ++i) {
            Component* c = components[i];
            if (c->destroying_ || go.destroying_) continue;
            if (!c->awoken_) {
                c->awoken_ = true;
                c->Awake();
            }
            if (c->enabled_ && !c->destroying_ && go.activeInHierarchy()) Activate(*c);
        }
    }
    if (go.transform_->children_.empty()) return;
    // Handles: an Awake may destroy or reparent a sibling.
    StackSpan<Handle<GameObject>> children(handleStack_);
    for (Transform* child : go.transform_->children_)
        children.Push(Handle<GameObject>(&child->gameObject()));
    children.Seal();
    for (std::size_t i = 0; i < children.size(); ++i) {
        GameObject* g = children[i].Get();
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
    StackSpan<Handle<GameObject>> tree(handleStack_);
    {
        StackSpan<GameObject*> objects(objectStack_);
        CollectTree(go, objects);
        objects.Seal();
        for (std::size_t i = 0; i < objects.size(); ++i) tree.Push(Handle<GameObject>(objects[i]));
    }
    tree.Seal();
    for (std::size_t k = 0; k < tree.size(); ++k) {
        GameObject* g = tree[k].Get();
        if (!g || g->destroying_ || g->activeInHierarchy()) continue;
        StackSpan<Component*> components(componentStack_);
        PushComponents(components, *g);
        for (std::size_t i = 0; i < components.size(); ++i) {
            Component* c = components[i];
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
    StackSpan<GameObject*> tree(objectStack_);
    CollectTree(go, tree);
    tree.Seal();
    StackSpan<char> wasActive(flagStack_);
    for (std::size_t i = 0; i < tree.size(); ++i) wasActive.Push(tree[i]->activeInHierarchy());
    wasActive.Seal();
    // Destroyed for everyone from here on, before any callback: a callback that destroys a
    // part of this tree again finds it gone already.
    for (std::size_t i = 0; i < tree.size(); ++i) {
        GameObject* g = tree[i];
        g->destroying_ = true;
        ++destroyedObjects_;
        --(g->isTemplate_ ? liveTemplates_ : liveObjects_);
    }
    for (std::size_t i = 0; i < tree.size(); ++i) {
        StackSpan<Component*> components(componentStack_);
        PushComponents(components, *tree[i]);
        for (std::size_t k = 0; k < components.size(); ++k) {
            Component* c = components[k];
            if (c->destroying_) continue;
            if (wasActive[i]) Deactivate(*c);
            routines_.StopAll(*c);
        }
    }
    for (std::size_t i = 0; i < tree.size(); ++i) {
        StackSpan<Component*> components(componentStack_);
        PushComponents(components, *tree[i]);
        for (std::size_t k = 0; k < components.size(); ++k) {
            Component* c = components[k];
            if (c->destroying_) continue;
            c->destroying_ = true;
            routines_.StopAll(*c);  // one started by OnDisable
            if (c->awoken_) c->OnDestroy();
        }
    }
    // Nothing can join the tree meanwhile (a destroyed parent takes no children); a part that
    // a callback moved out is cut loose from its new parent too.
    for (std::size_t i = 0; i < tree.size(); ++i) {
        GameObject* g = tree[i];
        Transform* parent = g->transform_->parent_;
        if (g == &go || (parent && !parent->gameObject().destroying_))
            g->transform_->DetachFromParent();
    }
    for (std::size_t i = 0; i < tree.size(); ++i) {
        GameObject* g = tree[i];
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
        // Swapped with the kept batch: neither list is made again each frame.
        startBatch_.clear();
        std::swap(startBatch_, pendingStart_);
        for (auto& h : startBatch_) {
            Component* c = h.Get();
            if (!c || c->started_ || !c->isActiveAndEnabled()) continue;
            c->started_ = true;
            c->Start();
        }
    }
    startBatch_.clear();
}

}  // namespace engine
