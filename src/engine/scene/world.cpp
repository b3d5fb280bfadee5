/*
 * Keeps a scene graph alive through creation, cloning, destruction, scene loads and a frame loop.
 * Objects are owned by objects_ or templates_, and registered components also hold a slot in
 * live_, which Step walks to make the per-frame calls. Flags on each component decide what comes
 * next: Awaken leads to Awake and OnEnable, RunPendingStarts to Start, and only then do the
 * updates reach it. Destroy and LoadScene queue work for EndOfFrame, while DestroyNow and
 * DoLoadScene act at once. While building_ is set, creation steps wait until the scene's build
 * function has returned.
 */
#include "engine/scene/world.h"

#include <algorithm>
#include <cmath>

#include "engine/errors.h"
#include "engine/platform/player_prefs.h"
#include "engine/scene/clone_context.h"

namespace engine {

World::World() = default;

World::~World() {
    // Runs first so that callbacks and systems still find the containers whole. Templates are not
    // touched by it and go with the clear below.
    Shutdown();
    objects_.clear();
    templates_.clear();
}

// ---------------------------------------------------------------- objects

GameObject& World::NewObject(std::string name, Transform* parent, bool isTemplate) {
    auto go = std::make_unique<GameObject>(*this, std::move(name));
    GameObject& ref = *go;
    ref.isTemplate_ = isTemplate;
    (isTemplate ? templates_ : objects_).push_back(std::move(go));
    // A template's transform gets no slot in live_, so the frame walks do not reach it.
    if (!isTemplate) Register(ref.transform());
    if (parent) {
        // The link is written on both sides, since some walks go up through parent_ and others
        // down through children_.
        ref.transform_->parent_ = parent;
        parent->children_.push_back(ref.transform_);
    }
    if (building_ && !isTemplate) builtDuringLoad_.emplace_back(&ref);
    return ref;
}

GameObject& World::CreateObject(std::string name, Transform* parent) {
    bool isTemplate = parent && parent->gameObject().IsTemplate();
    GameObject& go = NewObject(std::move(name), parent, isTemplate);
    // No Awaken pass follows for a single new object outside a load, so its transform is marked as
    // awoken here. During a load DoLoadScene takes care of it.
    if (!isTemplate && !building_ && go.activeInHierarchy()) {
        go.transform_->awoken_ = true;
    }
    return go;
}

GameObject& World::CreateTemplate(std::string name) {
    return NewObject(std::move(name), nullptr, true);
}

void World::Register(Component& c) {
    c.slot_ = live_.size();
    live_.push_back(&c);
}

void World::Unregister(Component& c) {
    // Leaves a null instead of erasing, because a frame walk may be in the middle of live_;
    // EndOfFrame closes the gaps.
    if (c.slot_ < live_.size() && live_[c.slot_] == &c) live_[c.slot_] = nullptr;
    // The largest size_t value is never below live_.size(), so a second Unregister finds nothing
    // to clear.
    c.slot_ = static_cast<std::size_t>(-1);
}

void World::Activate(Component& c) {
    if (c.enabledCalled_ || c.destroying_) return;
    // Pairs each OnEnable with one OnDisable. It is set before the call, so a nested activation
    // cannot call OnEnable twice.
    c.enabledCalled_ = true;
    // A component switched off and on again before its Start is queued twice; started_ makes
    // RunPendingStarts skip the second entry.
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
    // By index, with the size read again each round, because Awake may add components to this
    // object.
    for (std::size_t i = 0; i < go.components_.size(); ++i) {
        Component* c = go.components_[i].get();
        if (c->destroying_) continue;
        if (!c->awoken_) {
            c->awoken_ = true;
            c->Awake();
        }
        // Awake may have disabled the component or deactivated the object, so the state is read
        // afresh before OnEnable.
        if (c->enabled_ && !c->destroying_ && go.activeInHierarchy()) Activate(*c);
    }
    auto children = go.transform_->children_;  // Awake may reparent
    for (Transform* child : children) Awaken(child->gameObject());
}

void World::SetActiveState(GameObject& go, bool wasActive) {
    // wasActive is the effective state before the caller's change. Switching an object under an
    // inactive parent changes nothing here and so calls nothing.
    bool nowActive = go.activeInHierarchy();
    if (wasActive == nowActive) return;
    if (nowActive) {
        if (!building_) Awaken(go);
        return;
    }
    // Deactivation: OnDisable down the hierarchy; routines of a deactivated object end.
    std::vector<GameObject*> stack{&go};
    while (!stack.empty()) {
        GameObject* g = stack.back();
        stack.pop_back();
        for (auto& c : g->components_) {
            // Does nothing where OnEnable has not run, so a branch that was already inactive gets
            // no second OnDisable.
            Deactivate(*c);
            routines_.StopAll(*c);
        }
        for (Transform* child : g->transform_->children_) stack.push_back(&child->gameObject());
    }
}

// Copies depth first: the object, its transform values, its other components, then the children.
// Each source part is entered in ctx with its copy. Remapping has to wait for the whole tree,
// since a component may point at a part that is cloned later.
GameObject& World::CloneTree(const GameObject& src, Transform* parent, CloneContext& ctx,
                             std::vector<GameObject*>& made) {
    GameObject& dst = NewObject(src.Name(), nullptr, false);
    made.push_back(&dst);
    dst.activeSelf_ = src.activeSelf_;
    dst.tag = src.tag;
    dst.layer = src.layer;
    ctx.Map(&src, &dst);
    const Transform& st = *src.transform_;
    Transform& dt = *dst.transform_;
    dt.localPosition_ = st.localPosition_;
    dt.localRotation_ = st.localRotation_;
    dt.localScale_ = st.localScale_;
    ctx.Map(&st, &dt);
    if (parent) {
        dt.parent_ = parent;
        parent->children_.push_back(&dt);
    }
    for (const auto& c : src.components_) {
        // The new object already has its own transform, filled in above.
        if (c.get() == src.transform_) continue;
        std::unique_ptr<Component> copy = c->Clone();
        copy->gameObject_ = &dst;
        ctx.Map(c.get(), copy.get());
        Register(*copy);
        dst.components_.push_back(std::move(copy));
    }
    for (const Transform* child : st.children_) CloneTree(child->gameObject(), &dt, ctx, made);
    return dst;
}

GameObject& World::Instantiate(const GameObject& original, Transform* parent) {
    if (parent && parent->gameObject().IsTemplate()) {
        throw InvalidOperationException("Cannot instantiate under a template.");
    }
    std::vector<GameObject*> made;
    GameObject* root;
    {
        // The copy is finished and remapped inside this block, so the first Awake already sees
        // handles into the copy and not into the original.
        CloneContext ctx;
        root = &CloneTree(original, parent, ctx, made);
        ctx.RemapAll();
    }
    // A copy of a template keeps the plain name; a copy of the scene object "Crate" is called
    // "Crate(Clone)".
    if (!original.IsTemplate()) root->SetName(original.Name() + "(Clone)");
    if (building_) {
        for (GameObject* g : made) builtDuringLoad_.emplace_back(g);
    } else {
        Awaken(*root);
    }
    return *root;
}

// ---------------------------------------------------------------- destruction

void World::Destroy(GameObject& object, float delay) {
    if (object.IsTemplate())
        throw InvalidOperationException("Templates cannot be destroyed from the scene.");
    if (delay > 0) {
        // The due time is game time, so the time scale stretches it: at scale 0.5 a delay of 2
        // takes about 4 real seconds.
        delayedObjects_.emplace_back(Handle<GameObject>(&object), time_.time() + delay);
    } else {
        destroyObjects_.emplace_back(&object);
    }
}

void World::Destroy(Component& component, float delay) {
    // The hierarchy walks read transform_ without a check, so an object must keep its transform
    // for as long as it exists.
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
    // Mark the whole tree first so that callbacks see it as going.
    std::vector<GameObject*> tree;
    // A parent enters tree before its children, so it also gets its callbacks first. Siblings come
    // out last to first, as the stack pops the newest.
    std::vector<GameObject*> stack{&go};
    while (!stack.empty()) {
        GameObject* g = stack.back();
        stack.pop_back();
        tree.push_back(g);
        for (Transform* child : g->transform_->children_) stack.push_back(&child->gameObject());
    }
    bool wasActive = go.activeInHierarchy();
    for (GameObject* g : tree) {
        bool active = wasActive && g->activeInHierarchy();
        for (auto& c : g->components_) {
            if (active) Deactivate(*c);
            routines_.StopAll(*c);
        }
    }
    for (GameObject* g : tree) g->destroying_ = true;
    for (GameObject* g : tree) {
        for (auto& c : g->components_) {
            c->destroying_ = true;
            // OnDestroy answers Awake: a component on an object that was never active gets
            // neither.
            if (c->awoken_) c->OnDestroy();
        }
    }
    // Kept until after the callbacks, which can still look up to the parent. It must precede the
    // release below, or the parent would hold a dangling child pointer.
    go.transform_->DetachFromParent();
    for (GameObject* g : tree) {
        for (auto& c : g->components_) {
            Unregister(*c);
            c->Kill();
        }
        g->Kill();
    }
    // Free this tree only: an outer destruction in progress frees its own objects itself.
    bool fromTemplates = go.IsTemplate();
    // May free go itself, which is why fromTemplates is read beforehand.
    std::erase_if(objects_, [](const std::unique_ptr<GameObject>& o) { return !o->IsAlive(); });
    if (fromTemplates) {
        std::erase_if(templates_,
                      [](const std::unique_ptr<GameObject>& o) { return !o->IsAlive(); });
    }
}

void World::DestroyComponentNow(Component& c) {
    if (c.destroying_) return;
    GameObject& go = *c.gameObject_;
    if (c.awoken_ && go.activeInHierarchy()) Deactivate(c);
    routines_.StopAll(c);
    c.destroying_ = true;
    if (c.awoken_) c.OnDestroy();
    Unregister(c);
    c.Kill();
    // Frees c, so nothing after this may use it.
    std::erase_if(go.components_,
                  [&c](const std::unique_ptr<Component>& p) { return p.get() == &c; });
}

void World::DontDestroyOnLoad(GameObject& object) {
    // The flag goes on the root because DoLoadScene looks at roots only; passing a child keeps its
    // whole tree.
    object.transform().root().gameObject().persistent_ = true;
}

// ---------------------------------------------------------------- scenes

void World::RegisterScene(int index, std::function<void(World&)> build) {
    scenes_[index] = std::move(build);
}

void World::LoadScene(int index) {
    // Checked now, so that the caller gets the exception and not the end of the frame. A second
    // valid call in the same frame replaces the first.
    if (!scenes_.count(index)) {
        throw ArgumentException(
            "Scene with build index " + std::to_string(index) + " could not be loaded.",
            "sceneBuildIndex");
    }
    pendingScene_ = index;
}

void World::LoadSceneNow(int index) {
    if (!scenes_.count(index)) {
        throw ArgumentException(
            "Scene with build index " + std::to_string(index) + " could not be loaded.",
            "sceneBuildIndex");
    }
    DoLoadScene(index);
}

void World::DoLoadScene(int index) {
    // Collected beforehand, because DestroyNow erases from objects_ and would upset a walk over
    // it.
    std::vector<GameObject*> old;
    for (auto& o : objects_) {
        if (!o->transform_->parent_ && !o->persistent_) old.push_back(o.get());
    }
    for (GameObject* o : old) {
        // An earlier OnDestroy may have destroyed this one already.
        bool present = std::any_of(objects_.begin(), objects_.end(),
                                   [o](const auto& p) { return p.get() == o; });
        if (present) DestroyNow(*o);
    }
    activeScene_ = index;
    time_.levelLoadTime_ = time_.time_;
    time_.levelLoadRealTime_ = time_.realTime_;
    building_ = true;
    builtDuringLoad_.clear();
    try {
        scenes_[index](*this);
    } catch (...) {
        // Without this reset, a build function that throws would leave later objects waiting for a
        // load to awaken them.
        building_ = false;
        throw;
    }
    building_ = false;
    // Every object of the scene exists before the first creation step runs.
    std::vector<Handle<GameObject>> built = std::move(builtDuringLoad_);
    builtDuringLoad_.clear();
    for (auto& h : built) {
        GameObject* go = h.Get();
        // Roots only, as Awaken goes down to the children itself. The handle is empty if an
        // earlier Awake destroyed the object.
        if (go && !go->transform_->parent_) Awaken(*go);
    }
}

// ---------------------------------------------------------------- queries

GameObject* World::Find(std::string_view nameOrPath) const {
    // For "Canvas/Pause/Resume" the first part is "Canvas", and "Pause/Resume" is looked up from
    // that object's transform. Without a slash the whole text is the name.
    auto slash = nameOrPath.find('/');
    std::string_view first = nameOrPath.substr(0, slash);
    for (const auto& o : objects_) {
        if (o->destroying_ || !o->activeInHierarchy() || o->Name() != first) continue;
        if (slash == std::string_view::npos) return o.get();
        if (Transform* t = o->transform_->Find(nameOrPath.substr(slash + 1))) {
            if (t->gameObject().activeInHierarchy()) return &t->gameObject();
        }
    }
    return nullptr;
}

std::vector<GameObject*> World::RootObjects() const {
    std::vector<GameObject*> out;
    for (const auto& o : objects_) {
        if (!o->transform_->parent_ && !o->destroying_) out.push_back(o.get());
    }
    return out;
}

std::size_t World::ObjectCount() const {
    return objects_.size();
}

// ---------------------------------------------------------------- frame

void World::RunPendingStarts() {
    while (!pendingStart_.empty()) {
        // Taken as a batch because Start may enable more components; those land in the emptied
        // list and run in the next round.
        auto batch = std::move(pendingStart_);
        pendingStart_.clear();
        for (auto& h : batch) {
            Component* c = h.Get();
            // A component disabled before its turn is dropped here. Activate queues it again
            // later, since started_ is still false.
            if (!c || c->started_ || !c->isActiveAndEnabled()) continue;
            c->started_ = true;
            c->Start();
        }
    }
}

void World::Step(int frames) {
    for (int i = 0; i < frames; ++i) Step();
}

void World::Step() {
    double realDt = backend_ ? backend_->NextFrameDelta() : fixedRealStep_;
    if (realDt < 0) realDt = 0;
    time_.unscaledDeltaTime_ = static_cast<float>(realDt);
    time_.realTime_ += realDt;
    // The scale is applied before the cap: with a cap of 0.1, a frame of 0.08 seconds at scale 2
    // would be 0.16 and counts as 0.1.
    double scaled =
        std::min(realDt * time_.timeScale_, static_cast<double>(time_.maximumDeltaTime_));
    time_.deltaTime_ = static_cast<float>(scaled);
    time_.frameCount_ += 1;

    // Physics steps for the game time accumulated.
    RunPendingStarts();
    const double step = time_.fixedDeltaTime_;
    physicsAccumulator_ += scaled;
    double frameEndTime = time_.time_ + scaled;
    double stepTime = time_.time_;
    lastSteps_ = 0;
    // With a step of 0.02 and 0.05 accumulated, two steps run and 0.01 carries over. The small
    // tolerance allows a step when rounding left the sum a hair short.
    while (physicsAccumulator_ >= step - 1e-9 && lastSteps_ < maxStepsPerFrame_) {
        physicsAccumulator_ -= step;
        stepTime += step;
        // Time carried over from earlier frames can make the steps exceed this frame's share, so
        // the clock is held at the frame's end.
        time_.time_ = std::min(stepTime, frameEndTime);
        time_.inFixedStep_ = true;
        // By index: components may be added or destroyed by the calls.
        for (std::size_t i = 0; i < live_.size(); ++i) {
            Component* c = live_[i];
            if (c && c->started_ && c->isActiveAndEnabled()) c->FixedUpdate();
        }
        // By index: a hook may create another system.
        for (std::size_t i = 0; i < systems_.size(); ++i)
            systems_[i].second->FixedStep(*this, static_cast<float>(step));
        time_.inFixedStep_ = false;
        ++lastSteps_;
    }
    // A huge lag is not caught up: the rest is dropped.
    if (physicsAccumulator_ >= step) physicsAccumulator_ = std::fmod(physicsAccumulator_, step);
    if (physicsAccumulator_ < 0) physicsAccumulator_ = 0;
    time_.time_ = frameEndTime;

    // Input.
    if (backend_) backend_->PollInput(*this);
    for (std::size_t i = 0; i < systems_.size(); ++i) systems_[i].second->BeginFrame(*this);

    // Frame calls.
    RunPendingStarts();
    {
        // A component enabled during this walk has not started yet, so its first Update comes in
        // the next frame.
        for (std::size_t i = 0; i < live_.size(); ++i) {
            Component* c = live_[i];
            if (c && c->started_ && c->isActiveAndEnabled()) c->Update();
        }
    }

    // Waiting routines.
    routines_.Resume();

    for (std::size_t i = 0; i < systems_.size(); ++i) systems_[i].second->LateFrame(*this);

    // Drawing.
    if (backend_) backend_->Render(*this);

    EndOfFrame();
    for (std::size_t i = 0; i < systems_.size(); ++i) systems_[i].second->EndFrame(*this);
    // Preferences changed during the frame reach the disk by its end.
    PlayerPrefs::SaveIfChanged();
}

void World::EndOfFrame() {
    // After an erase the next entry has moved into place i, so i only advances when an entry is
    // kept.
    for (std::size_t i = 0; i < delayedObjects_.size();) {
        auto& [h, due] = delayedObjects_[i];
        if (!h) {
            delayedObjects_.erase(delayedObjects_.begin() + static_cast<std::ptrdiff_t>(i));
        } else if (time_.time_ >= due - 1e-6) {
            destroyObjects_.push_back(h);
            delayedObjects_.erase(delayedObjects_.begin() + static_cast<std::ptrdiff_t>(i));
        } else {
            ++i;
        }
    }
    for (std::size_t i = 0; i < delayedComponents_.size();) {
        auto& [h, due] = delayedComponents_[i];
        if (!h) {
            delayedComponents_.erase(delayedComponents_.begin() + static_cast<std::ptrdiff_t>(i));
        } else if (time_.time_ >= due - 1e-6) {
            destroyComponents_.push_back(h);
            delayedComponents_.erase(delayedComponents_.begin() + static_cast<std::ptrdiff_t>(i));
        } else {
            ++i;
        }
    }
    // OnDestroy may ask for more destruction; it happens in this same pass.
    while (!destroyObjects_.empty() || !destroyComponents_.empty()) {
        // Components go first, so one queued together with its object is already gone when the
        // object's turn comes.
        auto comps = std::move(destroyComponents_);
        destroyComponents_.clear();
        for (auto& h : comps) {
            if (Component* c = h.Get()) DestroyComponentNow(*c);
        }
        auto objs = std::move(destroyObjects_);
        destroyObjects_.clear();
        for (auto& h : objs) {
            if (GameObject* g = h.Get()) DestroyNow(*g);
        }
    }
    if (pendingScene_ >= 0) {
        int index = pendingScene_;
        // Cleared before the load, so that a LoadScene call made by the new scene stays pending
        // until the next frame's end.
        pendingScene_ = -1;
        DoLoadScene(index);
    }
    // Compact the frame list.
    std::size_t w = 0;
    // Done after the frame's walks, as moving entries during one would skip or repeat components.
    // w never passes r, so no unread entry is overwritten.
    for (std::size_t r = 0; r < live_.size(); ++r) {
        if (live_[r]) {
            live_[r]->slot_ = w;
            live_[w++] = live_[r];
        }
    }
    live_.resize(w);
}

void World::Shutdown() {
    if (shutDown_) return;
    // Set before any callback runs, so a nested call or the destructor does not repeat the work.
    shutDown_ = true;
    // Application close: every live object is destroyed, then the systems are told.
    auto roots = RootObjects();
    // Roots marked persistent go as well, unlike at a scene load.
    for (GameObject* g : roots) {
        bool present = std::any_of(objects_.begin(), objects_.end(),
                                   [g](const auto& p) { return p.get() == g; });
        if (present) DestroyNow(*g);
    }
    for (std::size_t i = 0; i < systems_.size(); ++i) systems_[i].second->Shutdown(*this);
    PlayerPrefs::SaveIfChanged();
}

}  // namespace engine
