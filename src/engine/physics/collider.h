#pragma once
// The base of every collider: the shape a scene object has for the physics world. A collider
// joins the object's world's PhysicsWorld while it is enabled on an active object and leaves it
// when disabled, deactivated or destroyed (ending its contacts). A collider without a rigid body
// on its object or a parent is static: physics never moves it, but code may, and the next
// physics step sees it at its new place.
#include <cstdint>

#include "engine/core/component.h"
#include "engine/math/bounds.h"
#include "engine/math/vector.h"
#include "engine/physics/shape.h"

namespace engine {

class PhysicsWorld;
class Rigidbody;

class Collider : public Component {
  public:
    Collider() = default;
    // Copies the settings; the copy joins the physics world on its own when enabled.
    Collider(const Collider& other);
    ~Collider() override;

    // A trigger never blocks a move and has no contacts: the bodies that cross or enter it get
    // OnTriggerEnter instead.
    bool isTrigger = false;
    // Centre of the shape in the object's local space (scaled and rotated with the object).
    const Vector3& center() const { return center_; }
    void SetCenter(Vector3 value);

    // The world-space axis-aligned box around the collider, from its transform as it is now.
    Bounds bounds() const;
    // The rigid body that moves this collider: the first enabled one on this object or its
    // parents, or nullptr for a static collider.
    Rigidbody* attachedRigidbody() const;
    // The shape in world space, from the transform as it is now.
    virtual physics::Shape WorldShape() const = 0;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnTransformChanged() override { SettingsChanged(); }

  protected:
    // The shape's settings or its own transform changed: the physics world reads it again at
    // its next step (a collider that only moves with its parent is followed without this).
    void SettingsChanged();

  private:
    friend class PhysicsWorld;
    // Where the physics world keeps this collider; never copied with it.
    struct State {
        State() = default;
        State(const State&) {}
        State& operator=(const State&) = delete;
        PhysicsWorld* world = nullptr;  // set while registered
        std::uint32_t slot = 0;
        bool tearingDown = false;  // in the destructor: the object's transform may be gone
    };
    State physics_;
    Vector3 center_{};
};

}  // namespace engine
