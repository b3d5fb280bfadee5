// Bringing the broad phase up to date with the transforms, and the candidates a box may touch.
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

void PhysicsWorld::SyncTransforms() {
    Sync();
}

void PhysicsWorld::Sync() {
    bool relink = attachmentsDirty_;
    if (attachPending_ || bodyEpochSeen_ != bodyEpoch_) {
        for (Entry& e : entries_) {
            if (!e.collider || e.bodyEpoch == bodyEpoch_) continue;
            e.body = FindBody(*e.collider);
            e.bodyEpoch = bodyEpoch_;
            relink = true;
        }
        attachPending_ = false;
        bodyEpochSeen_ = bodyEpoch_;
    }
    // What was told of a change is read whole; then what moved with its transform (a loose
    // collider) or with its parent (a group).
    deferFits_ = true;
    for (std::size_t i = 0; i < changed_.size(); ++i) {
        const std::uint32_t slot = changed_[i];
        Entry& e = entries_[slot];
        if (!e.collider || !e.changed) continue;  // left the world since
        e.changed = false;
        if (Reread(slot) || !e.proxy.inGrid) Place(slot);
    }
    deferFits_ = false;
    for (std::uint32_t g : refits_) {
        groups_[g].refit = false;
        if (groups_[g].parent) RefitGroup(g);
    }
    refits_.clear();
    changed_.clear();
    rereads_.clear();
    for (std::uint32_t slot : loose_) {
        if (entries_[slot].transform->moveCount() != entries_[slot].moves) rereads_.push_back(slot);
    }
    // Only the groups whose parent told of a move (Transform::MoveWatch), not every group.
    for (std::size_t i = 0; i < movedGroups_.size(); ++i) {
        Group& g = groups_[movedGroups_[i]];
        g.moved = false;
        if (!g.parent || g.parent->moveCount() == g.parentMoves) continue;
        if (g.parent->translationOnly()) {  // settles the parent: its next move counts
            ShiftGroup(g);
        } else {
            rereads_.insert(rereads_.end(), g.members.begin(), g.members.end());
        }
    }
    movedGroups_.clear();
    for (std::uint32_t slot : rereads_) {
        if (Reread(slot) || !entries_[slot].proxy.inGrid) Place(slot);
    }
    if (!relink) return;
    for (Rigidbody* b : bodies_) b->colliders_.clear();
    for (std::uint32_t slot = 0; slot < entries_.size(); ++slot) {
        if (entries_[slot].collider && entries_[slot].body)
            entries_[slot].body->colliders_.push_back(slot);
    }
    for (Rigidbody* b : bodies_) {
        std::sort(b->colliders_.begin(), b->colliders_.end(),
                  [this](std::uint32_t x, std::uint32_t y) {
                      return entries_[x].order < entries_[y].order;
                  });
    }
    attachmentsDirty_ = false;
}

const std::vector<std::uint32_t>& PhysicsWorld::Candidates(Vec3d lo, Vec3d hi,
                                                           const Rigidbody* skip, bool everything) {
    scratch_.clear();
    if (++stamp_ == 0) {
        for (Entry& e : entries_) e.stamp = 0;
        for (Group& g : groups_) g.stamp = 0;
        stamp_ = 1;
    }
    auto visitSlot = [&](std::uint32_t slot) {
        Entry& e = entries_[slot];
        if (!e.collider || e.stamp == stamp_) return;
        e.stamp = stamp_;
        if (skip && e.body == skip) return;
        if (everything || Overlaps(e.shape, lo, hi)) scratch_.push_back(slot);
    };
    auto visit = [&](std::uint32_t item) {
        if (!(item & kGroupItem)) return visitSlot(item);
        Group& g = groups_[item & ~kGroupItem];
        if (g.stamp == stamp_) return;  // met in another cell already
        g.stamp = stamp_;
        // The grid holds a group by a box twice its own, in cells of their own size: most groups
        // it names (the rows above and below the ball) are nowhere near the box. A group whose
        // true box misses it has no member that meets it.
        if (GroupMisses(g, lo, hi)) return;
        Materialize(g);
        for (std::uint32_t m : g.members) visitSlot(m);
    };
    // A box over more cells than there are colliders is cheaper to answer by looking at all.
    auto maxCells = static_cast<std::int64_t>(std::max<std::size_t>(64, colliderCount_ * 4));
    if (everything || !grid_.Query(lo, hi, maxCells, visit)) {
        for (Group& g : groups_) Materialize(g);
        for (std::uint32_t slot = 0; slot < entries_.size(); ++slot) visitSlot(slot);
    }
    std::sort(scratch_.begin(), scratch_.end(), [this](std::uint32_t x, std::uint32_t y) {
        return entries_[x].order < entries_[y].order;
    });
    return scratch_;
}

// ---------------------------------------------------------------- the step

}  // namespace engine
