#pragma once
// The eight compass directions of a grid, with north up and y growing southward.
#include "engine/runtime/enum_registry.h"
#include "extensions/grids/grid_errors.h"
#include "extensions/grids/point2d.h"

namespace Extensions {

enum class Grid2DDirection : int {
    NorthWest = 0,
    North = 1,
    NorthEast = 2,
    West = 3,
    East = 4,
    SouthWest = 5,
    South = 6,
    SouthEast = 7,
};

inline const bool kGrid2DDirectionRegistered = engine::EnumRegistry::Register<Grid2DDirection>(
    "Extensions.Grid2DDirection", {{"NorthWest", 0, "", {}},
                                   {"North", 1, "", {}},
                                   {"NorthEast", 2, "", {}},
                                   {"West", 3, "", {}},
                                   {"East", 4, "", {}},
                                   {"SouthWest", 5, "", {}},
                                   {"South", 6, "", {}},
                                   {"SouthEast", 7, "", {}}});

namespace detail {

inline bool IsDirection(Grid2DDirection direction) {
    int value = static_cast<int>(direction);
    return value >= 0 && value <= 7;
}

// The step (dx, dy) of one cell in the direction; any other value is an argument error.
inline Point2D DirectionOffset(Grid2DDirection direction) {
    static constexpr Point2D offsets[] = {{-1, -1}, {0, -1}, {1, -1}, {-1, 0},
                                          {1, 0},   {-1, 1}, {0, 1},  {1, 1}};
    if (!IsDirection(direction)) ThrowArgument();
    return offsets[static_cast<int>(direction)];
}

}  // namespace detail
}  // namespace Extensions
