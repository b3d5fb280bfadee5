#pragma once
// An axis of a transform.
#include "engine/runtime/enum_registry.h"

namespace Extensions {

enum class TransformAxis : int { X = 0, Y = 1, Z = 2 };

inline const bool kTransformAxisRegistered = engine::EnumRegistry::Register<TransformAxis>(
    "Extensions.TransformAxis", {{"X", 0, "", {}}, {"Y", 1, "", {}}, {"Z", 2, "", {}}});

}  // namespace Extensions
