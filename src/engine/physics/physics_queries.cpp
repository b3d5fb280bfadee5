// Queries: overlaps and ray casts against the colliders.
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
