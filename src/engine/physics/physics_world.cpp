#include "engine/physics/physics_world.h"

#include <algorithm>
#include <cmath>

#include "engine/errors.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"

namespace engine {

using physics::Separate;
using physics::Shape;
using physics::Vec3d;

namespace {

Vec3d Min(Vec3d a, Vec3d b) {
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::min(a.z, b.z)};
}
Vec3d Max(Vec3d a, Vec3d b) {
    return {std::max(a.x, b.x), std::max(a.y, b.y), std::max(a.z, b.z)};
}
Vec3d Grow(double g) {
    return {g, g, g};
}
Vec3d Lo(const Shape& s) {
    return s.center - s.Extents();
}
Vec3d Hi(const Shape& s) {
    return s.center + s.Extents();
}
bool Finite(Vector3 v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}
bool Overlaps(const Shape& s, const Vec3d& lo, const Vec3d& hi) {
    Vec3d a = Lo(s), b = Hi(s);
    return a.x <= hi.x && lo.x <= b.x && a.y <= hi.y && lo.y <= b.y && a.z <= hi.z && lo.z <= b.z;
}
bool IsTriggerPair(const Collider& a, const Collider& b) {
    return a.isTrigger || b.isTrigger;
}
bool Same(Vec3d a, Vec3d b) {
    return a.x == b.x && a.y == b.y && a.z == b.z;
}
bool ShapesEqual(const Shape& a, const Shape& b) {
    return a.kind == b.kind && Same(a.center, b.center) && Same(a.half, b.half);
}

}  // namespace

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
    entries_.clear();
    freeSlots_.clear();
    changed_.clear();
    loose_.clear();
    groups_.clear();
    freeGroups_.clear();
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
    e.order = nextOrder_++;
    e.bodyEpoch = 0;  // attached at the next synchronisation
    attachPending_ = true;
    e.transform->AddChangeListener();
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
        if (reportEnds) pending_.push_back(MakeContactEvent(Event::Kind::CollisionExit, k));
        it = contacts_.erase(it);
    }
    triggers_.EraseIf([&](const auto& entry) {
        return entry.second.self == st.slot || entry.second.other == st.slot;
    });
    std::uint32_t slot = st.slot;
    Entry& e = entries_[slot];
    Leave(slot);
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
    if (e.group != kNone && e.group != kLoose &&
        e.transform->parent() != groups_[e.group].parent)
        Leave(slot);
    if (!e.changed) {
        e.changed = true;
        changed_.push_back(slot);
    }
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
    for (std::uint32_t slot : body.colliders_) entries_[slot].body = nullptr;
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
            auto* body = detail::ComponentAs<Rigidbody>(c.get());
            if (body && body->world_ == this) return body;
        }
    }
    return nullptr;
}

bool PhysicsWorld::Registered(const Handle<Collider>& collider) const {
    Collider* c = collider.Get();
    return c && c->physics_.world == this;
}

PhysicsWorld::PairKey PhysicsWorld::KeyOf(std::uint32_t a, std::uint32_t b) const {
    return std::minmax(entries_[a].order, entries_[b].order);
}

bool PhysicsWorld::IsTouching(const Collider& a, const Collider& b) const {
    if (a.physics_.world != this || b.physics_.world != this) return false;
    return contacts_.count(KeyOf(a.physics_.slot, b.physics_.slot)) > 0;
}

void PhysicsWorld::SetCellSize(float size) {
    if (!std::isfinite(size) || size <= 0) {
        throw ArgumentOutOfRangeException("The cell size must be a positive number.", "size");
    }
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
            FitGroupBox(group);
            PlaceGroup(g);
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

void PhysicsWorld::Leave(std::uint32_t slot) {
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
    // shrank (a block wrapping away from one end) keeps its cells until it grows past them.
    if (group.proxy.inGrid && within(lo, hi, group.placedLo, group.placedHi)) return;
    group.placedLo = lo;
    group.placedHi = hi;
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
    for (std::size_t i = 0; i < changed_.size(); ++i) {
        const std::uint32_t slot = changed_[i];
        Entry& e = entries_[slot];
        if (!e.collider || !e.changed) continue;  // left the world since
        e.changed = false;
        if (Reread(slot) || !e.proxy.inGrid) Place(slot);
    }
    changed_.clear();
    rereads_.clear();
    for (std::uint32_t slot : loose_) {
        if (entries_[slot].transform->moveCount() != entries_[slot].moves) rereads_.push_back(slot);
    }
    for (Group& g : groups_) {
        if (!g.parent || g.parent->moveCount() == g.parentMoves) continue;
        if (g.parent->translationOnly()) {  // settles the parent: its next move counts
            ShiftGroup(g);
        } else {
            rereads_.insert(rereads_.end(), g.members.begin(), g.members.end());
        }
    }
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

void PhysicsWorld::FixedStep(World&, float dt) {
    Sync();
    crossings_.clear();
    for (Rigidbody* b : bodies_) {
        std::size_t from = crossings_.size();
        MoveBody(*b, dt);
        // Triggers in the order the move reached them: an insertion sort, stable and with no
        // buffer of its own, over the few crossings of one move.
        auto before = [this](const Crossing& x, const Crossing& y) {
            if (x.t != y.t) return x.t < y.t;
            if (x.other != y.other) return entries_[x.other].order < entries_[y.other].order;
            return entries_[x.self].order < entries_[y.self].order;
        };
        for (std::size_t i = from + 1; i < crossings_.size(); ++i) {
            Crossing c = crossings_[i];
            std::size_t j = i;
            for (; j > from && before(c, crossings_[j - 1]); --j) crossings_[j] = crossings_[j - 1];
            crossings_[j] = c;
        }
    }

    queue_.clear();
    queue_.swap(pending_);  // both keep their storage
    for (auto& [key, k] : contacts_) k.seen = false;
    for (auto& [key, p] : triggers_) p.seen = false;
    for (const Crossing& x : crossings_) {
        TriggerPair pair{x.self, x.other, false};
        auto [it, added] = triggers_.try_emplace(KeyOf(x.self, x.other), pair);
        if (added) queue_.push_back(MakeTriggerEvent(x.self, x.other));
    }
    enters_.clear();
    FindPairs();
    for (auto it = contacts_.begin(); it != contacts_.end();) {
        if (it->second.seen) {
            ++it;
            continue;
        }
        it->second.record->ended = true;
        queue_.push_back(MakeContactEvent(Event::Kind::CollisionExit, it->second));
        it = contacts_.erase(it);
    }
    triggers_.EraseIf([](const auto& entry) { return !entry.second.seen; });
    for (Event& e : enters_) queue_.push_back(std::move(e));
    enters_.clear();
    Deliver();
}

void PhysicsWorld::MoveBody(Rigidbody& body, float dt) {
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
    std::size_t first = crossings_.size();
    bool moving = d.x != 0 || d.y != 0 || d.z != 0;
    // A body put at a non-finite place by code cannot be swept; it just goes to its target.
    bool sweepable = std::isfinite(d.x) && std::isfinite(d.y) && std::isfinite(d.z);
    if (moving && sweepable) {
        const double skin = skinWidth;
        for (std::uint32_t a : body.colliders_) {
            const Shape sa = ShapeOf(a);
            const Collider& ca = *entries_[a].collider;
            Vec3d from = sa.center, to = sa.center + d;
            Vec3d lo = Min(from, to) - sa.Extents() - Grow(skin);
            Vec3d hi = Max(from, to) + sa.Extents() + Grow(skin);
            for (std::uint32_t o : Candidates(lo, hi, &body)) {
                const Shape& so = entries_[o].shape;
                physics::Separation now = Separate(sa, so);
                if (IsTriggerPair(ca, *entries_[o].collider)) {
                    std::optional<double> when =
                        now.distance <= 0 ? 0.0 : physics::SweepTime(sa, d, so, 0);
                    if (when && std::isfinite(*when)) crossings_.push_back({*when, a, o});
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
    crossings_.erase(
        std::remove_if(crossings_.begin() + static_cast<std::ptrdiff_t>(first), crossings_.end(),
                       [stop](const Crossing& x) { return x.t > stop; }),
        crossings_.end());
    if (stop > 0) {
        t.SetPosition(stop >= 1 ? body.target_ : (Vec3d(startPos) + d * stop).ToFloat());
    }
    body.velocity_ = (t.position() - startPos) * perSecond;
    for (std::uint32_t a : body.colliders_) {
        Reread(a);
        Place(a);
    }
}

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
                enters_.push_back(MakeContactEvent(Event::Kind::CollisionEnter, placed->second));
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

PhysicsWorld::Event PhysicsWorld::MakeContactEvent(Event::Kind kind, const Contact& contact) const {
    return Event{kind, contact.record,
                 MakeSide(*entries_[contact.self].collider, *entries_[contact.other].collider,
                          contact.point, contact.normal),
                 MakeSide(*entries_[contact.other].collider, *entries_[contact.self].collider,
                          contact.point, -contact.normal)};
}

PhysicsWorld::Event PhysicsWorld::MakeTriggerEvent(std::uint32_t self, std::uint32_t other) const {
    const Entry& a = entries_[self];
    const Entry& b = entries_[other];
    physics::Separation sep = Separate(a.shape, b.shape);
    return Event{Event::Kind::TriggerEnter, {},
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
        Event e = std::move(queue_[i]);
        ++delivered_;
        DeliverOne(e);
        // Contacts ended by the callbacks follow at once.
        for (Event& more : pending_) queue_.push_back(std::move(more));
        pending_.clear();
    }
    queue_.clear();
}

void PhysicsWorld::DeliverOne(const Event& e) {
    switch (e.kind) {
        case Event::Kind::CollisionEnter:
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
        case Event::Kind::CollisionExit:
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
        case Event::Kind::TriggerEnter:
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

std::vector<Collider*> PhysicsWorld::OverlapSphere(Vector3 center, float radius,
                                                   bool includeTriggers) {
    if (!Finite(center)) throw ArgumentException("The centre must be finite.", "center");
    if (!(radius >= 0) || !std::isfinite(radius)) {
        throw ArgumentOutOfRangeException("The radius must be a finite number of at least 0.",
                                          "radius");
    }
    Sync();
    Shape probe = Shape::Sphere(Vec3d(center), radius);
    std::vector<Collider*> out;
    for (std::uint32_t slot : Candidates(Lo(probe), Hi(probe), nullptr)) {
        const Entry& e = entries_[slot];
        if (!includeTriggers && e.collider->isTrigger) continue;
        if (Separate(probe, e.shape).distance <= 0) out.push_back(e.collider);
    }
    return out;
}

std::optional<RaycastHit> PhysicsWorld::Raycast(Vector3 origin, Vector3 direction,
                                                float maxDistance, bool includeTriggers) {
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
    Vec3d to = std::isfinite(reach) ? from + dir * reach : from;
    const auto& candidates =
        Candidates(Min(from, to), Max(from, to), nullptr, !std::isfinite(reach));
    std::optional<RaycastHit> best;
    double bestDistance = 0;
    for (std::uint32_t slot : candidates) {
        const Entry& e = entries_[slot];
        if (!includeTriggers && e.collider->isTrigger) continue;
        auto hit = physics::Raycast(from, dir, reach, e.shape);
        // Ties go to the earlier registered collider.
        if (!hit || (best && hit->distance >= bestDistance)) continue;
        bestDistance = hit->distance;
        best = RaycastHit{e.collider, (from + dir * hit->distance).ToFloat(), hit->normal.ToFloat(),
                          static_cast<float>(hit->distance)};
    }
    return best;
}

}  // namespace engine
