#pragma once
// The sense of a projection axis; a Negative axis is mirrored.
#include "engine/runtime/enum_registry.h"

namespace Extensions {

enum class AxisDirection : int {
    Positive = 0,
    Negative = 1,
};

inline const bool kAxisDirectionRegistered = engine::EnumRegistry::Register<AxisDirection>(
    "Extensions.AxisDirection", {{"Positive", 0, "", {}}, {"Negative", 1, "", {}}});

}  // namespace Extensions
