#pragma once
// A fixed-size two-dimensional grid of cells of any item type T, x the column (0 at the west edge)
// and y the row (0 at the north edge).
//
// Wrapping, when on, reduces every coordinate used to read or write a cell modulo the width or
// height (x = -1 is the last column). An active outside value, when the grid does not wrap, is what
// a read outside the grid gives. Otherwise an access outside the grid fails with an
// engine::IndexOutOfRangeException; writes outside a grid that does not wrap always fail.
//
// Predicates are std::function; an empty one is a missing predicate and fails with an
// engine::ArgumentNullException naming the parameter. A neighbourhood value other than
// Manhattan or Chessboard fails with an engine::ArgumentException.
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "extensions/grids/cell_array.h"
#include "extensions/grids/grid2d_alignment.h"
#include "extensions/grids/grid2d_direction.h"
#include "extensions/grids/grid2d_grouping.h"
#include "extensions/grids/grid2d_neighborhood.h"
#include "extensions/grids/grid_errors.h"
#include "extensions/grids/point2d.h"

namespace Extensions {

template <typename T>
class Grid2D {
  public:
    using Predicate = std::function<bool(const T&)>;
    using Iterator = typename detail::CellArray<T>::RowIterator;

    // A snapshot of one cell; it does not follow later changes of the grid.
    class Grid2DItem {
      public:
        Grid2DItem(int x, int y, T item) : coordinates(x, y), item(std::move(item)) {}
        Point2D Coordinates() const { return coordinates; }
        void SetCoordinates(Point2D value) { coordinates = value; }
        const T& Item() const { return item; }
        void SetItem(T value) { item = std::move(value); }

      private:
        Point2D coordinates;
        T item;
    };

    // Every cell holds T's default value. A width or height below 1 fails with an
    // engine::ArgumentOutOfRangeException for "width" (tested first) or "height".
    Grid2D(int width, int height)
        : width(ValidSize(width, "width")),
          height(ValidSize(height, "height")),
          gridData(this->width, this->height) {}
    virtual ~Grid2D() = default;
    Grid2D(const Grid2D&) = default;
    Grid2D(Grid2D&&) noexcept = default;
    Grid2D& operator=(const Grid2D&) = default;
    Grid2D& operator=(Grid2D&&) noexcept = default;

    int Width() const { return width; }
    int Height() const { return height; }
    int Area() const { return static_cast<int>(static_cast<std::int64_t>(width) * height); }

    bool Wrapping() const { return wrapping; }
    void SetWrapping(bool value) { wrapping = value; }

    bool UsingOutsideValue() const { return outsideValueActive; }
    void SetOutsideValue(T value) {
        outsideValue = std::move(value);
        outsideValueActive = true;
    }
    // Deactivates the outside value; the value stays stored.
    void ClearOutsideValue() { outsideValueActive = false; }

    // Reads a cell: wrapped first when the grid wraps, else the outside value outside the grid
    // when it is active.
    const T& operator[](Point2D p) const { return Read(p.x, p.y); }
    const T& operator()(int x, int y) const { return Read(x, y); }
    const T& GetItem(Point2D p) const { return Read(p.x, p.y); }
    const T& GetItem(int x, int y) const { return Read(x, y); }

    void SetItem(Point2D p, T item) { Write(p.x, p.y) = std::move(item); }
    void SetItem(int x, int y, T item) { Write(x, y) = std::move(item); }

    // GetItem / SetItem of the point moved one step in the direction.
    const T& GetNeighbor(Point2D p, Grid2DDirection direction) const {
        return GetNeighbor(p.x, p.y, direction);
    }
    const T& GetNeighbor(int x, int y, Grid2DDirection direction) const {
        Point2D d = detail::DirectionOffset(direction);
        return Read(std::int64_t{x} + d.x, std::int64_t{y} + d.y);
    }
    void SetNeighbor(Point2D p, T item, Grid2DDirection direction) {
        SetNeighbor(p.x, p.y, std::move(item), direction);
    }
    void SetNeighbor(int x, int y, T item, Grid2DDirection direction) {
        Point2D d = detail::DirectionOffset(direction);
        Write(std::int64_t{x} + d.x, std::int64_t{y} + d.y) = std::move(item);
    }

    // The point one step away: wrapped when the grid wraps; otherwise that point if it lies in
    // the grid, else Point2D::Null.
    Point2D GetNeighborCoords(Point2D p, Grid2DDirection direction) const {
        return GetNeighborCoords(p.x, p.y, direction);
    }
    Point2D GetNeighborCoords(int x, int y, Grid2DDirection direction) const {
        Point2D d = detail::DirectionOffset(direction);
        return MovedPoint(std::int64_t{x} + d.x, std::int64_t{y} + d.y);
    }

    bool PointInRange(Point2D p) const { return InRange(p.x, p.y); }
    bool PointInRange(int x, int y) const { return InRange(x, y); }

    int ModWidth(int x) const { return detail::WrapCoordinate(x, width); }
    int ModHeight(int y) const { return detail::WrapCoordinate(y, height); }

    void Fill(const T& item) {
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) gridData.At(x, y) = item;
        }
    }

    // Exchanges two cells, wrapping the coordinates first when the grid wraps.
    void Swap(Point2D source, Point2D target) { Swap(source.x, source.y, target.x, target.y); }
    void Swap(int sourceX, int sourceY, int targetX, int targetY) {
        T& a = Write(sourceX, sourceY);
        T& b = Write(targetX, targetY);
        std::swap(a, b);
    }

    // Both walk the cells column by column (x outer) and stop at the first decisive cell.
    bool ExistsCell(const Predicate& predicate) const {
        RequirePredicate(predicate, "predicate");
        for (int x = 0; x < width; ++x) {
            for (int y = 0; y < height; ++y) {
                if (predicate(gridData.At(x, y))) return true;
            }
        }
        return false;
    }
    bool ForAllCells(const Predicate& predicate) const {
        RequirePredicate(predicate, "predicate");
        for (int x = 0; x < width; ++x) {
            for (int y = 0; y < height; ++y) {
                if (!predicate(gridData.At(x, y))) return false;
            }
        }
        return true;
    }

    // The points of the matching cells, row by row.
    std::vector<Point2D> FindAllCoordinates(const Predicate& cellPredicate) const {
        RequirePredicate(cellPredicate, "cellPredicate");
        std::vector<Point2D> result;
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                if (cellPredicate(gridData.At(x, y))) result.emplace_back(x, y);
            }
        }
        return result;
    }

    // Counts the matching items of GetNeighborList.
    int CountNeighbors(Point2D p, const Predicate& predicate,
                       Grid2DNeighborhood neighborhoodType = Grid2DNeighborhood::Manhattan) const {
        return CountNeighbors(p.x, p.y, predicate, neighborhoodType);
    }
    int CountNeighbors(int x, int y, const Predicate& predicate,
                       Grid2DNeighborhood neighborhoodType = Grid2DNeighborhood::Manhattan) const {
        RequirePredicate(predicate, "predicate");
        int count = 0;
        for (const T& item : GetNeighborList(x, y, neighborhoodType)) {
            if (predicate(item)) ++count;
        }
        return count;
    }

    std::vector<T> GetNeighborList(
        Point2D p, Grid2DNeighborhood neighborhoodType = Grid2DNeighborhood::Manhattan) const {
        return GetNeighborList(p.x, p.y, neighborhoodType);
    }
    std::vector<T> GetNeighborList(
        int x, int y, Grid2DNeighborhood neighborhoodType = Grid2DNeighborhood::Manhattan) const {
        return IsChessboard(neighborhoodType) ? GetChessboardNeighborList(x, y)
                                              : GetManhattanNeighborList(x, y);
    }

    std::vector<Point2D> GetNeighborCoordList(Point2D p) const {
        return GetManhattanNeighborCoordList(p.x, p.y);
    }
    std::vector<Point2D> GetNeighborCoordList(int x, int y) const {
        return GetManhattanNeighborCoordList(x, y);
    }
    std::vector<Point2D> GetNeighborCoordList(Point2D p, const Predicate& predicate) const {
        return GetManhattanNeighborCoordList(p.x, p.y, predicate);
    }
    std::vector<Point2D> GetNeighborCoordList(int x, int y, const Predicate& predicate) const {
        return GetManhattanNeighborCoordList(x, y, predicate);
    }
    std::vector<Point2D> GetNeighborCoordList(Point2D p,
                                              Grid2DNeighborhood neighborhoodType) const {
        return GetNeighborCoordList(p.x, p.y, neighborhoodType);
    }
    std::vector<Point2D> GetNeighborCoordList(int x, int y,
                                              Grid2DNeighborhood neighborhoodType) const {
        return IsChessboard(neighborhoodType) ? GetChessboardNeighborCoordList(x, y)
                                              : GetManhattanNeighborCoordList(x, y);
    }

    std::vector<Grid2DDirection> GetNeighborDirList(Point2D p) const {
        return GetManhattanNeighborDirList(p.x, p.y);
    }
    std::vector<Grid2DDirection> GetNeighborDirList(int x, int y) const {
        return GetManhattanNeighborDirList(x, y);
    }

    // Manhattan neighbours, always in the order North, West, East, South. A wrapping grid gives
    // all four, wrapped; otherwise only the points in the grid (the outside value plays no part).
    std::vector<Point2D> GetManhattanNeighborCoordList(Point2D p) const {
        return GetManhattanNeighborCoordList(p.x, p.y);
    }
    std::vector<Point2D> GetManhattanNeighborCoordList(int x, int y) const {
        std::vector<Point2D> result;
        for (Point2D d : kManhattanOffsets) {
            std::int64_t nx = std::int64_t{x} + d.x, ny = std::int64_t{y} + d.y;
            if (wrapping) {
                result.push_back(WrappedPoint(nx, ny));
            } else if (InRange(nx, ny)) {
                result.emplace_back(static_cast<int>(nx), static_cast<int>(ny));
            }
        }
        return result;
    }
    // As above, keeping only the points whose cell matches.
    std::vector<Point2D> GetManhattanNeighborCoordList(Point2D p,
                                                       const Predicate& predicate) const {
        return GetManhattanNeighborCoordList(p.x, p.y, predicate);
    }
    std::vector<Point2D> GetManhattanNeighborCoordList(int x, int y,
                                                       const Predicate& predicate) const {
        RequirePredicate(predicate, "predicate");
        std::vector<Point2D> result;
        for (Point2D d : kManhattanOffsets) {
            std::int64_t nx = std::int64_t{x} + d.x, ny = std::int64_t{y} + d.y;
            if (wrapping) {
                if (predicate(Read(nx, ny))) result.push_back(WrappedPoint(nx, ny));
            } else if (InRange(nx, ny) && predicate(gridData.At(nx, ny))) {
                result.emplace_back(static_cast<int>(nx), static_cast<int>(ny));
            }
        }
        return result;
    }
    // Four wrapped cells on a wrapping grid; four items with the outside value standing for the
    // neighbours outside the grid when it is active; otherwise the cells of the neighbours in
    // the grid.
    std::vector<T> GetManhattanNeighborList(Point2D p) const {
        return GetManhattanNeighborList(p.x, p.y);
    }
    std::vector<T> GetManhattanNeighborList(int x, int y) const {
        std::vector<T> result;
        for (Point2D d : kManhattanOffsets) {
            std::int64_t nx = std::int64_t{x} + d.x, ny = std::int64_t{y} + d.y;
            if (wrapping || outsideValueActive || InRange(nx, ny)) result.push_back(Read(nx, ny));
        }
        return result;
    }
    // All four directions with wrapping or an active outside value; otherwise those that stay
    // inside the grid.
    std::vector<Grid2DDirection> GetManhattanNeighborDirList(Point2D p) const {
        return GetManhattanNeighborDirList(p.x, p.y);
    }
    std::vector<Grid2DDirection> GetManhattanNeighborDirList(int x, int y) const {
        using D = Grid2DDirection;
        if (wrapping || outsideValueActive) return {D::North, D::West, D::East, D::South};
        std::vector<Grid2DDirection> result;
        if (y > 0) result.push_back(D::North);
        if (x > 0) result.push_back(D::West);
        if (x < width - 1) result.push_back(D::East);
        if (y < height - 1) result.push_back(D::South);
        return result;
    }

    // The eight surrounding cells, never the cell itself. A wrapping grid gives them in direction
    // order (NorthWest, North, NorthEast, West, East, SouthWest, South, SouthEast), wrapped;
    // otherwise column by column (NorthWest, West, SouthWest, North, South, NorthEast, East,
    // SouthEast), keeping the points in the grid.
    std::vector<Point2D> GetChessboardNeighborCoordList(Point2D p) const {
        return GetChessboardNeighborCoordList(p.x, p.y);
    }
    std::vector<Point2D> GetChessboardNeighborCoordList(int x, int y) const {
        std::vector<Point2D> result;
        if (wrapping) {
            for (Point2D d : kChessboardOffsets) {
                result.push_back(WrappedPoint(std::int64_t{x} + d.x, std::int64_t{y} + d.y));
            }
            return result;
        }
        ForEachColumnNeighbor(x, y, [&](std::int64_t i, std::int64_t j) {
            if (InRange(i, j)) result.emplace_back(static_cast<int>(i), static_cast<int>(j));
        });
        return result;
    }
    // The items in the same orders; without wrapping, a neighbour outside the grid adds the
    // outside value when it is active and nothing otherwise.
    std::vector<T> GetChessboardNeighborList(Point2D p) const {
        return GetChessboardNeighborList(p.x, p.y);
    }
    std::vector<T> GetChessboardNeighborList(int x, int y) const {
        std::vector<T> result;
        if (wrapping) {
            for (Point2D d : kChessboardOffsets) {
                result.push_back(Read(std::int64_t{x} + d.x, std::int64_t{y} + d.y));
            }
            return result;
        }
        ForEachColumnNeighbor(x, y, [&](std::int64_t i, std::int64_t j) {
            if (InRange(i, j)) {
                result.push_back(gridData.At(i, j));
            } else if (outsideValueActive) {
                result.push_back(outsideValue);
            }
        });
        return result;
    }

    // Every run of `length` consecutive equal cells: horizontal, then vertical, and for Chessboard
    // also direct-diagonal, then inverse-diagonal. Each start is tried on its own, so a longer run
    // gives several overlapping alignments. A later cell equals the earlier one by T's ==; for
    // item types that can be missing, two missing items are equal and a missing item equals no
    // present one. A length below 2 fails with an ArgumentOutOfRangeWithValueException for
    // "length".
    std::vector<Grid2DAlignment> FindAlignments(
        int length, Grid2DNeighborhood neighborhoodType = Grid2DNeighborhood::Manhattan) const {
        if (length < 2) {
            throw ArgumentOutOfRangeWithValueException("length", length,
                                                       "Length argument must be greater than one.");
        }
        bool chessboard = IsChessboard(neighborhoodType);
        std::vector<Grid2DAlignment> result = FindHorizontalAlignments(length);
        Append(result, FindVerticalAlignments(length));
        if (chessboard) {
            Append(result, FindDiagonalDirectAlignments(length));
            Append(result, FindDiagonalInverseAlignments(length));
        }
        return result;
    }
    // One line each. These do not test `length`: below 2 every start position is an alignment.
    std::vector<Grid2DAlignment> FindHorizontalAlignments(int length) const {
        std::vector<Grid2DAlignment> result;
        for (std::int64_t y = 0; y < height; ++y) {
            for (std::int64_t x = 0; x <= width - std::int64_t{length}; ++x) {
                AddIfAligned(result, Grid2DAlignmentType::Horizontal, length,
                             [&](std::int64_t k) { return Point2D(Int(x + k), Int(y)); });
            }
        }
        return result;
    }
    std::vector<Grid2DAlignment> FindVerticalAlignments(int length) const {
        std::vector<Grid2DAlignment> result;
        for (std::int64_t x = 0; x < width; ++x) {
            for (std::int64_t y = 0; y <= height - std::int64_t{length}; ++y) {
                AddIfAligned(result, Grid2DAlignmentType::Vertical, length,
                             [&](std::int64_t k) { return Point2D(Int(x), Int(y + k)); });
            }
        }
        return result;
    }
    std::vector<Grid2DAlignment> FindDiagonalDirectAlignments(int length) const {
        std::vector<Grid2DAlignment> result;
        for (std::int64_t y = 0; y <= height - std::int64_t{length}; ++y) {
            for (std::int64_t x = 0; x <= width - std::int64_t{length}; ++x) {
                AddIfAligned(result, Grid2DAlignmentType::DiagonalDirect, length,
                             [&](std::int64_t k) { return Point2D(Int(x + k), Int(y + k)); });
            }
        }
        return result;
    }
    // Points from the top-right end down to the bottom-left end.
    std::vector<Grid2DAlignment> FindDiagonalInverseAlignments(int length) const {
        std::vector<Grid2DAlignment> result;
        for (std::int64_t y = 0; y <= height - std::int64_t{length}; ++y) {
            for (std::int64_t x = 0; x <= width - std::int64_t{length}; ++x) {
                AddIfAligned(
                    result, Grid2DAlignmentType::DiagonalInverse, length,
                    [&](std::int64_t k) { return Point2D(Int(x + length - 1 - k), Int(y + k)); });
            }
        }
        return result;
    }

    // There is no grouping search: after its argument checks this always fails with an
    // engine::NotImplementedException. A minimumCount of 1 or less fails first, with an
    // ArgumentOutOfRangeWithValueException for "minimumCount"; then a missing predicate.
    std::vector<Grid2DGrouping> FindGroupings(const Predicate& predicate, int minimumCount) const {
        if (minimumCount <= 1) {
            throw ArgumentOutOfRangeWithValueException(
                "minimumCount", minimumCount, "Minimum count argument must be greater than one.");
        }
        RequirePredicate(predicate, "predicate");
        detail::ThrowNotImplemented();
    }

    // Snapshots of all cells, row by row (index x + y * width).
    std::vector<Grid2DItem> GridCells() const {
        std::vector<Grid2DItem> result;
        result.reserve(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) result.emplace_back(x, y, gridData.At(x, y));
        }
        return result;
    }

    // The cell values row by row: y outer from 0, x inner from 0.
    Iterator begin() const { return gridData.RowsBegin(); }
    Iterator end() const { return gridData.RowsEnd(); }

  protected:
    static constexpr Point2D kManhattanOffsets[] = {{0, -1}, {-1, 0}, {1, 0}, {0, 1}};
    static constexpr Point2D kChessboardOffsets[] = {{-1, -1}, {0, -1}, {1, -1}, {-1, 0},
                                                     {1, 0},   {-1, 1}, {0, 1},  {1, 1}};

    static int ValidSize(int size, const char* paramName) {
        if (size < 1) detail::ThrowArgumentOutOfRange(paramName);
        return size;
    }
    template <typename P>
    static void RequirePredicate(const P& predicate, const char* paramName) {
        if (!predicate) detail::ThrowArgumentNull(paramName);
    }
    static bool IsChessboard(Grid2DNeighborhood neighborhoodType) {
        if (neighborhoodType == Grid2DNeighborhood::Chessboard) return true;
        if (neighborhoodType != Grid2DNeighborhood::Manhattan) detail::ThrowArgument();
        return false;
    }
    static int Int(std::int64_t v) { return static_cast<int>(v); }

    // Coordinates are widened so that a step off the extreme integers cannot overflow.
    bool InRange(std::int64_t x, std::int64_t y) const { return gridData.Contains(x, y); }
    Point2D WrappedPoint(std::int64_t x, std::int64_t y) const {
        return {detail::WrapCoordinate(x, width), detail::WrapCoordinate(y, height)};
    }
    Point2D MovedPoint(std::int64_t x, std::int64_t y) const {
        if (wrapping) return WrappedPoint(x, y);
        return InRange(x, y) ? Point2D(Int(x), Int(y)) : Point2D::Null;
    }
    const T& Read(std::int64_t x, std::int64_t y) const {
        if (wrapping) {
            return gridData.At(detail::WrapCoordinate(x, width), detail::WrapCoordinate(y, height));
        }
        if (outsideValueActive && !InRange(x, y)) return outsideValue;
        return gridData.At(x, y);
    }
    T& Write(std::int64_t x, std::int64_t y) {
        if (wrapping) {
            return gridData.At(detail::WrapCoordinate(x, width), detail::WrapCoordinate(y, height));
        }
        return gridData.At(x, y);
    }

    template <typename F>
    static void ForEachColumnNeighbor(int x, int y, F visit) {
        for (std::int64_t i = std::int64_t{x} - 1; i <= std::int64_t{x} + 1; ++i) {
            for (std::int64_t j = std::int64_t{y} - 1; j <= std::int64_t{y} + 1; ++j) {
                if (i != x || j != y) visit(i, j);
            }
        }
    }

    // Adds the run of `length` points given by pointAt(k) when every cell equals the one before.
    template <typename F>
    void AddIfAligned(std::vector<Grid2DAlignment>& result, Grid2DAlignmentType type, int length,
                      F pointAt) const {
        std::vector<Point2D> points;
        for (std::int64_t k = 0; k < length; ++k) {
            Point2D p = pointAt(k);
            if (k > 0 && !(GetItem(p) == GetItem(points.back()))) return;
            points.push_back(p);
        }
        result.emplace_back(type, std::move(points));
    }
    static void Append(std::vector<Grid2DAlignment>& to, std::vector<Grid2DAlignment>&& from) {
        for (auto& a : from) to.push_back(std::move(a));
    }

    int width;
    int height;
    bool wrapping = false;
    detail::CellArray<T> gridData;
    T outsideValue{};
    bool outsideValueActive = false;
};

}  // namespace Extensions
