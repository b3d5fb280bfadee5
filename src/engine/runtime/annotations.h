#pragma once
// Annotation records attached to a registered member (an enumeration member, a field, a method),
// found by their type.
#include <any>
#include <vector>

namespace engine {

// The first annotation of type T, or none.
template <typename T>
const T* FindAnnotation(const std::vector<std::any>& annotations) {
    for (const auto& a : annotations) {
        if (const T* p = std::any_cast<T>(&a)) return p;
    }
    return nullptr;
}

}  // namespace engine
