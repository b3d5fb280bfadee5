#pragma once
#include "engine/runtime/enum_registry.h"

namespace Extensions {

// What a change of an observed list did.
enum class ListChangeType : int {
    Change = 0,
    Deletion = 1,
    Insertion = 2,
};

inline const bool kListChangeTypeRegistered = engine::EnumRegistry::Register<ListChangeType>(
    "Extensions.ListChangeType",
    {{"Change", 0, "", {}}, {"Deletion", 1, "", {}}, {"Insertion", 2, "", {}}});

}  // namespace Extensions
