#pragma once
// What a registered field and a registered method share: their annotation records.
#include <any>
#include <vector>

namespace Extensions {

struct Annotated {
    // Annotation records on the member.
    std::vector<std::any> annotations;

    // The first annotation of type T, or none.
    template <typename T>
    const T* GetAnnotation() const {
        for (const auto& a : annotations) {
            if (const T* p = std::any_cast<T>(&a)) return p;
        }
        return nullptr;
    }
};

}  // namespace Extensions
