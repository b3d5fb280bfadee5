#pragma once
// A group of connected cells. Only a result type: the grids have no grouping search.
#include <span>
#include <vector>

#include "extensions/grids/grid2d_neighborhood.h"
#include "extensions/grids/point2d.h"

namespace Extensions {

class Grid2DGrouping {
  public:
    Grid2DGrouping(Grid2DNeighborhood neighborhoodType, std::vector<Point2D> points);

    Grid2DNeighborhood NeighborhoodType() const { return neighborhoodType; }
    int PointCount() const { return static_cast<int>(pointList.size()); }
    std::span<const Point2D> PointList() const { return pointList; }
    bool Contains(Point2D point) const;

    std::vector<Point2D>::const_iterator begin() const { return pointList.begin(); }
    std::vector<Point2D>::const_iterator end() const { return pointList.end(); }

  private:
    Grid2DNeighborhood neighborhoodType;
    std::vector<Point2D> pointList;
};

}  // namespace Extensions
