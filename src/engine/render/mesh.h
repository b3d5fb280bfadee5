#pragma once
// The shapes a mesh renderer draws: a box, a sphere or a flat quad, centred on the object's
// origin, with a size in local units before the object's scale.
#include <string>

#include "engine/math/vector.h"

namespace engine {

enum class MeshKind { Cube, Sphere, Quad };

struct Mesh {
    MeshKind kind = MeshKind::Cube;
    // Cube: edge lengths. Sphere: the diameter is size.x. Quad: width x and height y, facing
    // the local -z axis (towards a camera that looks along +z).
    Vector3 size{1, 1, 1};

    static constexpr Mesh Cube(Vector3 size = {1, 1, 1}) { return {MeshKind::Cube, size}; }
    static constexpr Mesh Sphere(float diameter = 1) {
        return {MeshKind::Sphere, {diameter, diameter, diameter}};
    }
    static constexpr Mesh Quad(Vector2 size = {1, 1}) {
        return {MeshKind::Quad, {size.x, size.y, 0}};
    }
    // Half the extent along each local axis.
    constexpr Vector3 extents() const { return size * 0.5f; }
    constexpr bool operator==(const Mesh&) const = default;
};

}  // namespace engine
