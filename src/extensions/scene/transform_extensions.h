#pragma once
// Shortcuts over a transform: its children, position, rotation and scale. Angles are in degrees.
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "extensions/scene/space.h"
#include "extensions/scene/transform_axis.h"

namespace Extensions::TransformExtensions {

// Destroys every child's object at the end of the frame, from the last child to the first.
void DestroyChildren(engine::Transform& t);
// Collects the children first, then destroys their objects at once, in child order (a child
// already destroyed meanwhile is skipped).
void DestroyChildrenImmediate(engine::Transform& t);

// The child, or nullptr without children or for an index outside [0, child count).
engine::Transform* FirstChild(const engine::Transform& t);
engine::Transform* LastChild(const engine::Transform& t);
engine::Transform* ChildAt(const engine::Transform& t, int index);

// The same child's component of type T, or nullptr.
template <typename T>
T* FirstChild(const engine::Transform& t) {
    engine::Transform* c = FirstChild(t);
    return c ? c->gameObject().GetComponent<T>() : nullptr;
}
template <typename T>
T* LastChild(const engine::Transform& t) {
    engine::Transform* c = LastChild(t);
    return c ? c->gameObject().GetComponent<T>() : nullptr;
}
template <typename T>
T* ChildAt(const engine::Transform& t, int index) {
    engine::Transform* c = ChildAt(t, index);
    return c ? c->gameObject().GetComponent<T>() : nullptr;
}

// The children in order.
std::vector<engine::Transform*> GetChildren(const engine::Transform& t);

// The children's components of type T in child order, children without one skipped.
template <typename T>
std::vector<T*> ChildrenAsComponents(const engine::Transform& t) {
    std::vector<T*> out;
    for (engine::Transform* child : t.children()) {
        if (T* c = child->gameObject().GetComponent<T>()) out.push_back(c);
    }
    return out;
}

// A child at an index from the engine's shared generator in [0, child count), or nullptr.
engine::Transform* RandomChild(const engine::Transform& t);

// Orders the children that have a component of type T by sortingFunction (a value above 0 when
// its first argument sorts after its second): a bubble sort that exchanges neighbours while the
// first compares greater, repeating passes until one makes no exchange or count + 10 passes have
// run; then the i-th component's transform gets sibling index i. Equal elements keep their order.
template <typename T, typename Compare>
requires std::is_invocable_r_v<int, Compare, T&, T&>
void SortChildren(engine::Transform& t, Compare sortingFunction) {
    std::vector<T*> items = ChildrenAsComponents<T>(t);
    if (items.size() >= 2) {
        const std::size_t maxPasses = items.size() + 10;
        for (std::size_t pass = 0; pass < maxPasses; ++pass) {
            bool exchanged = false;
            for (std::size_t i = 0; i + 1 < items.size(); ++i) {
                if (sortingFunction(*items[i], *items[i + 1]) > 0) {
                    std::swap(items[i], items[i + 1]);
                    exchanged = true;
                }
            }
            if (!exchanged) break;
        }
    }
    for (std::size_t i = 0; i < items.size(); ++i)
        items[i]->transform().SetSiblingIndex(static_cast<int>(i));
}

// Local position (0, 0, 0), no local rotation, local scale (1, 1, 1).
void Reset(engine::Transform& t);
// Negates that component of the local scale.
void FlipScaleByAxis(engine::Transform& t, TransformAxis axis);
// Sets that component of the local scale to minus its magnitude when flipped, else to its
// magnitude.
void SetScaleFlipByAxis(engine::Transform& t, TransformAxis axis, bool flipped);

// One component of the world position, or of the local position for the local space.
void SetPositionX(engine::Transform& t, float value);
void SetPositionY(engine::Transform& t, float value);
void SetPositionZ(engine::Transform& t, float value);
void SetPositionX(engine::Transform& t, float value, Space transformSpace);
void SetPositionY(engine::Transform& t, float value, Space transformSpace);
void SetPositionZ(engine::Transform& t, float value, Space transformSpace);

// rotation = rotation x (a turn of angle degrees about the axis).
void RotateByAxis(engine::Transform& t, TransformAxis axis, float angle);
// Local space: the engine's rotation by angle degrees about that axis in local space. World
// space: as the form without a space.
void RotateByAxis(engine::Transform& t, TransformAxis axis, float angle, Space transformSpace);
// The rotation built from Euler angles whose axis angle is value and whose other two are those of
// the current rotation (local rotation for the local space, world rotation otherwise), set as the
// local or world rotation.
void SetRotationEulerByAxis(engine::Transform& t, TransformAxis axis, float value,
                            Space transformSpace);
void SetRotationEulerZ(engine::Transform& t, float value, Space transformSpace = Space::World);
// Adds value along the axis to the local position (local space) or the world position.
void TranslateByAxis(engine::Transform& t, TransformAxis axis, float value, Space transformSpace);

}  // namespace Extensions::TransformExtensions
