#pragma once
// The physics world: the colliders and kinematic bodies of one World, moved and tested in each
// physics step (World::GetSystem<PhysicsWorld>()).
//
// A step, after every component's FixedUpdate:
//   1. every collider's world shape is brought up to date, so colliders moved by code are seen
//      at their new place: a collider told of a change (its settings, its transform's own
//      values or parent) is read again, a loose one whose transform moved too, and the colliders
//      carried by one parent follow it as a group (see Group);
//   2. every body with a pending MovePosition moves, in registration order, with a swept test:
//      the first solid collider in the way stops it a skin width short of its surface (no
//      tunnelling at any speed); a move starting in touch with a collider and heading into it
//      does not move at all, but a collider moved so far onto a body that the body's centre is
//      inside it does not hold the body (it would trap it); triggers crossed on the way are noted;
//   3. contacts (solid pairs within contactOffset of each other, at least one side on a body)
//      and trigger overlaps are worked out at the bodies' new places;
//   4. callbacks are delivered, after all moves (the world is not walked while they run, so a
//      callback may destroy, disable or move colliders): first the contact ends caused by
//      colliders that were disabled or destroyed since, then OnTriggerEnter for triggers crossed
//      or newly overlapped, then OnCollisionExit for pairs that separated, then
//      OnCollisionEnter for new contacts. Each goes to every live, active, enabled component of
//      the collider's object (and of its body's object, when that is another one), the moving
//      side first. Ends caused inside a callback are delivered in the same step, after it.
// A contact begins once and ends once; a trigger is entered once and again only after the body
// has left it. A contact that ends before its begin was delivered reports neither. Pairs need a
// body on at least one side: two static colliders never touch. Everything runs in registration
// order, so the same inputs give the same results.
//
// Which body a collider moves with is worked out when colliders or bodies are enabled or
// disabled; a collider re-parented under another body by code follows it from the next such
// change.
#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "engine/core/system.h"
#include "engine/core/transform.h"
#include "engine/math/vector.h"
#include "engine/physics/collision.h"
#include "engine/physics/contact_store.h"
#include "engine/physics/raycast_hit.h"
#include "engine/physics/spatial_grid.h"

namespace engine {

class World;
class Collider;
class Rigidbody;
class Transform;

class PhysicsWorld : public System, private Transform::MoveWatch {
  public:
    // Gap left between a body stopped by a collider and its surface, in units.
    static constexpr float skinWidth = 0.001f;
    // Solid pairs at most this far apart are in contact, in units.
    static constexpr float contactOffset = 0.005f;

    PhysicsWorld();
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    void FixedStep(World& world, float dt) override;
    void Shutdown(World& world) override;

    // Reads every collider's world shape from its transform now (the queries do it first).
    void SyncTransforms();

    // Colliders that overlap the sphere (touching counts), in registration order.
    std::vector<Collider*> OverlapSphere(Vector3 center, float radius, bool includeTriggers = true);
    // The nearest collider the ray enters within maxDistance; colliders that contain the
    // origin are not hit. Throws ArgumentException for a zero or non-finite direction and
    // ArgumentOutOfRangeException for a negative maxDistance.
    std::optional<RaycastHit> Raycast(Vector3 origin, Vector3 direction,
                                      float maxDistance = std::numeric_limits<float>::infinity(),
                                      bool includeTriggers = true);

    // Side of a broad-phase cell in units (default 4); a size near the colliders' is best.
    void SetCellSize(float size);
    float cellSize() const { return static_cast<float>(grid_.cellSize()); }

    std::size_t colliderCount() const { return colliderCount_; }
    std::size_t bodyCount() const { return bodies_.size(); }
    // Pairs in contact now (as of the last step).
    std::size_t contactCount() const { return contacts_.size(); }
    bool IsTouching(const Collider& a, const Collider& b) const;
    // Contact and trigger events delivered so far (each begin, end and trigger entry once).
    std::uint64_t deliveredCount() const { return delivered_; }

    // Called by colliders and bodies as they are enabled and disabled.
    void Register(Collider& collider);
    // Ends the collider's contacts; reportEnds false drops their OnCollisionExit (destruction
    // without a disable).
    void Unregister(Collider& collider, bool reportEnds = true);
    void Register(Rigidbody& body);
    void Unregister(Rigidbody& body);
    // Called by a collider whose settings or own transform changed: read again at the next step.
    void MarkChanged(Collider& collider);

  private:
    using PairKey = std::pair<std::uint64_t, std::uint64_t>;
    // A registered collider.
    static constexpr std::uint32_t kNone = 0xffffffffu;   // in no list
    static constexpr std::uint32_t kLoose = 0xfffffffeu;  // in loose_
    struct alignas(64) Entry {
        // First, together in two cache lines: what a shift of a carried collider touches.
        physics::Shape shape;  // world shape as of the last synchronisation or move
        // Under a plain translation chain, as of its last full read, a collider sits in its
        // parent's group and is the same box offset from the parent's point (ChainPoint).
        physics::Vec3d offset;
        physics::GridProxy proxy;
        Collider* collider = nullptr;  // none: a free slot
        std::uint64_t order = 0;       // registration number: the order of every callback
        Rigidbody* body = nullptr;     // attached body as of the last synchronisation
        std::uint64_t bodyEpoch = 0;
        // What the shape was read from: the collider's transform (its move count then). A
        // change of the collider's settings or of its transform's own values is told
        // (MarkChanged); a move from up the chain is found by a move count: the parent's for a
        // collider in a group, its own for a loose one.
        const Transform* transform = nullptr;
        std::uint64_t moves = 0;
        std::uint32_t group = kNone;
        std::uint32_t member = 0;  // its place in its group's members, or in loose_
        std::uint32_t stamp = 0;   // de-duplicates broad-phase results
        bool changed = false;      // told of a change, in changed_
    };
    // The colliders carried by one parent (a row's blocks): one test of the parent's move count
    // a step. The group stands in the broad phase as one item, the box around its members; a
    // member's shape is its offset from the parent's point, brought up to date only when a query
    // reaches the group (Materialize), so a sliding row costs the same as one collider. A group
    // is left the moment its collider is told of a change or leaves the world, so its parent is
    // alive while it has members.
    struct Group {
        const Transform* parent = nullptr;  // none: a free group
        std::uint64_t parentMoves = 0;
        std::vector<std::uint32_t> members;
        physics::Vec3d point;            // the parent's point the members are offset from
        std::uint64_t version = 0;       // changes with the point
        std::uint64_t materialized = 0;  // the version the members' shapes are at
        physics::Vec3d lo, hi;           // the box around the members, from the point
        physics::GridProxy proxy;
        physics::Vec3d placedLo, placedHi;  // the box the broad phase holds (at least the true one)
        bool moved = false;                 // its parent moved since the last step: in movedGroups_
        bool refit = false;                 // a member changed in this step's reading: in refits_
        std::uint32_t stamp = 0;            // de-duplicates broad-phase results
    };
    // Broad-phase items: a collider's slot, or a group's number with this bit.
    static constexpr std::uint32_t kGroupItem = 0x80000000u;
    // Pairs name their colliders by slot, never by pointer: a slot is cleared, and every pair of
    // it dropped, the moment its collider leaves, so no pair outlives its collider; the pair's
    // key is made of registration numbers, which are never reused.
    struct Contact {
        std::uint32_t self;  // the side that found it (a body's collider)
        std::uint32_t other;
        physics::RecordRef record;
        physics::Vec3d point;
        physics::Vec3d normal;  // from other towards self
        bool seen = false;
    };
    struct TriggerPair {
        std::uint32_t self;
        std::uint32_t other;
        bool seen = false;
    };
    // One side of an event: who hears it and what it hears about the other side.
    struct Side {
        Handle<Collider> collider;
        Handle<GameObject> object;
        Handle<GameObject> bodyObject;  // the attached body's object when it is another one
        Collision collision;
    };
    struct ContactEvent {
        enum class Kind { TriggerEnter, CollisionExit, CollisionEnter };
        Kind kind;
        physics::RecordRef record;  // none for a trigger
        Side self;
        Side other;
    };
    struct Crossing {
        double t;
        std::uint32_t self;
        std::uint32_t other;
    };

    Entry& EntryOf(const Collider& c) { return entries_[c.physics_.slot]; }
    const Entry& EntryOf(const Collider& c) const { return entries_[c.physics_.slot]; }
    PairKey KeyOf(std::uint32_t a, std::uint32_t b) const;
    void Place(std::uint32_t slot);
    // Reads the collider's world shape (and what it was read from) into its entry; true when
    // the shape changed.
    bool ReadShape(Entry& e);
    // Reads the collider whole and puts it in its parent's group or the loose list; true when
    // its shape changed.
    bool Reread(std::uint32_t slot);
    void Join(std::uint32_t slot);
    // parentAlive false: the collider is torn down with its object, whose parent may be gone.
    void Leave(std::uint32_t slot, bool parentAlive = true);
    // A group's parent moved (its move watch): the group is looked at in the next step.
    void TransformMoved(const Transform& transform, std::uint32_t group) override;
    // The box around a group's members worked out again and given to the broad phase.
    void RefitGroup(std::uint32_t g);
    void ShiftGroup(Group& g);
    void Materialize(Group& g);
    // Whether the box lo..hi misses the group's members' box (no member can meet it).
    static bool GroupMisses(const Group& g, const physics::Vec3d& lo, const physics::Vec3d& hi) {
        // Widened by far more than the rounding between the group's box and its members' own
        // (each the point plus an offset, summed in another order), so that no member that
        // meets the box is left out; a box with a NaN or an infinity is never missed.
        auto misses = [](double p, double glo, double ghi, double l, double h) {
            const double slack = 1e-9 * (1 + std::abs(p) + std::abs(glo) + std::abs(ghi));
            return p + ghi + slack < l || h < p + glo - slack;
        };
        return misses(g.point.x, g.lo.x, g.hi.x, lo.x, hi.x) ||
               misses(g.point.y, g.lo.y, g.hi.y, lo.y, hi.y) ||
               misses(g.point.z, g.lo.z, g.hi.z, lo.z, hi.z);
    }
    void PlaceGroup(std::uint32_t g);
    void FitGroupBox(Group& g);
    // Takes a member out of a list of slots that keeps each member's place in Entry::member.
    void SwapRemove(std::vector<std::uint32_t>& list, std::uint32_t slot);
    // The collider's shape as of now (a group member's is brought up to date first).
    const physics::Shape& ShapeOf(std::uint32_t slot);
    // Where a plain translation chain puts its transform's origin: the local positions summed
    // from it up to the root, as the colliders' world shapes sum them.
    static physics::Vec3d ChainPoint(const Transform& t);
    void Sync();
    void MoveBody(Rigidbody& body, float dt);
    void FindPairs();
    // Slots of the colliders near the box lo..hi (all of them with everything), in registration
    // order, the colliders of skip left out.
    const std::vector<std::uint32_t>& Candidates(physics::Vec3d lo, physics::Vec3d hi,
                                                 const Rigidbody* skip, bool everything = false);
    ContactEvent MakeContactEvent(ContactEvent::Kind kind, const Contact& contact) const;
    ContactEvent MakeTriggerEvent(std::uint32_t self, std::uint32_t other) const;
    Side MakeSide(Collider& self, Collider& other, physics::Vec3d point,
                  physics::Vec3d normal) const;
    void Deliver();
    void DeliverOne(const ContactEvent& e);
    void Detach();
    Rigidbody* FindBody(const Collider& collider) const;
    bool Registered(const Handle<Collider>& collider) const;

    physics::RecordPool records_;  // first: outlives every reference to it below
    physics::SpatialGrid grid_;
    std::vector<Entry> entries_;
    std::vector<std::uint32_t> freeSlots_;
    std::size_t colliderCount_ = 0;
    std::vector<Rigidbody*> bodies_;  // registration order
    std::uint64_t nextOrder_ = 1;
    std::uint64_t bodyEpoch_ = 1;  // changes whenever bodies come or go
    bool attachmentsDirty_ = true;
    std::uint32_t stamp_ = 0;
    std::vector<std::uint32_t> scratch_;
    std::vector<std::uint32_t> changed_;  // told of a change since the last synchronisation
    std::vector<std::uint32_t> loose_;    // not in a group: their own move counts are watched
    std::vector<Group> groups_;
    std::vector<std::uint32_t> freeGroups_;
    std::vector<std::uint32_t> movedGroups_;  // groups whose parent moved since the last step
    std::vector<std::uint32_t> refits_;       // groups to fit once a step's reading is done
    bool deferFits_ = false;                  // reading the told changes: fit groups after
    std::vector<std::pair<const Transform*, std::uint32_t>> groupOf_;  // parent -> group, sorted
    std::vector<std::uint32_t> rereads_;  // a pass's colliders to read whole after it
    std::uint64_t bodyEpochSeen_ = 0;
    bool attachPending_ = false;  // a collider registered since: find its body
    physics::FlatMap<PairKey, Contact> contacts_;
    physics::FlatMap<PairKey, TriggerPair> triggers_;
    std::vector<ContactEvent> pending_;  // contact ends from colliders that left, not yet delivered
    // A step's working lists, kept with their storage from step to step.
    std::vector<Crossing> crossings_;
    std::vector<ContactEvent> queue_;
    std::vector<ContactEvent> enters_;
    std::vector<Handle<Component>> listeners_;
    std::uint64_t delivered_ = 0;
};

}  // namespace engine
