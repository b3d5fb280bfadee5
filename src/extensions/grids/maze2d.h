#pragma once
// A square grid of cells that also stores a border value of type TBorder on every edge between two
// cells and on the outer edges, and a path cursor that writes borders as it moves. It generates
// nothing itself: a caller carves a maze by filling every border with a wall value and moving the
// cursor with an open value.
//
// Borders of cell (x, y): North is verticalBorderData[x, y], West horizontalBorderData[x, y],
// East horizontalBorderData[x + 1, y], South verticalBorderData[x, y + 1]. On a wrapping maze the
// coordinates are wrapped first and x + 1, y + 1 wrapped again, so the east border of the last
// column is the west border of the first. Any other direction fails with an
// engine::ArgumentException; a border outside the arrays of a maze that does not wrap fails with
// an engine::IndexOutOfRangeException.
#include <algorithm>
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

#include "extensions/grids/cell_array.h"
#include "extensions/grids/grid2d.h"

namespace Extensions {

template <typename TCell, typename TBorder>
class Maze2D : public Grid2D<TCell> {
    using Base = Grid2D<TCell>;

  public:
    using BorderPredicate = std::function<bool(const TBorder&)>;

    // A snapshot of one cell and its four borders; it does not follow later changes of the maze.
    class Maze2DItem {
      public:
        Maze2DItem(Point2D coordinates, TCell item, TBorder north, TBorder west, TBorder east,
                   TBorder south)
            : north(std::move(north)),
              west(std::move(west)),
              east(std::move(east)),
              south(std::move(south)),
              coordinates(coordinates),
              item(std::move(item)) {}

        Point2D Coordinates() const { return coordinates; }
        void SetCoordinates(Point2D value) { coordinates = value; }
        const TCell& Item() const { return item; }
        void SetItem(TCell value) { item = std::move(value); }

        // Counts north, west, east and south, in that order.
        int CountBorders(const BorderPredicate& predicate) const {
            if (!predicate) detail::ThrowArgumentNull("predicate");
            int count = 0;
            for (const TBorder* b : {&north, &west, &east, &south}) {
                if (predicate(*b)) ++count;
            }
            return count;
        }
        const TBorder& GetBorder(Grid2DDirection direction) const {
            switch (direction) {
                case Grid2DDirection::North:
                    return north;
                case Grid2DDirection::West:
                    return west;
                case Grid2DDirection::East:
                    return east;
                case Grid2DDirection::South:
                    return south;
                default:
                    detail::ThrowArgument();
            }
        }

        TBorder north;
        TBorder west;
        TBorder east;
        TBorder south;

      private:
        Point2D coordinates;
        TCell item;
    };

    // Cells and borders hold their types' default values; the cursor starts at (0, 0).
    Maze2D(int width, int height)
        : Base(width, height),
          horizontalBorderData(std::int64_t{this->width} + 1, this->height),
          verticalBorderData(this->width, std::int64_t{this->height} + 1) {}

    const TBorder& GetBorder(Point2D p, Grid2DDirection direction) const {
        return GetBorder(p.x, p.y, direction);
    }
    const TBorder& GetBorder(int x, int y, Grid2DDirection direction) const {
        Location at = Locate(x, y, direction);
        return (at.horizontal ? horizontalBorderData : verticalBorderData).At(at.x, at.y);
    }
    void SetBorder(Point2D p, Grid2DDirection direction, TBorder border) {
        SetBorder(p.x, p.y, direction, std::move(border));
    }
    void SetBorder(int x, int y, Grid2DDirection direction, TBorder border) {
        Location at = Locate(x, y, direction);
        (at.horizontal ? horizontalBorderData : verticalBorderData).At(at.x, at.y) =
            std::move(border);
    }
    // North, West, East and South in this order.
    void SetAllBorders(Point2D p, const TBorder& border) { SetAllBorders(p.x, p.y, border); }
    void SetAllBorders(int x, int y, const TBorder& border) {
        for (Grid2DDirection d : kDirections) SetBorder(x, y, d, border);
    }

    // Writes the border shared by two cells that are direct neighbours in the arrays; anything
    // else, a cell with itself or cells that meet only through the wrap-around, writes nothing.
    void SetBorderBetweenCells(Point2D p1, Point2D p2, const TBorder& border) {
        SetBorderBetweenCells(p1.x, p1.y, p2.x, p2.y, border);
    }
    void SetBorderBetweenCells(int x1, int y1, int x2, int y2, const TBorder& border) {
        // Widened: the cursor may stand at Point2D::Null.
        std::int64_t dx = std::int64_t{x2} - x1, dy = std::int64_t{y2} - y1;
        if (dx == 1 && dy == 0) {
            SetBorder(x1, y1, Grid2DDirection::East, border);
        } else if (dx == -1 && dy == 0) {
            SetBorder(x1, y1, Grid2DDirection::West, border);
        } else if (dx == 0 && dy == 1) {
            SetBorder(x1, y1, Grid2DDirection::South, border);
        } else if (dx == 0 && dy == -1) {
            SetBorder(x1, y1, Grid2DDirection::North, border);
        }
    }

    Point2D PathCursorPosition() const { return pathCursorPosition; }
    // Places the cursor anywhere, without any test.
    void SetPathCursor(Point2D p) { pathCursorPosition = p; }
    void SetPathCursor(int x, int y) { pathCursorPosition = Point2D(x, y); }

    // Moves the cursor one cell, writing borderValue into the border it crosses. A direction
    // that is not in GetNeighborDirList at the cursor (diagonals never are) does nothing. The
    // target is GetNeighborCoords: wrapped on a wrapping maze, Point2D::Null off the edge of
    // one that does not wrap (possible with an active outside value), where nothing is written.
    void MovePathCursor(Grid2DDirection direction, const TBorder& borderValue) {
        std::vector<Grid2DDirection> allowed = this->GetNeighborDirList(pathCursorPosition);
        if (std::find(allowed.begin(), allowed.end(), direction) == allowed.end()) return;
        Point2D target = this->GetNeighborCoords(pathCursorPosition, direction);
        SetBorderBetweenCells(pathCursorPosition, target, borderValue);
        pathCursorPosition = target;
    }

    // Counts the cell's borders North, West, East and South that match.
    int CountBorders(Point2D p, const BorderPredicate& predicate) const {
        return CountBorders(p.x, p.y, predicate);
    }
    int CountBorders(int x, int y, const BorderPredicate& predicate) const {
        if (!predicate) detail::ThrowArgumentNull("predicate");
        int count = 0;
        for (Grid2DDirection d : kDirections) {
            if (predicate(GetBorder(x, y, d))) ++count;
        }
        return count;
    }

    using Base::Fill;
    // Writes `cell` into every cell and `border` into every border entry.
    void Fill(const TCell& cell, const TBorder& border) { FillAll(&cell, border); }
    void FillBorders(const TBorder& wall) { FillAll(nullptr, wall); }

    // Snapshots of all cells with their borders, row by row (index x + y * width).
    std::vector<Maze2DItem> MazeCells() const {
        std::vector<Maze2DItem> result;
        result.reserve(static_cast<std::size_t>(this->width) *
                       static_cast<std::size_t>(this->height));
        for (int y = 0; y < this->height; ++y) {
            for (int x = 0; x < this->width; ++x) {
                result.emplace_back(
                    Point2D(x, y), this->gridData.At(x, y), GetBorder(x, y, Grid2DDirection::North),
                    GetBorder(x, y, Grid2DDirection::West), GetBorder(x, y, Grid2DDirection::East),
                    GetBorder(x, y, Grid2DDirection::South));
            }
        }
        return result;
    }

  protected:
    static constexpr Grid2DDirection kDirections[] = {Grid2DDirection::North, Grid2DDirection::West,
                                                      Grid2DDirection::East,
                                                      Grid2DDirection::South};

    struct Location {
        bool horizontal;
        std::int64_t x;
        std::int64_t y;
    };

    Location Locate(std::int64_t x, std::int64_t y, Grid2DDirection direction) const {
        bool wrap = this->wrapping;
        auto wrapX = [&](std::int64_t v) {
            return wrap ? std::int64_t{detail::WrapCoordinate(v, this->width)} : v;
        };
        auto wrapY = [&](std::int64_t v) {
            return wrap ? std::int64_t{detail::WrapCoordinate(v, this->height)} : v;
        };
        x = wrapX(x);
        y = wrapY(y);
        switch (direction) {
            case Grid2DDirection::North:
                return {false, x, y};
            case Grid2DDirection::West:
                return {true, x, y};
            case Grid2DDirection::East:
                return {true, wrapX(x + 1), y};
            case Grid2DDirection::South:
                return {false, x, wrapY(y + 1)};
            default:
                detail::ThrowArgument();
        }
    }

    // Row by row over the cells (the cell when given, then both borders with the same index),
    // then the last column of horizontalBorderData and the last row of verticalBorderData.
    void FillAll(const TCell* cell, const TBorder& border) {
        for (int y = 0; y < this->height; ++y) {
            for (int x = 0; x < this->width; ++x) {
                if (cell) this->gridData.At(x, y) = *cell;
                horizontalBorderData.At(x, y) = border;
                verticalBorderData.At(x, y) = border;
            }
        }
        for (int y = 0; y < this->height; ++y) horizontalBorderData.At(this->width, y) = border;
        for (int x = 0; x < this->width; ++x) verticalBorderData.At(x, this->height) = border;
    }

    detail::CellArray<TBorder> horizontalBorderData;  // (width + 1) by height
    detail::CellArray<TBorder> verticalBorderData;    // width by (height + 1)
    Point2D pathCursorPosition = Point2D::Zero;
};

}  // namespace Extensions
