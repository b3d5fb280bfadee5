#pragma once
// What a registered field and a registered method share: their annotation records.
#include <any>
#include <vector>

#include "engine/runtime/annotations.h"

namespace Extensions {

struct Annotated {
    // Annotation records on the member.
    std::vector<std::any> annotations;

    // The first annotation of type T, or none.
    template <typename T>
    const T* GetAnnotation() const {
        return engine::FindAnnotation<T>(annotations);
    }
};

}  // namespace Extensions
