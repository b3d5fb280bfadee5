#pragma once
// A component test on a scene object.
#include "engine/core/game_object.h"

namespace Extensions::GameObjectExtensions {

// The object has a component of type T (or derived from it).
template <typename T>
bool HasComponent(const engine::GameObject& gameObject) {
    return gameObject.GetComponent<T>() != nullptr;
}

}  // namespace Extensions::GameObjectExtensions
