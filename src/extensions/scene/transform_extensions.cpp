#include "extensions/scene/transform_extensions.h"

#include <cmath>

#include "engine/core/handle.h"
#include "engine/core/world.h"
#include "engine/math/quaternion.h"
#include "engine/runtime/shared_random.h"

namespace Extensions::TransformExtensions {
namespace {

engine::Vector3 UnitVector(TransformAxis axis) {
    switch (axis) {
        case TransformAxis::X:
            return {1, 0, 0};
        case TransformAxis::Y:
            return {0, 1, 0};
        case TransformAxis::Z:
            return {0, 0, 1};
    }
    return {};
}

// The reference points into the caller's vector. Callers here pass a local copy, so a change
// reaches the transform only once that copy is handed to a setter.
float& Component(engine::Vector3& v, TransformAxis axis) {
    switch (axis) {
        case TransformAxis::X:
            return v.x;
        case TransformAxis::Y:
            return v.y;
        case TransformAxis::Z:
            break;
    }
    return v.z;
}

void SetPosition(engine::Transform& t, TransformAxis axis, float value, Space space) {
    if (space == Space::Self) {
        engine::Vector3 p = t.localPosition();
        Component(p, axis) = value;
        t.SetLocalPosition(p);
    } else {
        engine::Vector3 p = t.position();
        Component(p, axis) = value;
        t.SetPosition(p);
    }
}

}  // namespace

// Counting down keeps the remaining indexes valid whether or not a destroyed child leaves the list
// straight away.
void DestroyChildren(engine::Transform& t) {
    engine::World& world = t.world();
    for (int i = t.childCount() - 1; i >= 0; --i) world.Destroy(t.GetChild(i).gameObject());
}

// Destroying at once can change the child list, so it is not iterated meanwhile. Handles are kept
// instead of pointers because destroying one child may also destroy a later one, whose handle then
// yields null.
void DestroyChildrenImmediate(engine::Transform& t) {
    std::vector<engine::Handle<engine::GameObject>> children;
    for (engine::Transform* child : t.children()) children.emplace_back(&child->gameObject());
    engine::World& world = t.world();
    for (const auto& child : children) {
        if (engine::GameObject* go = child.Get()) world.DestroyImmediate(*go);
    }
}

engine::Transform* FirstChild(const engine::Transform& t) {
    return ChildAt(t, 0);
}

// Without children the index is -1, which ChildAt rejects with nullptr.
engine::Transform* LastChild(const engine::Transform& t) {
    return ChildAt(t, t.childCount() - 1);
}

engine::Transform* ChildAt(const engine::Transform& t, int index) {
    if (index < 0 || index >= t.childCount()) return nullptr;
    return &t.GetChild(index);
}

std::vector<engine::Transform*> GetChildren(const engine::Transform& t) {
    return t.children();
}

// The empty case is handled first because the range [0, 0) holds no index to draw.
engine::Transform* RandomChild(const engine::Transform& t) {
    if (t.childCount() == 0) return nullptr;
    return &t.GetChild(engine::Random::Range(0, t.childCount()));
}

// All three values are relative to the parent, so the object lands on its parent's origin, not
// necessarily on the world's.
void Reset(engine::Transform& t) {
    t.SetLocalPosition({0, 0, 0});
    t.SetLocalRotation(engine::Quaternion::Identity());
    t.SetLocalScale({1, 1, 1});
}

void FlipScaleByAxis(engine::Transform& t, TransformAxis axis) {
    engine::Vector3 s = t.localScale();
    Component(s, axis) = -Component(s, axis);
    t.SetLocalScale(s);
}

// Taking the magnitude first makes repeated calls harmless, unlike FlipScaleByAxis, which toggles:
// a component of -2 becomes 2 when not flipped and stays -2 when flipped.
void SetScaleFlipByAxis(engine::Transform& t, TransformAxis axis, bool flipped) {
    engine::Vector3 s = t.localScale();
    const float magnitude = std::fabs(Component(s, axis));
    Component(s, axis) = flipped ? -magnitude : magnitude;
    t.SetLocalScale(s);
}

void SetPositionX(engine::Transform& t, float value) {
    SetPosition(t, TransformAxis::X, value, Space::World);
}
void SetPositionY(engine::Transform& t, float value) {
    SetPosition(t, TransformAxis::Y, value, Space::World);
}
void SetPositionZ(engine::Transform& t, float value) {
    SetPosition(t, TransformAxis::Z, value, Space::World);
}
void SetPositionX(engine::Transform& t, float value, Space transformSpace) {
    SetPosition(t, TransformAxis::X, value, transformSpace);
}
void SetPositionY(engine::Transform& t, float value, Space transformSpace) {
    SetPosition(t, TransformAxis::Y, value, transformSpace);
}
void SetPositionZ(engine::Transform& t, float value, Space transformSpace) {
    SetPosition(t, TransformAxis::Z, value, transformSpace);
}

// The turn is the right-hand factor, so it applies before the existing rotation and the axis is
// carried along by the object's current orientation.
void RotateByAxis(engine::Transform& t, TransformAxis axis, float angle) {
    t.SetRotation(t.rotation() * engine::Quaternion::AngleAxis(angle, UnitVector(axis)));
}

void RotateByAxis(engine::Transform& t, TransformAxis axis, float angle, Space transformSpace) {
    if (transformSpace == Space::Self) {
        // The product is a set of Euler angles with a single nonzero entry: Y and 90 give (0, 90,
        // 0).
        t.Rotate(UnitVector(axis) * angle);
    } else {
        RotateByAxis(t, axis, angle);
    }
}

// Replaces an angle instead of adding to it: Euler angles (10, 20, 30) with axis Y and value 90
// become (10, 90, 30), from which the whole rotation is rebuilt.
void SetRotationEulerByAxis(engine::Transform& t, TransformAxis axis, float value,
                            Space transformSpace) {
    if (transformSpace == Space::Self) {
        engine::Vector3 e = t.localEulerAngles();
        Component(e, axis) = value;
        t.SetLocalRotation(engine::Quaternion::Euler(e));
    } else {
        engine::Vector3 e = t.eulerAngles();
        Component(e, axis) = value;
        t.SetRotation(engine::Quaternion::Euler(e));
    }
}

void SetRotationEulerZ(engine::Transform& t, float value, Space transformSpace) {
    SetRotationEulerByAxis(t, TransformAxis::Z, value, transformSpace);
}

// In Self space the step is added to the local position, so it runs along the parent's axes and is
// not turned by the object's own rotation. X and 3 add (3, 0, 0).
void TranslateByAxis(engine::Transform& t, TransformAxis axis, float value, Space transformSpace) {
    const engine::Vector3 step = UnitVector(axis) * value;
    if (transformSpace == Space::Self) {
        t.SetLocalPosition(t.localPosition() + step);
    } else {
        t.SetPosition(t.position() + step);
    }
}

}  // namespace Extensions::TransformExtensions
