#pragma once
// Scene pieces shared by the physics tests: a recorder of physics callbacks, a component that
// moves its body by a fixed amount each step, and a world that runs one physics step per frame.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/world.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/collision.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"

namespace physics_test {

using namespace engine;

inline std::string NameOf(const Collision& c) {
    return c.gameObject ? c.gameObject->Name() : "<gone>";
}

// Writes "<object> enter|exit|trigger <other>" to the shared log and keeps what it heard.
struct Recorder : ComponentOf<Recorder> {
    std::vector<std::string>* log = nullptr;
    std::vector<Collision> enters;
    std::vector<Collision> exits;
    int triggers = 0;
    std::function<void(const Collision&)> onEnter;
    std::function<void(const Collision&)> onExit;
    std::function<void(Collider&)> onTrigger;

    void OnCollisionEnter(const Collision& c) override {
        Write("enter " + NameOf(c));
        enters.push_back(c);
        if (onEnter) onEnter(c);
    }
    void OnCollisionExit(const Collision& c) override {
        Write("exit " + NameOf(c));
        exits.push_back(c);
        if (onExit) onExit(c);
    }
    void OnTriggerEnter(Collider& other) override {
        Write("trigger " + other.gameObject().Name());
        ++triggers;
        if (onTrigger) onTrigger(other);
    }
    void Write(const std::string& what) {
        if (log) log->push_back(gameObject().Name() + " " + what);
    }
};

// Asks its body to move by velocity (units per step) every physics step.
struct Mover : ComponentOf<Mover> {
    Vector3 velocity{};
    Handle<Rigidbody> body;
    void Awake() override { body = gameObject().GetComponentInParent<Rigidbody>(); }
    void FixedUpdate() override {
        if (body) body->MovePosition(body->position() + velocity);
    }
};

// The gap between two colliders as they stand now (negative: overlapping).
inline double Gap(const Collider& a, const Collider& b) {
    return physics::Separate(a.WorldShape(), b.WorldShape()).distance;
}

inline bool Near(Vector3 a, Vector3 b, float eps = 1e-4f) {
    return (a - b).Magnitude() < eps;
}

class PhysicsTest : public ::testing::Test {
  protected:
    PhysicsTest() { world.SetFixedRealStep(0.02); }  // one physics step per frame

    GameObject& Ball(const std::string& name, Vector3 position, Vector3 velocity,
                     float radius = 0.5f) {
        GameObject& go = world.CreateObject(name);
        go.transform().SetPosition(position);
        go.AddComponent<Rigidbody>();
        go.AddComponent<SphereCollider>().SetRadius(radius);
        go.AddComponent<Recorder>().log = &log;
        go.AddComponent<Mover>().velocity = velocity;
        return go;
    }
    GameObject& Box(const std::string& name, Vector3 position, Vector3 size = {1, 1, 1},
                    bool trigger = false, Transform* parent = nullptr) {
        GameObject& go = world.CreateObject(name, parent);
        go.transform().SetLocalPosition(position);
        auto& box = go.AddComponent<BoxCollider>();
        box.SetSize(size);
        box.isTrigger = trigger;
        go.AddComponent<Recorder>().log = &log;
        return go;
    }
    static Recorder& Rec(GameObject& go) { return *go.GetComponent<Recorder>(); }
    static Mover& Move(GameObject& go) { return *go.GetComponent<Mover>(); }
    static Collider& Coll(GameObject& go) { return *go.GetComponent<Collider>(); }
    PhysicsWorld& physics() { return world.GetSystem<PhysicsWorld>(); }

    std::vector<std::string> log;  // outlives the world, whose teardown may still write
    World world;
};

}  // namespace physics_test
