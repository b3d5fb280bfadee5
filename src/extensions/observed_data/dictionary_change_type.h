#pragma once
#include "engine/runtime/enum_registry.h"

namespace Extensions {

// What a change of an observed dictionary did. Dictionaries never report Change.
enum class DictionaryChangeType : int {
    Change = 0,
    Deletion = 1,
    Insertion = 2,
};

inline const bool kDictionaryChangeTypeRegistered =
    engine::EnumRegistry::Register<DictionaryChangeType>(
        "Extensions.DictionaryChangeType",
        {{"Change", 0, "", {}}, {"Deletion", 1, "", {}}, {"Insertion", 2, "", {}}});

}  // namespace Extensions
