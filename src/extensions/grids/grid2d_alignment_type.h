#pragma once
// The line of an alignment. Each member's description is registered for EnumExtensions.
#include "engine/runtime/enum_registry.h"

namespace Extensions {

enum class Grid2DAlignmentType : int {
    Horizontal = 0,
    Vertical = 1,
    DiagonalDirect = 2,   // x and y growing together
    DiagonalInverse = 3,  // x falling as y grows
};

inline const bool kGrid2DAlignmentTypeRegistered =
    engine::EnumRegistry::Register<Grid2DAlignmentType>(
        "Extensions.Grid2DAlignmentType", {{"Horizontal", 0, "Horizontal", {}},
                                           {"Vertical", 1, "Vertical", {}},
                                           {"DiagonalDirect", 2, "Diagonal direct", {}},
                                           {"DiagonalInverse", 3, "Diagonal inverse", {}}});

}  // namespace Extensions
