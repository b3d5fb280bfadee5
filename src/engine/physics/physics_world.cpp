#include "engine/physics/physics_world.h"

#include <algorithm>
#include <cmath>

#include "engine/errors.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/world.h"

namespace engine {

using physics::Separate;
using physics::Shape;
using physics::Vec3d;

namespace {

Vec3d Min(Vec3d a, Vec3d b) { return {std::min(a.x, b.x), std::min(a.y, b.y), std::min(a.z, b.z)}; }
Vec3d Max(Vec3d a, Vec3d b) { return {std::max(a.x, b.x), std::max(a.y, b.y), std::max(a.z, b.z)}; }
Vec3d Grow(double g) { return {g, g, g}; }
bool Finite(Vector3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
bool Overlaps(const Shape& s, Vec3d lo, Vec3d hi) {
    Vec3d a = s.center - s.Extents(), b = s.center + s.Extents();
    return a.x <= hi.x && lo.x <= b.x && a.y <= hi.y && lo.y <= b.y && a.z <= hi.z && lo.z <= b.z;
}
bool IsTriggerPair(const Collider& a, const Collider& b) { return a.isTrigger || b.isTrigger; }

}  // namespace

PhysicsWorld::PhysicsWorld() = default;

PhysicsWorld::~PhysicsWorld() { Detach(); }

void PhysicsWorld::Shutdown(World&) { Detach(); }

void PhysicsWorld::Detach() {
    for (Collider* c : colliders_) {
        c->physics_.world = nullptr;
        c->physics_.body = nullptr;
        c->physics_.proxy = {};
    }
    for (Rigidbody* b : bodies_) {
        b->world_ = nullptr;
        b->colliders_.clear();
    }
    colliders_.clear();
    bodies_.clear();
    grid_.Clear();
    contacts_.clear();
    triggers_.clear();
    pending_.clear();
}

// ---------------------------------------------------------------- registration

void PhysicsWorld::Register(Collider& collider) {
    auto& st = collider.physics_;
    if (st.world == this) return;
    st.world = this;
    st.order = nextOrder_++;
    st.body = nullptr;
    st.bodyEpoch = 0;  // attached at the next synchronisation
    st.stamp = 0;
    st.proxy = {};
    st.shape = collider.WorldShape();
    grid_.Update(&collider, st.proxy, st.shape.center - st.shape.Extents(), st.shape.center + st.shape.Extents());
    colliders_.push_back(&collider);
    attachmentsDirty_ = true;
}

void PhysicsWorld::Unregister(Collider& collider, bool reportEnds) {
    auto& st = collider.physics_;
    if (st.world != this) return;
    for (auto it = contacts_.begin(); it != contacts_.end();) {
        Contact& k = it->second;
        if (k.self != &collider && k.other != &collider) {
            ++it;
            continue;
        }
        k.record->ended = true;
        if (reportEnds) pending_.push_back(MakeContactEvent(Event::Kind::CollisionExit, k));
        it = contacts_.erase(it);
    }
    std::erase_if(triggers_, [&](const auto& entry) {
        return entry.second.self == &collider || entry.second.other == &collider;
    });
    grid_.Remove(&collider, st.proxy);
    std::erase(colliders_, &collider);
    if (st.body) std::erase(st.body->colliders_, &collider);
    st.body = nullptr;
    st.world = nullptr;
}

void PhysicsWorld::Register(Rigidbody& body) {
    if (body.world_ == this) return;
    body.world_ = this;
    body.colliders_.clear();
    bodies_.push_back(&body);
    ++bodyEpoch_;
    attachmentsDirty_ = true;
}

void PhysicsWorld::Unregister(Rigidbody& body) {
    if (body.world_ != this) return;
    // Its colliders turn static; their contacts with other static colliders end at the next step.
    for (Collider* c : body.colliders_) c->physics_.body = nullptr;
    body.colliders_.clear();
    std::erase(bodies_, &body);
    body.world_ = nullptr;
    body.hasTarget_ = false;
    body.velocity_ = {};
    body.askedVelocity_ = {};
    ++bodyEpoch_;
    attachmentsDirty_ = true;
}

Rigidbody* PhysicsWorld::FindBody(const Collider& collider) const {
    for (const Transform* t = &collider.transform(); t; t = t->parent()) {
        for (const auto& c : t->gameObject().components()) {
            auto* body = dynamic_cast<Rigidbody*>(c.get());
            if (body && body->world_ == this) return body;
        }
    }
    return nullptr;
}

bool PhysicsWorld::Registered(const Handle<Collider>& collider) const {
    Collider* c = collider.Get();
    return c && c->physics_.world == this;
}

PhysicsWorld::PairKey PhysicsWorld::KeyOf(const Collider& a, const Collider& b) {
    return std::minmax(a.physics_.order, b.physics_.order);
}

bool PhysicsWorld::IsTouching(const Collider& a, const Collider& b) const {
    if (a.physics_.world != this || b.physics_.world != this) return false;
    return contacts_.count(KeyOf(a, b)) > 0;
}

void PhysicsWorld::SetCellSize(float size) {
    if (!std::isfinite(size) || size <= 0) {
        throw ArgumentOutOfRangeException("The cell size must be a positive number.", "size");
    }
    grid_ = physics::SpatialGrid(size);
    for (Collider* c : colliders_) {
        auto& st = c->physics_;
        st.proxy = {};
        grid_.Update(c, st.proxy, st.shape.center - st.shape.Extents(), st.shape.center + st.shape.Extents());
    }
}

// ---------------------------------------------------------------- broad phase

void PhysicsWorld::SyncTransforms() { Sync(); }

void PhysicsWorld::Sync() {
    bool relink = attachmentsDirty_;
    for (Collider* c : colliders_) {
        auto& st = c->physics_;
        if (st.bodyEpoch != bodyEpoch_) {
            st.body = FindBody(*c);
            st.bodyEpoch = bodyEpoch_;
            relink = true;
        }
        st.shape = c->WorldShape();
        grid_.Update(c, st.proxy, st.shape.center - st.shape.Extents(), st.shape.center + st.shape.Extents());
    }
    if (relink) {
        for (Rigidbody* b : bodies_) b->colliders_.clear();
        for (Collider* c : colliders_) {
            if (c->physics_.body) c->physics_.body->colliders_.push_back(c);
        }
        attachmentsDirty_ = false;
    }
}

const std::vector<Collider*>& PhysicsWorld::Candidates(Vec3d lo, Vec3d hi, const Rigidbody* skip) {
    scratch_.clear();
    if (++stamp_ == 0) {
        for (Collider* c : colliders_) c->physics_.stamp = 0;
        stamp_ = 1;
    }
    auto visit = [&](Collider* c) {
        auto& st = c->physics_;
        if (st.stamp == stamp_) return;
        st.stamp = stamp_;
        if (skip && st.body == skip) return;
        if (Overlaps(st.shape, lo, hi)) scratch_.push_back(c);
    };
    // A box over more cells than there are colliders is cheaper to answer by looking at all.
    auto maxCells = static_cast<std::int64_t>(std::max<std::size_t>(64, colliders_.size() * 4));
    if (!grid_.Query(lo, hi, maxCells, visit)) {
        for (Collider* c : colliders_) visit(c);
    }
    std::sort(scratch_.begin(), scratch_.end(),
              [](const Collider* a, const Collider* b) { return a->physics_.order < b->physics_.order; });
    return scratch_;
}

// ---------------------------------------------------------------- the step

void PhysicsWorld::FixedStep(World&, float dt) {
    Sync();
    std::vector<Crossing> crossings;
    for (Rigidbody* b : bodies_) {
        std::size_t from = crossings.size();
        MoveBody(*b, dt, crossings);
        // Triggers in the order the move reached them.
        std::stable_sort(crossings.begin() + static_cast<std::ptrdiff_t>(from), crossings.end(),
                         [](const Crossing& x, const Crossing& y) {
                             if (x.t != y.t) return x.t < y.t;
                             if (x.other->physics_.order != y.other->physics_.order) {
                                 return x.other->physics_.order < y.other->physics_.order;
                             }
                             return x.self->physics_.order < y.self->physics_.order;
                         });
    }

    std::vector<Event> queue = std::move(pending_);
    pending_.clear();
    for (auto& [key, k] : contacts_) k.seen = false;
    for (auto& [key, p] : triggers_) p.seen = false;
    for (const Crossing& x : crossings) {
        auto [it, added] = triggers_.try_emplace(KeyOf(*x.self, *x.other), TriggerPair{x.self, x.other, false});
        if (added) queue.push_back(MakeTriggerEvent(*x.self, *x.other));
    }
    std::vector<Event> enters;
    FindPairs(queue, enters);
    for (auto it = contacts_.begin(); it != contacts_.end();) {
        if (it->second.seen) {
            ++it;
            continue;
        }
        it->second.record->ended = true;
        queue.push_back(MakeContactEvent(Event::Kind::CollisionExit, it->second));
        it = contacts_.erase(it);
    }
    std::erase_if(triggers_, [](const auto& entry) { return !entry.second.seen; });
    for (Event& e : enters) queue.push_back(std::move(e));
    Deliver(queue);
}

void PhysicsWorld::MoveBody(Rigidbody& body, float dt, std::vector<Crossing>& crossings) {
    if (!body.hasTarget_) {
        body.velocity_ = {};
        body.askedVelocity_ = {};
        return;
    }
    body.hasTarget_ = false;
    Transform& t = body.transform();
    Vector3 startPos = t.position();
    Vec3d d = Vec3d(body.target_) - Vec3d(startPos);
    float perSecond = dt > 0 ? 1.0f / dt : 0.0f;
    body.askedVelocity_ = (body.target_ - startPos) * perSecond;

    double stop = 1;
    std::size_t first = crossings.size();
    bool moving = d.x != 0 || d.y != 0 || d.z != 0;
    if (moving) {
        const double skin = skinWidth;
        for (Collider* a : body.colliders_) {
            const Shape& sa = a->physics_.shape;
            Vec3d from = sa.center, to = sa.center + d;
            Vec3d lo = Min(from, to) - sa.Extents() - Grow(skin);
            Vec3d hi = Max(from, to) + sa.Extents() + Grow(skin);
            for (Collider* o : Candidates(lo, hi, &body)) {
                const Shape& so = o->physics_.shape;
                physics::Separation now = Separate(sa, so);
                if (IsTriggerPair(*a, *o)) {
                    std::optional<double> when = now.distance <= 0 ? 0.0 : physics::SweepTime(sa, d, so, 0);
                    if (when) crossings.push_back({*when, a, o});
                    continue;
                }
                if (now.distance <= skin) {
                    // Already in touch: it may slide along or leave, but not go in.
                    if (Vec3d::Dot(d, now.normal) < 0) stop = 0;
                    continue;
                }
                if (auto when = physics::SweepTime(sa, d, so, skin)) stop = std::min(stop, *when);
            }
        }
    }
    crossings.erase(std::remove_if(crossings.begin() + static_cast<std::ptrdiff_t>(first), crossings.end(),
                                   [stop](const Crossing& x) { return x.t > stop; }),
                    crossings.end());
    if (stop > 0) {
        t.SetPosition(stop >= 1 ? body.target_ : (Vec3d(startPos) + d * stop).ToFloat());
    }
    body.velocity_ = (t.position() - startPos) * perSecond;
    for (Collider* a : body.colliders_) {
        auto& st = a->physics_;
        st.shape = a->WorldShape();
        grid_.Update(a, st.proxy, st.shape.center - st.shape.Extents(), st.shape.center + st.shape.Extents());
    }
}

void PhysicsWorld::FindPairs(std::vector<Event>& triggers, std::vector<Event>& enters) {
    const double reach = contactOffset;
    for (Rigidbody* b : bodies_) {
        for (Collider* a : b->colliders_) {
            const Shape& sa = a->physics_.shape;
            Vec3d lo = sa.center - sa.Extents() - Grow(reach);
            Vec3d hi = sa.center + sa.Extents() + Grow(reach);
            for (Collider* o : Candidates(lo, hi, b)) {
                physics::Separation sep = Separate(sa, o->physics_.shape);
                PairKey key = KeyOf(*a, *o);
                if (IsTriggerPair(*a, *o)) {
                    if (sep.distance > 0) continue;
                    auto [it, added] = triggers_.try_emplace(key, TriggerPair{a, o, true});
                    it->second.seen = true;
                    if (added) triggers.push_back(MakeTriggerEvent(*a, *o));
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
                Contact k{a, o, std::make_shared<ContactRecord>(), sep.point, sep.normal, true};
                auto placed = contacts_.emplace(key, std::move(k)).first;
                enters.push_back(MakeContactEvent(Event::Kind::CollisionEnter, placed->second));
            }
        }
    }
}

// ---------------------------------------------------------------- callbacks

PhysicsWorld::Side PhysicsWorld::MakeSide(Collider& self, Collider& other, Vec3d point, Vec3d normal) const {
    Side s;
    s.collider = Handle<Collider>(&self);
    s.object = Handle<GameObject>(&self.gameObject());
    Rigidbody* selfBody = self.physics_.body;
    Rigidbody* otherBody = other.physics_.body;
    if (selfBody && &selfBody->gameObject() != &self.gameObject()) s.bodyObject = Handle<GameObject>(&selfBody->gameObject());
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

PhysicsWorld::Event PhysicsWorld::MakeContactEvent(Event::Kind kind, const Contact& contact) const {
    return Event{kind, contact.record, MakeSide(*contact.self, *contact.other, contact.point, contact.normal),
                 MakeSide(*contact.other, *contact.self, contact.point, -contact.normal)};
}

PhysicsWorld::Event PhysicsWorld::MakeTriggerEvent(Collider& self, Collider& other) const {
    physics::Separation sep = Separate(self.physics_.shape, other.physics_.shape);
    return Event{Event::Kind::TriggerEnter, nullptr, MakeSide(self, other, sep.point, sep.normal),
                 MakeSide(other, self, sep.point, -sep.normal)};
}

namespace {

// Calls f on every live, active, enabled component of the side's objects, as they are at each
// call; f returns false to stop.
template <typename Side, typename F>
void ForEachListener(const Side& side, F&& f) {
    for (const Handle<GameObject>* h : {&side.object, &side.bodyObject}) {
        GameObject* go = h->Get();
        if (!go) continue;
        std::vector<Handle<Component>> listeners;
        listeners.reserve(go->components().size());
        for (const auto& c : go->components()) listeners.emplace_back(c.get());
        for (const auto& hc : listeners) {
            Component* c = hc.Get();
            if (!c || !c->isActiveAndEnabled()) continue;
            if (!f(*c)) return;
        }
    }
}

}  // namespace

void PhysicsWorld::Deliver(std::vector<Event>& queue) {
    for (std::size_t i = 0; i < queue.size(); ++i) {
        Event e = std::move(queue[i]);
        DeliverOne(e);
        // Contacts ended by the callbacks follow at once.
        for (Event& more : pending_) queue.push_back(std::move(more));
        pending_.clear();
    }
}

void PhysicsWorld::DeliverOne(const Event& e) {
    switch (e.kind) {
    case Event::Kind::CollisionEnter:
        if (e.record->ended) return;
        e.record->entered = true;
        ForEachListener(e.self, [&](Component& c) {
            c.OnCollisionEnter(e.self.collision);
            return true;
        });
        ForEachListener(e.other, [&](Component& c) {
            c.OnCollisionEnter(e.other.collision);
            return true;
        });
        return;
    case Event::Kind::CollisionExit:
        if (!e.record->entered) return;
        ForEachListener(e.self, [&](Component& c) {
            c.OnCollisionExit(e.self.collision);
            return true;
        });
        ForEachListener(e.other, [&](Component& c) {
            c.OnCollisionExit(e.other.collision);
            return true;
        });
        return;
    case Event::Kind::TriggerEnter:
        // A trigger disabled or destroyed by an earlier callback is not entered any more.
        if (!Registered(e.self.collider) || !Registered(e.other.collider)) return;
        ForEachListener(e.self, [&](Component& c) {
            Collider* other = e.other.collider.Get();
            if (other) c.OnTriggerEnter(*other);
            return other != nullptr;
        });
        ForEachListener(e.other, [&](Component& c) {
            Collider* other = e.self.collider.Get();
            if (other) c.OnTriggerEnter(*other);
            return other != nullptr;
        });
        return;
    }
}

// ---------------------------------------------------------------- queries

std::vector<Collider*> PhysicsWorld::OverlapSphere(Vector3 center, float radius, bool includeTriggers) {
    if (!Finite(center)) throw ArgumentException("The centre must be finite.", "center");
    if (!(radius >= 0) || !std::isfinite(radius)) {
        throw ArgumentOutOfRangeException("The radius must be a finite number of at least 0.", "radius");
    }
    Sync();
    Shape probe = Shape::Sphere(Vec3d(center), radius);
    std::vector<Collider*> out;
    for (Collider* c : Candidates(probe.center - probe.Extents(), probe.center + probe.Extents(), nullptr)) {
        if (!includeTriggers && c->isTrigger) continue;
        if (Separate(probe, c->physics_.shape).distance <= 0) out.push_back(c);
    }
    return out;
}

std::optional<RaycastHit> PhysicsWorld::Raycast(Vector3 origin, Vector3 direction, float maxDistance,
                                                bool includeTriggers) {
    if (!Finite(origin)) throw ArgumentException("The origin must be finite.", "origin");
    Vec3d dir(direction);
    double length = dir.Length();
    if (!Finite(direction) || !(length > 0)) {
        throw ArgumentException("The direction must be finite and not zero.", "direction");
    }
    if (!(maxDistance >= 0)) {
        throw ArgumentOutOfRangeException("The distance must be at least 0.", "maxDistance");
    }
    Sync();
    dir = dir * (1.0 / length);
    Vec3d from(origin);
    double reach = maxDistance;
    const std::vector<Collider*>* candidates = &colliders_;
    if (std::isfinite(reach)) {
        Vec3d to = from + dir * reach;
        candidates = &Candidates(Min(from, to), Max(from, to), nullptr);
    }
    std::optional<RaycastHit> best;
    double bestDistance = 0;
    for (Collider* c : *candidates) {
        if (!includeTriggers && c->isTrigger) continue;
        auto hit = physics::Raycast(from, dir, reach, c->physics_.shape);
        // Ties go to the earlier registered collider.
        if (!hit || (best && hit->distance >= bestDistance)) continue;
        bestDistance = hit->distance;
        best = RaycastHit{c, (from + dir * hit->distance).ToFloat(), hit->normal.ToFloat(),
                          static_cast<float>(hit->distance)};
    }
    return best;
}

}  // namespace engine
