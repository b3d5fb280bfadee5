#pragma once
// The world: the loaded scene's objects, templates, the frame loop and its clocks, waiting
// routines, destruction and scene loads, and the systems (physics, input, ...). Its work is
// split by what it does: object_store.cpp (creating, cloning, finding and finally releasing
// objects), lifecycle.cpp (creation steps, activation, destruction), scene_loading.cpp and
// frame_loop.cpp.
//
// One frame, in this order: physics steps for the game time accumulated (each: every
// component's FixedUpdate, then the systems' FixedStep with its contact callbacks), input,
// every component's Update, waiting routines, drawing, end-of-frame destruction and scene loads.
//
// Ownership: destroyed at once, released at a safe point. Any destruction (at once, at the end
// of the frame, later, or by a scene load) marks the object and its components destroyed for
// everyone at the same moment: handles read as none, queries and walks skip them, no further
// callback reaches them. Their memory is released only at the safe point, when no walk, callback,
// contact, routine step or event raise can still be using it: the very end of a frame (and
// shutdown). Identity is never an address.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/backend.h"
#include "engine/core/frame_order.h"
#include "engine/core/game_object.h"
#include "engine/core/routine_scheduler.h"
#include "engine/core/system.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"

namespace engine {

class World {
  public:
    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // --- objects ---
    // A new active object in the scene, under parent if given (a template's part when the
    // parent belongs to a template).
    GameObject& CreateObject(std::string name, Transform* parent = nullptr);
    // A new template root: kept outside the scene, never live.
    GameObject& CreateTemplate(std::string name);
    // Copies original under parent keeping its local transform; handles that point inside the
    // original are remapped to the copy. Creation steps run during the call.
    GameObject& Instantiate(const GameObject& original, Transform* parent = nullptr);
    template <typename T>
    T& Instantiate(const T& componentOfOriginal, Transform* parent = nullptr);

    // At the end of the current frame (delay 0), or after delay seconds of game time.
    void Destroy(GameObject& object, float delay = 0);
    void Destroy(Component& component, float delay = 0);
    // At once, with OnDisable/OnDestroy calls.
    void DestroyImmediate(GameObject& object);
    void DestroyImmediate(Component& component);

    // Keeps a root object (and its children) alive across scene loads; also a template, which
    // otherwise goes with the scene that built it.
    void DontDestroyOnLoad(GameObject& object);

    // --- scenes ---
    void RegisterScene(int index, std::function<void(World&)> build);
    // Loads at the end of the current frame: the old scene's objects are destroyed, the
    // scene's build function assembles the new one.
    void LoadScene(int index);
    // Loads at once (start-up and tests).
    void LoadSceneNow(int index);
    int activeSceneIndex() const { return activeScene_; }

    // --- queries ---
    // Components of type T on live objects in creation order; active objects only unless asked.
    template <typename T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const;
    template <typename T>
    T* FindObjectOfType(bool includeInactive = false) const;
    // The first active object with the name, or one at a path "Canvas/Pause/Resume".
    GameObject* Find(std::string_view nameOrPath) const;
    std::vector<GameObject*> RootObjects() const;
    // Scene objects not destroyed.
    std::size_t ObjectCount() const;
    // Template objects (roots and parts) not destroyed.
    std::size_t TemplateCount() const;
    // Destroyed objects and components whose memory waits for the next safe point.
    std::size_t PendingReleaseCount() const;

    // --- frame ---
    Time& time() { return time_; }
    const Time& time() const { return time_; }
    void SetBackend(Backend* backend) { backend_ = backend; }
    Backend* backend() const { return backend_; }
    // The real frame length used without a backend (default 1/60 s).
    void SetFixedRealStep(double seconds) { fixedRealStep_ = seconds; }
    // Suspended (a full-screen overlay such as an ad covers the game): no game time passes, so no
    // physics steps, and components get no Update unless they run while suspended (UI, framing);
    // real time, input, routines, systems and drawing go on. The time scale the game sets stays
    // its own and applies again on resume.
    void SetSuspended(bool suspended) { suspended_ = suspended; }
    bool IsSuspended() const { return suspended_; }
    // Physics steps per frame at most; further accumulated time is dropped.
    void SetMaxPhysicsStepsPerFrame(int n) { maxStepsPerFrame_ = n; }
    void Step();
    void Step(int frames);
    int lastFramePhysicsSteps() const { return lastSteps_; }
    void Shutdown();
    bool quitRequested() const { return quitRequested_ || (backend_ && backend_->QuitRequested()); }
    void Quit() { quitRequested_ = true; }

    RoutineScheduler& routines() { return routines_; }

    template <typename T>
    T& GetSystem();
    template <typename T>
    T* FindSystem() const;

  private:
    friend class GameObject;
    friend class Component;
    friend class Transform;

    GameObject& NewObject(std::string name, Transform* parent, bool isTemplate,
                          std::size_t components = 1);
    void Register(Component& c);
    void Unregister(Component& c);
    void Awaken(GameObject& root);  // Awake + OnEnable down a newly live hierarchy
    void Activate(Component& c);
    void Deactivate(Component& c);
    void SetActiveState(GameObject& go, bool wasActive);
    void DestroyNow(GameObject& go);
    void DestroyComponentNow(Component& c);
    void RunPendingStarts();
    void EndOfFrame();
    void DoLoadScene(int index);
    GameObject& CloneTree(const GameObject& src, Transform* parent, class CloneContext& ctx,
                          std::vector<GameObject*>& made);
    bool building() const { return building_; }
    // The safe point: frees what was destroyed. Only at the end of a frame and at shutdown.
    void ReleaseDestroyed();
    void DestroyTemplatesOfScene(int scene);

    Time time_;
    Backend* backend_ = nullptr;
    double fixedRealStep_ = 1.0 / 60.0;
    bool suspended_ = false;
    static constexpr std::size_t kNoCursor = static_cast<std::size_t>(-1);
    std::size_t updateCursor_ = kNoCursor;  // the Update being called, while the loop runs
    double physicsAccumulator_ = 0;
    int maxStepsPerFrame_ = 8;
    int lastSteps_ = 0;
    bool quitRequested_ = false;
    bool shutDown_ = false;

    // Scene objects and templates in creation order; destroyed ones stay (marked) until the safe
    // point moves them out and frees them.
    std::vector<std::unique_ptr<GameObject>> objects_;
    std::vector<std::unique_ptr<GameObject>> templates_;  // template roots and their parts
    std::vector<GameObject*> cloneMade_;  // the objects a clone makes, kept with its storage
    std::size_t liveObjects_ = 0;
    std::size_t liveTemplates_ = 0;
    std::size_t destroyedObjects_ = 0;  // marked in objects_ or templates_, not yet released
    std::vector<std::unique_ptr<Component>> releasedComponents_;  // removed one by one
    int busy_ = 0;  // frames in progress: no safe point while above zero
    // The frame lists: components whose class has the call, in registration order; a removed
    // one leaves a null slot until the end of the frame.
    std::vector<Component*> updaters_;
    std::vector<Component*> fixedUpdaters_;
    bool framesListsHoles_ = false;
    void CompactFrameLists();
    std::vector<Handle<Component>> pendingStart_;
    std::vector<Handle<Component>> startBatch_;  // the batch being started
    // The stacks that walks over objects and components take their snapshots on (StackSpan).
    template <typename T>
    class StackSpan;
    std::vector<Component*> componentStack_;
    std::vector<GameObject*> objectStack_;
    std::vector<Handle<GameObject>> handleStack_;
    std::vector<char> flagStack_;
    bool building_ = false;
    std::vector<Handle<GameObject>> builtDuringLoad_;

    std::vector<Handle<GameObject>> destroyObjects_;
    std::vector<Handle<Component>> destroyComponents_;
    std::vector<std::pair<Handle<GameObject>, double>> delayedObjects_;
    std::vector<std::pair<Handle<Component>, double>> delayedComponents_;

    std::map<int, std::function<void(World&)>> scenes_;
    int activeScene_ = -1;
    int pendingScene_ = -1;
    int buildingScene_ = -1;

    RoutineScheduler routines_{*this};
    struct SystemEntry {
        int rank;
        std::unique_ptr<System> system;
        std::uint8_t hooks;  // SystemHook: the parts it is called for
    };
    // In frame order (frame_order.h); a system made while a part of the frame runs takes its
    // place at once, and the part goes on without calling anything twice or skipping.
    std::vector<SystemEntry> systems_;
    std::size_t systemCursor_ = static_cast<std::size_t>(-1);
    // Each system by its class's number (SystemTypeNumber), for a lookup without a search:
    // components ask for systems many times a frame.
    std::vector<System*> systemsByType_;
    void AddSystem(std::size_t typeNumber, int rank, std::uint8_t hooks,
                   std::unique_ptr<System> system);
    enum class Phase { BeginFrame, LateFrame, EndFrame, Shutdown };
    void RunSystems(Phase phase);
    // Each part's systems (by SystemHook bit: fixed step, begin, late, end, shutdown), as places
    // in systems_, in order.
    static constexpr std::size_t kHookParts = 5;
    std::vector<std::uint32_t> partSystems_[kHookParts];
    std::uint64_t systemsAdded_ = 0;
    template <typename F>
    void RunPart(std::size_t part, F&& call);
    void RunSystemsFixedStep(float dt);
};

template <typename T>
std::vector<T*> World::FindObjectsOfType(bool includeInactive) const {
    std::vector<T*> out;
    for (const auto& go : objects_) {
        if (!go || go->destroying_) continue;
        if (!includeInactive && !go->activeInHierarchy()) continue;
        for (const auto& c : go->components_) {
            if (c->destroying_) continue;
            if (auto* p = detail::ComponentAs<T>(c.get())) out.push_back(p);
        }
    }
    return out;
}

template <typename T>
T* World::FindObjectOfType(bool includeInactive) const {
    for (const auto& go : objects_) {
        if (!go || go->destroying_) continue;
        if (!includeInactive && !go->activeInHierarchy()) continue;
        if (auto* p = go->GetComponent<T>()) return p;
    }
    return nullptr;
}

template <typename T>
T& World::Instantiate(const T& componentOfOriginal, Transform* parent) {
    // Find the component's position in its tree, clone the tree, return the counterpart.
    const GameObject& owner = componentOfOriginal.gameObject();
    std::size_t index = 0;
    for (; index < owner.components().size(); ++index) {
        if (owner.components()[index].get() == &componentOfOriginal) break;
    }
    GameObject& copy = Instantiate(owner, parent);
    return *static_cast<T*>(copy.components_[index].get());
}

template <typename T>
T& World::GetSystem() {
    if (T* found = FindSystem<T>()) return *found;
    std::unique_ptr<T> made;
    if constexpr (std::is_constructible_v<T, World&>) {
        made = std::make_unique<T>(*this);
    } else {
        made = std::make_unique<T>();
    }
    T& ref = *made;
    AddSystem(detail::SystemTypeNumber<T>(), FrameOrder<T>::rank, detail::SystemHooksOf<T>(),
              std::move(made));
    return ref;
}

template <typename T>
T* World::FindSystem() const {
    const std::size_t n = detail::SystemTypeNumber<T>();
    return n < systemsByType_.size() ? static_cast<T*>(systemsByType_[n]) : nullptr;
}

}  // namespace engine
