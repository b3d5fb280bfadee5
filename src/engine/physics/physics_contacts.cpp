// Contacts and triggers: pairs found after the moves, and their callbacks delivered in order.
#include <algorithm>
#include <cmath>

#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/errors.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_detail.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"

namespace engine {

using physics::Separate;
using physics::Shape;
using physics::Vec3d;
using namespace physics_detail;

void PhysicsWorld::FindPairs() {
    const double reach = contactOffset;
    for (Rigidbody* b : bodies_) {
        for (std::uint32_t a : b->colliders_) {
            const Shape& sa = ShapeOf(a);
            Collider& ca = *entries_[a].collider;
            for (std::uint32_t o : Candidates(Lo(sa) - Grow(reach), Hi(sa) + Grow(reach), b)) {
                Collider& co = *entries_[o].collider;
                physics::Separation sep = Separate(sa, entries_[o].shape);
                PairKey key = KeyOf(a, o);
                if (IsTriggerPair(ca, co)) {
                    if (sep.distance > 0) continue;
                    auto [it, added] = triggers_.try_emplace(key, TriggerPair{a, o, true});
                    it->second.seen = true;
                    if (added) queue_.push_back(MakeTriggerEvent(a, o));
                    continue;
                }
                if (sep.distance > reach) continue;
                auto it = contacts_.find(key);
                if (it != contacts_.end()) {
                    Contact& k = it->second;
                    k.seen = true;
                    k.point = sep.point;
                    k.normal = k.self == a ? sep.normal : -sep.normal;
                    continue;
                }
                Contact k{a, o, records_.Make(), sep.point, sep.normal, true};
                auto placed = contacts_.try_emplace(key, std::move(k)).first;
                enters_.push_back(
                    MakeContactEvent(ContactEvent::Kind::CollisionEnter, placed->second));
            }
        }
    }
}

// ---------------------------------------------------------------- callbacks

PhysicsWorld::Side PhysicsWorld::MakeSide(Collider& self, Collider& other, Vec3d point,
                                          Vec3d normal) const {
    Side s;
    s.collider = Handle<Collider>(&self);
    s.object = Handle<GameObject>(&self.gameObject());
    Rigidbody* selfBody = EntryOf(self).body;
    Rigidbody* otherBody = EntryOf(other).body;
    if (selfBody && &selfBody->gameObject() != &self.gameObject()) {
        s.bodyObject = Handle<GameObject>(&selfBody->gameObject());
    }
    s.collision.collider = Handle<Collider>(&other);
    s.collision.gameObject = Handle<GameObject>(&other.gameObject());
    s.collision.rigidbody = Handle<Rigidbody>(otherBody);
    s.collision.point = point.ToFloat();
    s.collision.normal = normal.ToFloat();
    Vector3 v = selfBody ? selfBody->askedVelocity_ : Vector3{};
    Vector3 w = otherBody ? otherBody->askedVelocity_ : Vector3{};
    s.collision.relativeVelocity = v - w;
    return s;
}

PhysicsWorld::ContactEvent PhysicsWorld::MakeContactEvent(ContactEvent::Kind kind,
                                                          const Contact& contact) const {
    return ContactEvent{kind, contact.record,
                        MakeSide(*entries_[contact.self].collider,
                                 *entries_[contact.other].collider, contact.point, contact.normal),
                        MakeSide(*entries_[contact.other].collider,
                                 *entries_[contact.self].collider, contact.point, -contact.normal)};
}

PhysicsWorld::ContactEvent PhysicsWorld::MakeTriggerEvent(std::uint32_t self,
                                                          std::uint32_t other) const {
    const Entry& a = entries_[self];
    const Entry& b = entries_[other];
    physics::Separation sep = Separate(a.shape, b.shape);
    return ContactEvent{ContactEvent::Kind::TriggerEnter,
                        {},
                        MakeSide(*a.collider, *b.collider, sep.point, sep.normal),
                        MakeSide(*b.collider, *a.collider, sep.point, -sep.normal)};
}

namespace {

// Calls f on every live, active, enabled component of the side's objects, as they are at each
// call; f returns false to stop. The listeners are taken as handles first, into scratch storage
// that keeps its capacity.
template <typename Side, typename F>
void ForEachListener(const Side& side, std::vector<Handle<Component>>& listeners, F&& f) {
    for (const Handle<GameObject>* h : {&side.object, &side.bodyObject}) {
        GameObject* go = h->Get();
        if (!go) continue;
        listeners.clear();
        for (const auto& c : go->components()) listeners.emplace_back(c.get());
        for (const auto& hc : listeners) {
            Component* c = hc.Get();
            if (!c || !c->isActiveAndEnabled()) continue;
            if (!f(*c)) return;
        }
    }
}

}  // namespace

void PhysicsWorld::Deliver() {
    for (std::size_t i = 0; i < queue_.size(); ++i) {
        ContactEvent e = std::move(queue_[i]);
        ++delivered_;
        DeliverOne(e);
        // Contacts ended by the callbacks follow at once.
        for (ContactEvent& more : pending_) queue_.push_back(std::move(more));
        pending_.clear();
    }
    queue_.clear();
}

void PhysicsWorld::DeliverOne(const ContactEvent& e) {
    switch (e.kind) {
        case ContactEvent::Kind::CollisionEnter:
            if (e.record->ended) return;
            e.record->entered = true;
            ForEachListener(e.self, listeners_, [&](Component& c) {
                c.OnCollisionEnter(e.self.collision);
                return true;
            });
            ForEachListener(e.other, listeners_, [&](Component& c) {
                c.OnCollisionEnter(e.other.collision);
                return true;
            });
            return;
        case ContactEvent::Kind::CollisionExit:
            if (!e.record->entered) return;
            ForEachListener(e.self, listeners_, [&](Component& c) {
                c.OnCollisionExit(e.self.collision);
                return true;
            });
            ForEachListener(e.other, listeners_, [&](Component& c) {
                c.OnCollisionExit(e.other.collision);
                return true;
            });
            return;
        case ContactEvent::Kind::TriggerEnter:
            // A trigger disabled or destroyed by an earlier callback is not entered any more.
            if (!Registered(e.self.collider) || !Registered(e.other.collider)) return;
            ForEachListener(e.self, listeners_, [&](Component& c) {
                Collider* other = e.other.collider.Get();
                if (other) c.OnTriggerEnter(*other);
                return other != nullptr;
            });
            ForEachListener(e.other, listeners_, [&](Component& c) {
                Collider* other = e.self.collider.Get();
                if (other) c.OnTriggerEnter(*other);
                return other != nullptr;
            });
            return;
    }
}

// ---------------------------------------------------------------- queries

}  // namespace engine
