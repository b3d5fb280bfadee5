// The step: each body swept to its target, stopping at the touching position of a solid.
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

namespace {

// A collider moved onto a body (a row sliding over a ball in its hole) can take in its centre,
// which no move of the body's own ever does. Its nearest face then tells no side it came from,
// and holding the body there can trap it for good (its only motion heading in), so the body is
// not held by that collider: it moves on and out as it would through empty space.
bool Embedded(const physics::Separation& now, const Shape& body) {
    const Vec3d h = body.Extents();
    return now.distance < -std::min({h.x, h.y, h.z});
}

}  // namespace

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
        queue_.push_back(MakeContactEvent(ContactEvent::Kind::CollisionExit, it->second));
        it = contacts_.erase(it);
    }
    triggers_.EraseIf([](const auto& entry) { return !entry.second.seen; });
    for (ContactEvent& e : enters_) queue_.push_back(std::move(e));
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
                if (Embedded(now, sa)) continue;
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

}  // namespace engine
