#pragma once
// Direction arithmetic. Clockwise is as seen with north up and y growing downward. A value that
// is none of the eight directions fails with an argument error.
#include "extensions/grids/grid2d_direction.h"

namespace Extensions::Grid2DDirectionExtensions {

Grid2DDirection Opposite(Grid2DDirection direction);
Grid2DDirection CW45(Grid2DDirection direction);
Grid2DDirection CCW45(Grid2DDirection direction);
Grid2DDirection CW90(Grid2DDirection direction);
Grid2DDirection CCW90(Grid2DDirection direction);

}  // namespace Extensions::Grid2DDirectionExtensions
