#pragma once
// A straight run of equal cells found by Grid2D::FindAlignments. It keeps its own copy of the
// points, so it does not follow later changes of the grid.
#include <span>
#include <vector>

#include "extensions/grids/grid2d_alignment_type.h"
#include "extensions/grids/point2d.h"

namespace Extensions {

class Grid2DAlignment {
  public:
    Grid2DAlignment(Grid2DAlignmentType type, std::vector<Point2D> points);

    Grid2DAlignmentType Type() const { return type; }
    int Length() const { return static_cast<int>(pointList.size()); }
    std::span<const Point2D> PointList() const { return pointList; }
    bool Contains(Point2D point) const;

    // The points in order along the run.
    std::vector<Point2D>::const_iterator begin() const { return pointList.begin(); }
    std::vector<Point2D>::const_iterator end() const { return pointList.end(); }

  private:
    Grid2DAlignmentType type;
    std::vector<Point2D> pointList;
};

}  // namespace Extensions
