// Where each collider stands: its shape read again when it changed, and the colliders one parent
// carries kept together as one group in the broad phase.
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

void PhysicsWorld::Place(std::uint32_t slot) {
    Entry& e = entries_[slot];
    if (e.group != kNone && e.group != kLoose) return;  // its group's box stands for it
    grid_.Update(slot, e.proxy, Lo(e.shape), Hi(e.shape));
}

bool PhysicsWorld::ReadShape(Entry& e) {
    // Asking the world position settles the transform's cached chain, so that any later change
    // up the chain counts as a move of this one.
    (void)e.transform->position();
    const Shape shape = e.collider->WorldShape();
    const bool changed = !ShapesEqual(shape, e.shape);
    e.shape = shape;
    e.moves = e.transform->moveCount();
    return changed;
}

bool PhysicsWorld::Reread(std::uint32_t slot) {
    Entry& e = entries_[slot];
    if (e.group != kNone && e.group != kLoose) {
        const std::uint32_t g = e.group;
        Group& group = groups_[g];
        if (e.transform->parent() == group.parent && e.transform->translationOnly()) {
            // Still carried by the same plain chain: it keeps its place, at its new offset.
            Materialize(group);
            const bool changed = ReadShape(e);
            if (group.parentMoves != group.parent->moveCount()) ShiftGroup(group);
            e.offset = e.shape.center - group.point;
            if (deferFits_) {
                // Several members of one group change together (blocks sliding on their own):
                // the group's box is fitted once, after all of them are read.
                if (!group.refit) {
                    group.refit = true;
                    refits_.push_back(g);
                }
            } else {
                RefitGroup(g);
            }
            return changed;
        }
    }
    Leave(slot);
    const bool changed = ReadShape(entries_[slot]);
    Join(slot);
    return changed;
}

void PhysicsWorld::Join(std::uint32_t slot) {
    Entry& e = entries_[slot];
    const Transform* parent = e.transform->parent();
    if (!parent || !e.transform->translationOnly()) {
        e.group = kLoose;
        e.member = static_cast<std::uint32_t>(loose_.size());
        loose_.push_back(slot);
        return;
    }
    std::uint32_t g = kNone;
    for (std::uint32_t i = 0; i < groups_.size() && g == kNone; ++i) {
        if (groups_[i].parent == parent) g = i;
    }
    if (g == kNone) {
        if (!freeGroups_.empty()) {
            g = freeGroups_.back();
            freeGroups_.pop_back();
        } else {
            g = static_cast<std::uint32_t>(groups_.size());
            groups_.emplace_back();
        }
        Group& fresh = groups_[g];
        fresh.parent = parent;
        fresh.parentMoves = parent->moveCount();  // settled by the read just made
        fresh.point = ChainPoint(*parent);
        fresh.version = fresh.materialized = 0;
        fresh.proxy = {};
        fresh.moved = fresh.refit = false;
        // Its parent tells of its moves, so that a step looks only at the groups that moved.
        parent->SetMoveWatch(this, g);
    } else if (groups_[g].parentMoves != parent->moveCount()) {
        ShiftGroup(groups_[g]);  // the others are offset from where the parent is now, too
    }
    Group& group = groups_[g];
    // The member's own place in the broad phase goes: the group's box stands for it.
    grid_.Remove(slot, e.proxy);
    e.offset = e.shape.center - group.point;
    e.group = g;
    e.member = static_cast<std::uint32_t>(group.members.size());
    group.members.push_back(slot);
    FitGroupBox(group);
    PlaceGroup(g);
}

void PhysicsWorld::Leave(std::uint32_t slot, bool parentAlive) {
    Entry& e = entries_[slot];
    if (e.group == kNone) return;
    if (e.group == kLoose) {
        SwapRemove(loose_, slot);
        e.group = kNone;
        return;
    }
    const std::uint32_t g = e.group;
    Group& group = groups_[g];
    e.shape.center = e.offset + group.point;  // where it is now, as it leaves
    SwapRemove(group.members, slot);
    e.group = kNone;
    if (group.members.empty()) {
        grid_.Remove(kGroupItem | g, group.proxy);
        // A watch left behind on a torn-down object's parent names a group that is no longer
        // that parent's: TransformMoved ignores it.
        if (parentAlive) group.parent->SetMoveWatch(nullptr);
        group.parent = nullptr;
        freeGroups_.push_back(g);
        return;
    }
    FitGroupBox(group);
    PlaceGroup(g);
}

void PhysicsWorld::SwapRemove(std::vector<std::uint32_t>& list, std::uint32_t slot) {
    const std::uint32_t at = entries_[slot].member;
    const std::uint32_t last = list.back();
    list[at] = last;
    entries_[last].member = at;
    list.pop_back();
}

void PhysicsWorld::RefitGroup(std::uint32_t g) {
    FitGroupBox(groups_[g]);
    PlaceGroup(g);
}

void PhysicsWorld::TransformMoved(const Transform& transform, std::uint32_t g) {
    if (g >= groups_.size()) return;
    Group& group = groups_[g];
    if (group.parent != &transform || group.moved) return;
    group.moved = true;
    movedGroups_.push_back(g);
}

void PhysicsWorld::FitGroupBox(Group& g) {
    bool first = true;
    for (std::uint32_t m : g.members) {
        const Entry& o = entries_[m];
        const Vec3d lo = o.offset - o.shape.Extents(), hi = o.offset + o.shape.Extents();
        g.lo = first ? lo : Min(g.lo, lo);
        g.hi = first ? hi : Max(g.hi, hi);
        first = false;
    }
}

void PhysicsWorld::ShiftGroup(Group& g) {
    // Carried by a plain translation all the way up: the members are the same boxes at the
    // parent's new point, worked out when a query reaches them.
    const Vec3d point = ChainPoint(*g.parent);
    g.parentMoves = g.parent->moveCount();
    if (Same(point, g.point)) return;
    g.point = point;
    ++g.version;
    PlaceGroup(static_cast<std::uint32_t>(&g - groups_.data()));
}

void PhysicsWorld::Materialize(Group& g) {
    if (g.materialized == g.version) return;
    for (std::uint32_t m : g.members) {
        Entry& e = entries_[m];
        e.shape.center = e.offset + g.point;
    }
    g.materialized = g.version;
}

void PhysicsWorld::PlaceGroup(std::uint32_t g) {
    Group& group = groups_[g];
    const Vec3d lo = group.point + group.lo, hi = group.point + group.hi;
    auto within = [](const Vec3d& a, const Vec3d& b, const Vec3d& outerLo, const Vec3d& outerHi) {
        return a.x >= outerLo.x && a.y >= outerLo.y && a.z >= outerLo.z && b.x <= outerHi.x &&
               b.y <= outerHi.y && b.z <= outerHi.z;
    };
    // The broad phase is told again only once the true box leaves the one it holds: a box that
    // shrank (a block wrapping away from one end) keeps its cells until it grows past them, and
    // the box it is given is twice the true one, so that a group sliding to and fro about its
    // place (a row of blocks round its ring) keeps the cells it was first given: no new cell, no
    // new placement, however it slides or wherever it stood when it stopped being moved.
    if (group.proxy.inGrid && within(lo, hi, group.placedLo, group.placedHi)) return;
    const Vec3d spare = (hi - lo) * 0.5;
    group.placedLo = lo - spare;
    group.placedHi = hi + spare;
    grid_.Update(kGroupItem | g, group.proxy, group.placedLo, group.placedHi);
}

const Shape& PhysicsWorld::ShapeOf(std::uint32_t slot) {
    Entry& e = entries_[slot];
    if (e.group != kNone && e.group != kLoose) Materialize(groups_[e.group]);
    return e.shape;
}

Vec3d PhysicsWorld::ChainPoint(const Transform& t) {
    Vec3d point;
    for (const Transform* p = &t; p; p = p->parent()) point = point + Vec3d(p->localPosition());
    return point;
}

}  // namespace engine
