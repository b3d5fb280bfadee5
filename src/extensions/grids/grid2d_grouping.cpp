/*
 * Keeps a group's points in the order given and tests membership by search.
 */
#include "extensions/grids/grid2d_grouping.h"

#include <algorithm>
#include <utility>

namespace Extensions {

Grid2DGrouping::Grid2DGrouping(Grid2DNeighborhood neighborhoodType, std::vector<Point2D> points)
    : neighborhoodType(neighborhoodType), pointList(std::move(points)) {}

bool Grid2DGrouping::Contains(Point2D point) const {
    // Linear in the number of points; an empty group gives false.
    return std::find(pointList.begin(), pointList.end(), point) != pointList.end();
}

}  // namespace Extensions
