// The physics world: its life cycle, what is registered, and lookups of bodies and contacts.
#include "engine/physics/physics_world.h"

#include <algorithm>
#include <cmath>

#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/errors.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_detail.h"
#include "engine/physics/rigidbody.h"

namespace engine {

using physics::Separate;
using physics::Shape;
using physics::Vec3d;
using namespace physics_detail;

PhysicsWorld::PhysicsWorld() = default;

PhysicsWorld::~PhysicsWorld() {
    Detach();
}

void PhysicsWorld::Shutdown(World&) {
    Detach();
}

void PhysicsWorld::Detach() {
    for (Entry& e : entries_) {
        if (e.collider) e.collider->physics_.world = nullptr;
    }
    for (Rigidbody* b : bodies_) {
        b->world_ = nullptr;
        b->colliders_.clear();
    }
    // A group's parent lives while the group has members.
    for (const Group& g : groups_) {
        if (g.parent && !g.members.empty()) g.parent->SetMoveWatch(nullptr);
    }
    entries_.clear();
    freeSlots_.clear();
    changed_.clear();
    loose_.clear();
    groups_.clear();
    freeGroups_.clear();
    movedGroups_.clear();
    refits_.clear();
    colliderCount_ = 0;
    bodies_.clear();
    grid_.Clear();
    contacts_.clear();
    triggers_.clear();
    pending_.clear();
}

// ---------------------------------------------------------------- registration

void PhysicsWorld::Register(Collider& collider) {
    auto& st = collider.physics_;
    // Registering again keeps the slot and the order the collider already has.
    if (st.world == this) return;
    std::uint32_t slot;
    if (!freeSlots_.empty()) {
        slot = freeSlots_.back();
        freeSlots_.pop_back();
    } else {
        slot = static_cast<std::uint32_t>(entries_.size());
        entries_.emplace_back();
    }
    st.world = this;
    st.slot = slot;
    Entry& e = entries_[slot];
    e = Entry{};
    e.collider = &collider;
    e.transform = &collider.transform();
    // Slots are reused but order numbers keep rising, so pair keys and sorting rest on the order.
    // A collider that takes over freed slot 3 still sorts after those registered before it.
    e.order = nextOrder_++;
    e.bodyEpoch = 0;  // attached at the next synchronisation
    attachPending_ = true;
    e.transform->AddChangeListener();
    // Reread files the entry in a group or on the loose list. Place has to follow, because it
    // gives a grid place only to an entry outside a group.
    Reread(slot);
    Place(slot);
    ++colliderCount_;
    attachmentsDirty_ = true;
}

void PhysicsWorld::Unregister(Collider& collider, bool reportEnds) {
    auto& st = collider.physics_;
    if (st.world != this) return;
    for (auto it = contacts_.begin(); it != contacts_.end();) {
        Contact& k = it->second;
        if (k.self != st.slot && k.other != st.slot) {
            ++it;
            continue;
        }
        k.record->ended = true;
        if (reportEnds) pending_.push_back(MakeContactEvent(ContactEvent::Kind::CollisionExit, k));
        it = contacts_.erase(it);
    }
    triggers_.EraseIf([&](const auto& entry) {
        return entry.second.self == st.slot || entry.second.other == st.slot;
    });
    std::uint32_t slot = st.slot;
    Entry& e = entries_[slot];
    Leave(slot, !st.tearingDown);
    // A collider torn down with its object may have lost its transform already.
    if (!st.tearingDown) e.transform->RemoveChangeListener();
    grid_.Remove(slot, e.proxy);
    if (e.body) std::erase(e.body->colliders_, slot);
    e = Entry{};
    freeSlots_.push_back(slot);
    --colliderCount_;
    st.world = nullptr;
}

void PhysicsWorld::MarkChanged(Collider& collider) {
    if (collider.physics_.world != this) return;
    const std::uint32_t slot = collider.physics_.slot;
    Entry& e = entries_[slot];
    // Out of its group at once when it has another parent now: a group's parent stays alive
    // only while it carries members. (A block wrapping round its row stays, and is read again.)
    if (e.group != kNone && e.group != kLoose && e.transform->parent() != groups_[e.group].parent)
        Leave(slot);
    if (!e.changed) {
        e.changed = true;
        changed_.push_back(slot);
    }
}

// Colliders are not attached here. Raising bodyEpoch_ makes the next Sync look up every collider's
// body again, since this body may now be nearer to some of them than the one they have.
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
    for (std::uint32_t slot : body.colliders_) entries_[slot].body = nullptr;
    body.colliders_.clear();
    std::erase(bodies_, &body);
    body.world_ = nullptr;
    body.hasTarget_ = false;
    body.velocity_ = {};
    body.askedVelocity_ = {};
    // The next Sync may then find these colliders another body further up the hierarchy.
    ++bodyEpoch_;
    attachmentsDirty_ = true;
}

// Walks from the collider's own object up through its parents, and the nearest body registered
// here wins. A body that is not registered with this world is passed over and the walk goes on.
Rigidbody* PhysicsWorld::FindBody(const Collider& collider) const {
    for (const Transform* t = &collider.transform(); t; t = t->parent()) {
        for (const auto& c : t->gameObject().components()) {
            auto* body = detail::ComponentAs<Rigidbody>(c.get());
            if (body && body->world_ == this) return body;
        }
    }
    return nullptr;
}

// Goes through the handle, so a collider destroyed in the meantime counts as not registered.
bool PhysicsWorld::Registered(const Handle<Collider>& collider) const {
    Collider* c = collider.Get();
    return c && c->physics_.world == this;
}

// The smaller order comes first, so a pair has one key whichever side finds it: orders 7 and 3
// give (3, 7) both ways. Both slots must be occupied.
PhysicsWorld::PairKey PhysicsWorld::KeyOf(std::uint32_t a, std::uint32_t b) const {
    return std::minmax(entries_[a].order, entries_[b].order);
}

// Looks up the contacts stored by the last step and does not sync, so moves made since are not
// seen. Trigger pairs are kept in another map and answer false here.
bool PhysicsWorld::IsTouching(const Collider& a, const Collider& b) const {
    if (a.physics_.world != this || b.physics_.world != this) return false;
    return contacts_.count(KeyOf(a.physics_.slot, b.physics_.slot)) > 0;
}

void PhysicsWorld::SetCellSize(float size) {
    if (!std::isfinite(size) || size <= 0) {
        throw ArgumentOutOfRangeException("The cell size must be a positive number.", "size");
    }
    // The new grid knows nothing of the old proxies, so each is reset before it is placed again.
    // Place passes over grouped colliders; the second loop places their groups' boxes instead.
    grid_ = physics::SpatialGrid(size);
    for (std::uint32_t slot = 0; slot < entries_.size(); ++slot) {
        if (!entries_[slot].collider) continue;
        entries_[slot].proxy = {};
        Place(slot);
    }
    for (std::uint32_t g = 0; g < groups_.size(); ++g) {
        if (!groups_[g].parent) continue;
        groups_[g].proxy = {};
        PlaceGroup(g);
    }
}

// ---------------------------------------------------------------- broad phase

}  // namespace engine
