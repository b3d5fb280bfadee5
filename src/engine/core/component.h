#pragma once
// Components: the behaviour attached to a scene object. A component overrides the lifecycle
// calls it needs; the world calls them in the frame order of the engine:
//   Awake      at creation (when first active in the scene, also during a clone)
//   OnEnable / OnDisable  when the component or its object becomes active or inactive
//   Start      once, before the component's first physics step or frame call
//   FixedUpdate  each physics step (0.02 s of game time)
//   Update     each frame
//   OnCollisionEnter / OnCollisionExit / OnTriggerEnter  from the physics step
//   OnDestroy  at destruction (only for components that were awoken)
// Settings are public fields filled by scene-assembly code. Every concrete component derives
// from ComponentOf<Self, Base> so that templates can copy it.
#include <cstdint>
#include <memory>
#include <type_traits>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/routine.h"

namespace engine {

class GameObject;
class Transform;
class World;
class Collider;
struct Collision;

class Component : public Object {
  public:
    Component() = default;
    Component(const Component& other);
    ~Component() override;

    GameObject& gameObject() const { return *gameObject_; }
    Transform& transform() const;
    World& world() const;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool value);
    // Enabled, on an object that is active in the hierarchy, and live in the scene.
    bool isActiveAndEnabled() const;

    template <typename T>
    T* GetComponent() const;

    // Starts a waiting routine owned by this component; its first step runs at once. The
    // routine ends with its owner, when the owner's object is deactivated, or when stopped.
    RoutineId StartRoutine(Routine routine);
    void StopRoutine(RoutineId id);
    void StopAllRoutines();

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnCollisionEnter(const Collision&) {}
    virtual void OnCollisionExit(const Collision&) {}
    virtual void OnTriggerEnter(Collider&) {}
    // The object's transform changed its own values or its parent; only called while someone
    // listens on that transform (Transform::AddChangeListener).
    virtual void OnTransformChanged() {}

    virtual std::unique_ptr<Component> Clone() const = 0;

    // Where the component's Update comes in the frame: lower first; equal keys keep the order in
    // which the components were created. Read once, when the component joins the world. Where the
    // order matters it is declared (the game's keys are in gameplay/update_order.h), never left to
    // creation order.
    virtual int UpdateOrder() const { return 0; }

    // Whether Update is called while the world is suspended: for what serves the overlay or the
    // window itself (UI, framing, screenshots), not for the game under it.
    virtual bool RunsWhileSuspended() const { return false; }

    // Which of the per-frame calls (and Start) the component's class overrides: the frame loop
    // visits a component only for the calls it has, and one with none of the three is never
    // queued to start. Worked out by ComponentOf; a class that derives from Component otherwise
    // is visited for all.
    enum FrameCall : std::uint8_t { kUpdate = 1, kFixedUpdate = 2, kStart = 4 };
    virtual std::uint8_t FrameCalls() const { return kUpdate | kFixedUpdate | kStart; }

  private:
    friend class GameObject;
    friend class World;
    friend class Transform;
    friend class RoutineScheduler;
    GameObject* gameObject_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enabledCalled_ = false;  // OnEnable ran and OnDisable has not
    bool destroying_ = false;
    bool hadRoutines_ = false;  // has ever started one: stopping all of them has work to do
    // Places in the world's frame lists (none: not in that list).
    std::uint8_t frameCalls_ = 0xff;  // FrameCalls(), read as it joins the world
    std::uint32_t updateSlot_ = kNoSlot;
    int updateOrder_ = 0;
    std::uint32_t fixedSlot_ = kNoSlot;
    static constexpr std::uint32_t kNoSlot = 0xffffffffu;
};

namespace detail {

// Whether S (or a base between it and Component) declares the call; a member it cannot name
// counts as declared, to be safe.
template <typename S>
constexpr std::uint8_t FrameCallsOf() {
    std::uint8_t calls = 0;
    if constexpr (requires { &S::Update; }) {
        if constexpr (!std::is_same_v<decltype(&S::Update), void (Component::*)()>)
            calls |= Component::kUpdate;
    } else {
        calls |= Component::kUpdate;
    }
    if constexpr (requires { &S::FixedUpdate; }) {
        if constexpr (!std::is_same_v<decltype(&S::FixedUpdate), void (Component::*)()>)
            calls |= Component::kFixedUpdate;
    } else {
        calls |= Component::kFixedUpdate;
    }
    if constexpr (requires { &S::Start; }) {
        if constexpr (!std::is_same_v<decltype(&S::Start), void (Component::*)()>)
            calls |= Component::kStart;
    } else {
        calls |= Component::kStart;
    }
    return calls;
}

}  // namespace detail

// Copying support for templates: `class Ball : public ComponentOf<Ball>`, or
// `class RetryPanel : public ComponentOf<RetryPanel, Panel>` for a component with its own base.
template <typename Self, typename Base = Component>
class ComponentOf : public Base {
  public:
    using Base::Base;
    std::unique_ptr<Component> Clone() const override {
        return std::make_unique<Self>(static_cast<const Self&>(*this));
    }
    std::uint8_t FrameCalls() const override { return detail::FrameCallsOf<Self>(); }
};

}  // namespace engine

#include "engine/core/game_object.h"
