#pragma once
// Which cells count as neighbours: the four orthogonal ones or all eight around.
#include "engine/runtime/enum_registry.h"

namespace Extensions {

enum class Grid2DNeighborhood : int {
    Manhattan = 0,   // North, West, East, South
    Chessboard = 1,  // the eight surrounding cells
};

inline const bool kGrid2DNeighborhoodRegistered =
    engine::EnumRegistry::Register<Grid2DNeighborhood>(
        "Extensions.Grid2DNeighborhood", {{"Manhattan", 0, "", {}}, {"Chessboard", 1, "", {}}});

}  // namespace Extensions
