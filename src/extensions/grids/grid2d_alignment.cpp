/*
 * Keeps a run's points in the order given and tests membership by scanning them.
 */
#include "extensions/grids/grid2d_alignment.h"

#include <algorithm>
#include <utility>

namespace Extensions {

Grid2DAlignment::Grid2DAlignment(Grid2DAlignmentType type, std::vector<Point2D> points)
    : type(type), pointList(std::move(points)) {}

bool Grid2DAlignment::Contains(Point2D point) const {
    // An empty run contains no point.
    return std::find(pointList.begin(), pointList.end(), point) != pointList.end();
}

}  // namespace Extensions
