#pragma once
// A kinematic rigid body: code tells it where to be at the next physics step and the physics
// world takes it there with a swept move, stopping at the first solid collider in the way (a
// skin width short of it). Colliders on its object and on children without a body of their own
// move with it. Moving the transform directly is a teleport: no sweep, seen by the next step.
#include <cstdint>
#include <vector>

#include "engine/core/component.h"
#include "engine/math/vector.h"

namespace engine {

class Collider;
class PhysicsWorld;

class Rigidbody : public ComponentOf<Rigidbody> {
  public:
    Rigidbody() = default;
    // A copy has no pending move and joins the physics world on its own when enabled.
    Rigidbody(const Rigidbody& other);
    ~Rigidbody() override;

    // The world position the body moves to at the next physics step (the last call before the
    // step wins). Throws ArgumentException for a position that is not finite.
    void MovePosition(Vector3 target);
    bool hasPendingMove() const { return hasTarget_; }
    // The world position of the body's object.
    Vector3 position() const;
    // Units per second covered by the last physics step's move (zero when it did not move).
    Vector3 velocity() const { return velocity_; }

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

  private:
    friend class PhysicsWorld;
    bool hasTarget_ = false;
    Vector3 target_{};
    Vector3 velocity_{};
    Vector3 askedVelocity_{};               // the move asked for in the last step, per second
    PhysicsWorld* world_ = nullptr;         // set while registered
    std::vector<std::uint32_t> colliders_;  // slots of the attached colliders, registration order
};

}  // namespace engine
