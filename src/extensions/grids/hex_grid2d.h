#pragma once
// A fixed-size grid of hexagonal cells of any item type T. Cells are stored and addressed by
// offset coordinates (a Point2D, as in a rectangular grid) and can also be addressed by axial
// coordinates (a HexPoint2D), in which the six neighbours lie at fixed steps. The grid projects a
// cell's centre into the plane and a position of the plane back to a cell, for four layouts.
//
// Wrapping and the outside value behave as in Grid2D: wrapping first, then the outside value for a
// read outside the grid when it is active, otherwise an engine::IndexOutOfRangeException outside
// the grid. A grid type other than the four layouts makes the conversions and projections fail
// with an engine::InvalidOperationException.
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <utility>
#include <vector>

#include "engine/math/vector.h"
#include "extensions/grids/axis_direction.h"
#include "extensions/grids/cell_array.h"
#include "extensions/grids/grid_errors.h"
#include "extensions/grids/hex_grid_type.h"
#include "extensions/grids/hex_point2d.h"
#include "extensions/grids/point2d.h"

namespace Extensions {

template <typename T>
class HexGrid2D {
  public:
    using Predicate = std::function<bool(const T&)>;
    using Iterator = typename detail::CellArray<T>::ColumnIterator;

    // A cell with both of its coordinates. No grid operation produces one.
    class HexGrid2DItem {
      public:
        HexGrid2DItem() = default;
        Point2D RectangularCoordinates() const { return rectangularCoordinates; }
        void SetRectangularCoordinates(Point2D value) { rectangularCoordinates = value; }
        HexPoint2D NormalizedCoordinates() const { return normalizedCoordinates; }
        void SetNormalizedCoordinates(HexPoint2D value) { normalizedCoordinates = value; }
        const T& Item() const { return item; }
        void SetItem(T value) { item = std::move(value); }

      private:
        Point2D rectangularCoordinates;
        HexPoint2D normalizedCoordinates;
        T item{};
    };

    // The square root of 3 and the area of a hexagon of edge 1, as floats.
    static constexpr float sqrt3 = 1.7320508f;
    static constexpr float areaFactor = 2.598076f;

    // A width below 1 fails with an engine::ArgumentOutOfRangeException for "width", else a
    // height below 1 with one for "height". A negative edge size is stored as 0.
    HexGrid2D(int width, int height) : HexGrid2D(width, height, 0.0f) {}
    HexGrid2D(int width, int height, float edgeSize)
        : HexGrid2D(width, height, edgeSize, HexGridType::FlatTopEvenOffset) {}
    HexGrid2D(int width, int height, float edgeSize, HexGridType hexGridType)
        : width(ValidSize(width, "width")),
          height(ValidSize(height, "height")),
          edgeSize(ClampedEdge(edgeSize)),
          gridType(hexGridType),
          gridData(this->width, this->height) {}

    int Width() const { return width; }
    int Height() const { return height; }
    // The plane area of all cells: edgeSize * (edgeSize * areaFactor) * (width * height).
    float Area() const {
        return edgeSize * (edgeSize * areaFactor) *
               static_cast<float>(static_cast<std::int64_t>(width) * height);
    }

    bool Wrapping() const { return wrapping; }
    void SetWrapping(bool value) { wrapping = value; }
    float EdgeSize() const { return edgeSize; }
    // Stores the larger of the value and 0 (a NaN as 0).
    void SetEdgeSize(float value) { edgeSize = ClampedEdge(value); }
    HexGridType GridType() const { return gridType; }
    void SetGridType(HexGridType value) { gridType = value; }
    engine::Vector2 ProjectionOffset() const { return offset; }
    void SetProjectionOffset(engine::Vector2 value) { offset = value; }
    AxisDirection XAxisDirection() const { return xAxisDirection; }
    void SetXAxisDirection(AxisDirection value) { xAxisDirection = value; }
    AxisDirection YAxisDirection() const { return yAxisDirection; }
    void SetYAxisDirection(AxisDirection value) { yAxisDirection = value; }

    bool UsingOutsideValue() const { return outsideValueActive; }
    void SetOutsideValue(T value) {
        outsideValue = std::move(value);
        outsideValueActive = true;
    }
    // Deactivates the outside value; the value stays stored.
    void ClearOutsideValue() { outsideValueActive = false; }

    // Reads a cell; an axial point is first converted to offset coordinates.
    const T& operator[](HexPoint2D p) const { return GetItem(p); }
    const T& operator[](Point2D p) const { return Read(p.x, p.y); }
    const T& operator()(int x, int y) const { return Read(x, y); }
    const T& GetItem(HexPoint2D p) const { return GetItem(NormalizedToRectangular(p)); }
    const T& GetItem(Point2D p) const { return Read(p.x, p.y); }
    const T& GetItem(int x, int y) const { return Read(x, y); }

    void SetItem(HexPoint2D p, T item) { SetItem(NormalizedToRectangular(p), std::move(item)); }
    void SetItem(Point2D p, T item) { Write(p.x, p.y) = std::move(item); }
    void SetItem(int x, int y, T item) { Write(x, y) = std::move(item); }

    bool PointInRange(int x, int y) const { return gridData.Contains(x, y); }
    bool PointInRange(Point2D p) const { return gridData.Contains(p.x, p.y); }
    bool PointInRange(HexPoint2D p) const { return PointInRange(NormalizedToRectangular(p)); }

    int ModWidth(int x) const { return detail::WrapCoordinate(x, width); }
    int ModHeight(int y) const { return detail::WrapCoordinate(y, height); }

    // The items of the six neighbours of the offset cell (x, y), always in the axial order
    // (q+1, r-1), (q+1, r), (q-1, r+1), (q, r+1), (q-1, r), (q, r-1): six wrapped cells on a
    // wrapping grid; six items with the outside value standing for the neighbours outside the
    // grid when it is active; otherwise the cells of the neighbours in the grid.
    std::vector<T> GetNeighbours(int x, int y) const {
        static constexpr HexPoint2D steps[] = {{1, -1}, {1, 0}, {-1, 1}, {0, 1}, {-1, 0}, {0, -1}};
        HexPoint2D centre = RectangularToNormalized(Point2D(x, y));
        std::vector<T> result;
        for (HexPoint2D step : steps) {
            HexPoint2D n(AddWrapping(centre.x, step.x), AddWrapping(centre.y, step.y));
            if (wrapping) {
                result.push_back(GetItem(n));
                continue;
            }
            Point2D cell = NormalizedToRectangular(n);
            if (PointInRange(cell)) {
                result.push_back(gridData.At(cell.x, cell.y));
            } else if (outsideValueActive) {
                result.push_back(outsideValue);
            }
        }
        return result;
    }
    // Counts the matching items of GetNeighbours. The predicate is not tested: an empty one fails
    // with std::bad_function_call as soon as there is an item to test.
    int CountNeighbours(int x, int y, const Predicate& predicate) const {
        int count = 0;
        for (const T& item : GetNeighbours(x, y)) {
            if (predicate(item)) ++count;
        }
        return count;
    }

    void Fill(const T& item) {
        for (int x = 0; x < width; ++x) {
            for (int y = 0; y < height; ++y) gridData.At(x, y) = item;
        }
    }

    // Exchanges two cells, wrapping the coordinates first when the grid wraps.
    void Swap(int sourceX, int sourceY, int targetX, int targetY) {
        T& a = Write(sourceX, sourceY);
        T& b = Write(targetX, targetY);
        std::swap(a, b);
    }

    // Offset to axial coordinates for the grid's layout.
    HexPoint2D RectangularToNormalized(Point2D p) const {
        std::int64_t x = p.x, y = p.y;
        switch (gridType) {
            case HexGridType::FlatTopOddOffset:
                return Hex(x, y - (x - (x & 1)) / 2);
            case HexGridType::FlatTopEvenOffset:
                return Hex(x, y - (x + (x & 1)) / 2);
            case HexGridType::VertexTopOddOffset:
                return Hex(x - (y - (y & 1)) / 2, y);
            case HexGridType::VertexTopEvenOffset:
                return Hex(x - (y + (y & 1)) / 2, y);
        }
        detail::ThrowInvalidOperation();
    }
    // Axial to offset coordinates for the grid's layout.
    Point2D NormalizedToRectangular(HexPoint2D p) const {
        std::int64_t q = p.x, r = p.y;
        switch (gridType) {
            case HexGridType::FlatTopOddOffset:
                return Rect(q, r + (q - (q & 1)) / 2);
            case HexGridType::FlatTopEvenOffset:
                return Rect(q, r + (q + (q & 1)) / 2);
            case HexGridType::VertexTopOddOffset:
                return Rect(q + (r - (r & 1)) / 2, r);
            case HexGridType::VertexTopEvenOffset:
                return Rect(q + (r + (r & 1)) / 2, r);
        }
        detail::ThrowInvalidOperation();
    }

    // The centre of the offset cell in the plane: mirrored on a Negative axis, then moved by the
    // projection offset.
    engine::Vector2 ProjectHexPointToRectangular(Point2D p) const {
        return ProjectHexPointToRectangular(p.x, p.y);
    }
    engine::Vector2 ProjectHexPointToRectangular(int x, int y) const {
        const float s = edgeSize;
        const float fx = static_cast<float>(x), fy = static_cast<float>(y);
        const float oddX = static_cast<float>(x & 1), oddY = static_cast<float>(y & 1);
        float px = 0, py = 0;
        switch (gridType) {
            case HexGridType::FlatTopOddOffset:
                px = fx * (s * 1.5f);
                py = (fy + oddX * 0.5f) * (s * sqrt3);
                break;
            case HexGridType::FlatTopEvenOffset:
                px = fx * (s * 1.5f);
                py = (fy - oddX * 0.5f) * (s * sqrt3);
                break;
            case HexGridType::VertexTopOddOffset:
                px = (fx + oddY * 0.5f) * (s * sqrt3);
                py = fy * (s * 1.5f);
                break;
            case HexGridType::VertexTopEvenOffset:
                px = (fx - oddY * 0.5f) * (s * sqrt3);
                py = fy * (s * 1.5f);
                break;
            default:
                detail::ThrowInvalidOperation();
        }
        if (xAxisDirection == AxisDirection::Negative) px = -px;
        if (yAxisDirection == AxisDirection::Negative) py = -py;
        return {px + offset.x, py + offset.y};
    }

    // The offset cell whose hexagon holds the position; the inverse of
    // ProjectHexPointToRectangular at every cell centre. An edge size of 0 has no cells to find
    // and fails with an engine::InvalidOperationException.
    Point2D ProjectRectangularToHexPoint(engine::Vector2 p) const {
        if (!IsKnownType(gridType)) detail::ThrowInvalidOperation();
        if (edgeSize == 0.0f) {
            detail::ThrowInvalidOperation("Edge size must be greater than zero.");
        }
        const float s = edgeSize;
        float px = p.x - offset.x, py = p.y - offset.y;
        if (xAxisDirection == AxisDirection::Negative) px = -px;
        if (yAxisDirection == AxisDirection::Negative) py = -py;
        int q = 0, r = 0;
        if (gridType == HexGridType::FlatTopOddOffset ||
            gridType == HexGridType::FlatTopEvenOffset) {
            q = Round(px * 0.6666667f / s);
            r = Round((py * 0.57735026f + px * -0.33333334f) / s);
        } else {
            q = Round((px * 0.57735026f + py * -0.33333334f) / s);
            r = Round(py * 0.6666667f / s);
        }
        return NormalizedToRectangular(HexPoint2D(q, r));
    }

    // The nearest integer, exact halves to the even neighbour. Values beyond the 32-bit range
    // saturate; NaN gives the smallest integer.
    static int Round(float f) {
        if (std::isnan(f)) return std::numeric_limits<int>::min();
        // Exact in double: a float's fraction always fits.
        double d = f, below = std::floor(d), fraction = d - below;
        double r = fraction > 0.5   ? below + 1
                   : fraction < 0.5 ? below
                                    : (std::fmod(below, 2.0) == 0.0 ? below : below + 1);
        if (r >= 2147483647.0) return std::numeric_limits<int>::max();
        if (r <= -2147483648.0) return std::numeric_limits<int>::min();
        return static_cast<int>(r);
    }

    // The cell values column by column: x outer from 0, y inner from 0.
    Iterator begin() const { return gridData.ColumnsBegin(); }
    Iterator end() const { return gridData.ColumnsEnd(); }

  private:
    static int ValidSize(int size, const char* paramName) {
        if (size < 1) detail::ThrowArgumentOutOfRange(paramName);
        return size;
    }
    static float ClampedEdge(float value) { return value > 0.0f ? value : 0.0f; }
    static bool IsKnownType(HexGridType type) {
        int value = static_cast<int>(type);
        return value >= 0 && value <= 3;
    }
    // Coordinates past the 32-bit limits wrap around instead of overflowing.
    static std::int32_t AddWrapping(std::int32_t a, std::int32_t b) {
        return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) +
                                         static_cast<std::uint32_t>(b));
    }
    static HexPoint2D Hex(std::int64_t x, std::int64_t y) {
        return {static_cast<std::int32_t>(x), static_cast<std::int32_t>(y)};
    }
    static Point2D Rect(std::int64_t x, std::int64_t y) {
        return {static_cast<std::int32_t>(x), static_cast<std::int32_t>(y)};
    }

    const T& Read(std::int64_t x, std::int64_t y) const {
        if (wrapping) {
            return gridData.At(detail::WrapCoordinate(x, width), detail::WrapCoordinate(y, height));
        }
        if (outsideValueActive && !gridData.Contains(x, y)) return outsideValue;
        return gridData.At(x, y);
    }
    T& Write(std::int64_t x, std::int64_t y) {
        if (wrapping) {
            return gridData.At(detail::WrapCoordinate(x, width), detail::WrapCoordinate(y, height));
        }
        return gridData.At(x, y);
    }

    int width;
    int height;
    bool wrapping = false;
    float edgeSize;
    HexGridType gridType;
    engine::Vector2 offset{0.0f, 0.0f};
    AxisDirection xAxisDirection = AxisDirection::Positive;
    AxisDirection yAxisDirection = AxisDirection::Positive;
    T outsideValue{};
    bool outsideValueActive = false;
    detail::CellArray<T> gridData;
};

}  // namespace Extensions
