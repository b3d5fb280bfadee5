/*
 * Tests the hexagonal grid template: cell access, wrapping, neighbours, projection to the plane
 * and rounding. Cells are stored by offset coordinates (Point2D), while neighbours are defined in
 * axial coordinates (HexPoint2D), and the layout type decides how one converts to the other. The
 * conversion tests therefore underlie the rest: axial access and neighbour lists give wrong cells
 * if they fail. Projection adds the edge size, axis directions and projection offset, which can be
 * set after construction and are varied here.
 */
#include "extensions/grids/hex_grid2d.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <functional>
#include <limits>
#include <vector>

#include "grid_test_support.h"

using namespace Extensions;
using P = Point2D;
using H = HexPoint2D;
using Type = HexGridType;

namespace {

// The round-trip tests loop over this list, so a new layout must be added here to be covered by
// them.
const Type kAllTypes[] = {Type::FlatTopOddOffset, Type::FlatTopEvenOffset, Type::VertexTopOddOffset,
                          Type::VertexTopEvenOffset};

// Cell (x, y) holds x + 10 * y.
HexGrid2D<int> NumberedHexGrid(Type type, int width = 3, int height = 3) {
    // The value encodes the offset position, not the axial one, so a test can tell which stored
    // cell an axial coordinate reached.
    HexGrid2D<int> grid(width, height, 1.0f, type);
    for (int x = 0; x < width; ++x) {
        for (int y = 0; y < height; ++y) grid.SetItem(x, y, x + 10 * y);
    }
    return grid;
}

}  // namespace

TEST(HexGrid2D, ConstructsWithDefaultsAndRefusesSizesBelowOne) {
    HexGrid2D<int> grid(2, 3);
    EXPECT_EQ(grid.Width(), 2);
    EXPECT_EQ(grid.Height(), 3);
    EXPECT_EQ(grid.EdgeSize(), 0.0f);
    EXPECT_EQ(grid.GridType(), Type::FlatTopEvenOffset);
    EXPECT_EQ(grid.ProjectionOffset(), engine::Vector2(0, 0));
    EXPECT_EQ(grid.XAxisDirection(), AxisDirection::Positive);
    EXPECT_EQ(grid.YAxisDirection(), AxisDirection::Positive);
    EXPECT_FALSE(grid.Wrapping());
    EXPECT_FALSE(grid.UsingOutsideValue());
    // The shorter constructors must agree on the default layout, whether or not an edge size is
    // given.
    EXPECT_EQ(HexGrid2D<int>(2, 3, 1.5f).GridType(), Type::FlatTopEvenOffset);
    EXPECT_EQ(HexGrid2D<int>(2, 3, 1.5f, Type::VertexTopOddOffset).GridType(),
              Type::VertexTopOddOffset);

    // As in the square grid, width is checked before height, so 0 by 0 reports "width".
    struct Case {
        int width, height;
        const char* param;
    } cases[] = {
        {0, 1, "width"}, {0, 0, "width"}, {-3, 2, "width"}, {1, 0, "height"}, {4, -1, "height"}};
    for (const auto& c : cases) {
        auto failure = grid_test::Catch([&] { HexGrid2D<int> bad(c.width, c.height); });
        ASSERT_TRUE(failure) << c.width << "x" << c.height;
        EXPECT_EQ(failure->kind, "ArgumentOutOfRangeException");
        EXPECT_EQ(failure->param, c.param);
    }
}

TEST(HexGrid2D, EdgeSizeIsNeverNegativeAndGivesTheArea) {
    HexGrid2D<int> grid(2, 3, -1.0f);
    EXPECT_EQ(grid.EdgeSize(), 0.0f);
    grid.SetEdgeSize(-2.0f);
    EXPECT_EQ(grid.EdgeSize(), 0.0f);
    // NaN makes every ordered comparison false, so a plain test for values below zero would let it
    // through. It must end up as 0 like the negative sizes.
    grid.SetEdgeSize(std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ(grid.EdgeSize(), 0.0f);
    EXPECT_EQ(grid.Area(), 0.0f);
    grid.SetEdgeSize(1.0f);
    // One hexagon with edge 1 covers 1.5 times the square root of 3, about 2.598. Six cells make
    // 15.588, and doubling the edge multiplies the area by four.
    EXPECT_NEAR(grid.Area(), 15.588f, 1e-3f);
    grid.SetEdgeSize(2.0f);
    EXPECT_FLOAT_EQ(grid.Area(), 2.0f * (2.0f * 2.598076f) * 6.0f);
}

TEST(HexGrid2D, ConvertsOffsetToAxialPerLayout) {
    // Flat-top layouts shift y by half of x, and vertex-top layouts shift x by half of y. The half
    // is rounded down for odd offset and up for even: (3, 2) gives y = 2 - 1 = 1 in the odd layout
    // and 2 - 2 = 0 in the even one. Negative input matters because integer division truncates
    // towards zero: offset (-1, 0) in the odd layout needs -1 / 2 rounded down to -1, giving y =
    // 1.
    struct Case {
        Type type;
        P offset;
        H axial;
    } cases[] = {
        {Type::FlatTopOddOffset, {1, 1}, {1, 1}},    {Type::FlatTopOddOffset, {3, 2}, {3, 1}},
        {Type::FlatTopOddOffset, {2, 2}, {2, 1}},    {Type::FlatTopOddOffset, {-1, 0}, {-1, 1}},
        {Type::FlatTopEvenOffset, {1, 1}, {1, 0}},   {Type::FlatTopEvenOffset, {3, 2}, {3, 0}},
        {Type::FlatTopEvenOffset, {-1, 0}, {-1, 0}}, {Type::FlatTopEvenOffset, {-3, 0}, {-3, 1}},
        {Type::VertexTopOddOffset, {2, 3}, {1, 3}},  {Type::VertexTopOddOffset, {0, -1}, {1, -1}},
        {Type::VertexTopEvenOffset, {2, 3}, {0, 3}}, {Type::VertexTopEvenOffset, {2, 2}, {1, 2}},
    };
    for (const auto& c : cases) {
        HexGrid2D<int> grid(3, 3, 1.0f, c.type);
        EXPECT_EQ(grid.RectangularToNormalized(c.offset), c.axial)
            << static_cast<int>(c.type) << " " << testing::PrintToString(c.offset);
        EXPECT_EQ(grid.NormalizedToRectangular(c.axial), c.offset)
            << static_cast<int>(c.type) << " " << testing::PrintToString(c.axial);
    }
}

TEST(HexGrid2D, ConversionsRoundTripOverAWholeGrid) {
    for (Type type : kAllTypes) {
        // A 1 by 1 grid is enough because the conversions neither check bounds nor wrap. The range
        // from -6 to 6 covers odd and even coordinates of both signs, where rounding of the half
        // could go wrong.
        HexGrid2D<int> grid(1, 1, 1.0f, type);
        for (int x = -6; x <= 6; ++x) {
            for (int y = -6; y <= 6; ++y) {
                EXPECT_EQ(grid.NormalizedToRectangular(grid.RectangularToNormalized(P(x, y))),
                          P(x, y))
                    << static_cast<int>(type) << " offset " << x << ", " << y;
                EXPECT_EQ(grid.RectangularToNormalized(grid.NormalizedToRectangular(H(x, y))),
                          H(x, y))
                    << static_cast<int>(type) << " axial " << x << ", " << y;
            }
        }
    }
}

TEST(HexGrid2D, UnknownLayoutIsAnInvalidOperation) {
    // The constructor accepts a layout value outside the four known ones, and the error appears
    // when a method needs the layout. The edge size is 1 because projecting a position with edge 0
    // fails with the same kind of exception and would hide the cause.
    HexGrid2D<int> grid(3, 3, 1.0f, static_cast<Type>(4));
    for (auto call : std::vector<std::function<void()>>{
             [&] { grid.RectangularToNormalized(P(1, 1)); },
             [&] { grid.NormalizedToRectangular(H(1, 1)); },
             [&] { grid.ProjectHexPointToRectangular(1, 1); },
             [&] {
                 grid.ProjectRectangularToHexPoint({1.0f, 1.0f});
             },
             [&] { grid.GetItem(H(0, 0)); }, [&] { grid.GetNeighbours(1, 1); }}) {
        auto failure = grid_test::Catch(call);
        ASSERT_TRUE(failure);
        EXPECT_EQ(failure->kind, "InvalidOperationException");
    }
    // The offset forms do not need the layout.
    EXPECT_EQ(grid.GetItem(P(1, 1)), 0);
}

TEST(HexGrid2D, ReadsAndWritesLikeTheSquareGrid) {
    HexGrid2D<int> grid = NumberedHexGrid(Type::FlatTopOddOffset);
    EXPECT_EQ(grid[H(1, 1)], 11);  // axial (1, 1) is offset (1, 1)
    EXPECT_EQ(grid[H(2, 0)], 12);  // axial (2, 0) is offset (2, 1)
    EXPECT_EQ(grid[P(2, 0)], 2);
    EXPECT_EQ(grid(0, 2), 20);
    grid.SetItem(H(2, 0), 99);
    EXPECT_EQ(grid.GetItem(2, 1), 99);
    grid.SetItem(P(0, 1), 98);
    EXPECT_EQ(grid.GetItem(P(0, 1)), 98);
    EXPECT_TRUE(grid.PointInRange(H(2, 1)));   // offset (2, 2)
    EXPECT_FALSE(grid.PointInRange(H(2, 2)));  // offset (2, 3)
    EXPECT_TRUE(grid.PointInRange(P(2, 2)));
    EXPECT_FALSE(grid.PointInRange(-1, 0));

    auto failure = grid_test::Catch([&] { grid.GetItem(3, 0); });
    ASSERT_TRUE(failure);
    EXPECT_EQ(failure->kind, "IndexOutOfRangeException");
    // The outside value serves reads by offset and by axial coordinates alike, but the write to
    // (3, 0) must still fail.
    grid.SetOutsideValue(-1);
    EXPECT_EQ(grid.GetItem(3, 0), -1);
    EXPECT_EQ(grid.GetItem(H(2, 2)), -1);
    EXPECT_TRUE(grid_test::Catch([&] { grid.SetItem(3, 0, 5); }));
    grid.SetWrapping(true);  // wrapping takes precedence
    EXPECT_EQ(grid.GetItem(3, 0), 0);
    EXPECT_EQ(grid.ModWidth(-1), 2);
    EXPECT_EQ(grid.ModHeight(-4), 2);
    grid.SetItem(-1, -1, 77);
    EXPECT_EQ(grid.GetItem(2, 2), 77);
    // Both settings have to be off before a read beyond the edge is an error again.
    grid.ClearOutsideValue();
    grid.SetWrapping(false);
    EXPECT_TRUE(grid_test::Catch([&] { grid.GetItem(3, 0); }));
}

TEST(HexGrid2D, SwapsExactlyTwoCells) {
    HexGrid2D<int> grid = NumberedHexGrid(Type::FlatTopEvenOffset);
    grid.Swap(0, 0, 1, 2);
    // All nine cells are compared, so a swap that disturbed a third cell would be noticed.
    for (int x = 0; x < 3; ++x) {
        for (int y = 0; y < 3; ++y) {
            int expected = x + 10 * y;
            if (x == 0 && y == 0) expected = 21;
            if (x == 1 && y == 2) expected = 0;
            EXPECT_EQ(grid.GetItem(x, y), expected) << x << ", " << y;
        }
    }
    // The second cell is out of range, and the first must keep the 21 it received from the earlier
    // swap.
    EXPECT_TRUE(grid_test::Catch([&] { grid.Swap(0, 0, 0, 3); }));
    EXPECT_EQ(grid.GetItem(0, 0), 21);
    grid.SetWrapping(true);
    grid.Swap(0, 3, -1, 0);  // (0, 0) and (2, 0)
    EXPECT_EQ(grid.GetItem(0, 0), 2);
    EXPECT_EQ(grid.GetItem(2, 0), 21);
}

TEST(HexGrid2D, NeighboursFollowTheAxialOrder) {
    // Neighbours come in a fixed order of axial steps: (1, -1), (1, 0), (-1, 1), (0, 1), (-1, 0),
    // (0, -1). In the odd flat-top layout, offset (1, 1) is axial (1, 1), so the first step
    // reaches axial (2, 0), which is offset (2, 1) with 12. Steps off the grid are dropped,
    // wrapped or replaced by the outside value, and wrapping wins over the outside value.
    struct Case {
        const char* name;
        Type type;
        bool wrap, outside;
        P at;
        std::vector<int> expected;
    } cases[] = {
        {"even corner", Type::FlatTopEvenOffset, false, false, {0, 0}, {1, 11, 10}},
        {"even corner outside",
         Type::FlatTopEvenOffset,
         false,
         true,
         {0, 0},
         {1, 11, -1, 10, -1, -1}},
        {"even corner wrapped",
         Type::FlatTopEvenOffset,
         true,
         false,
         {0, 0},
         {1, 11, 12, 10, 2, 20}},
        {"wrap before outside",
         Type::FlatTopEvenOffset,
         true,
         true,
         {0, 0},
         {1, 11, 12, 10, 2, 20}},
        {"odd centre", Type::FlatTopOddOffset, false, false, {1, 1}, {12, 22, 20, 21, 10, 1}},
        {"vertex odd centre",
         Type::VertexTopOddOffset,
         false,
         false,
         {1, 1},
         {2, 12, 21, 22, 10, 1}},
        {"vertex even corner",
         Type::VertexTopEvenOffset,
         false,
         true,
         {2, 2},
         {-1, -1, -1, -1, 21, 12}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        HexGrid2D<int> grid = NumberedHexGrid(c.type);
        grid.SetWrapping(c.wrap);
        if (c.outside) grid.SetOutsideValue(-1);
        EXPECT_EQ(grid.GetNeighbours(c.at.x, c.at.y), c.expected);
        // The count must cover outside values too: three for the even corner and four for the
        // vertex even corner.
        int negatives = 0;
        for (int v : c.expected) negatives += v < 0;
        EXPECT_EQ(grid.CountNeighbours(c.at.x, c.at.y, [](int v) { return v < 0; }), negatives);
    }
}

TEST(HexGrid2D, ProjectsCellCentresPerLayoutAndAxis) {
    // With edge 1, h is half the distance between the centres of touching hexagons and r3 is the
    // whole distance.
    const float h = 0.8660254f, r3 = 1.7320508f;
    // Flat-top columns lie 1.5 edges apart, and column 1 moves by h, up in the odd layout and down
    // in the even one. An axis direction flips the sign before the projection offset is added. In
    // the last case, cell (2, 1) sits at x = 2 * r3 - h = 1.5 * r3, which becomes 10 - 1.5 * r3,
    // while y is 1.5 - 2 = -0.5.
    struct Case {
        Type type;
        AxisDirection xAxis, yAxis;
        engine::Vector2 offset;
        P cell;
        engine::Vector2 expected;
    } cases[] = {
        {Type::FlatTopOddOffset,
         AxisDirection::Positive,
         AxisDirection::Positive,
         {},
         {1, 0},
         {1.5f, h}},
        {Type::FlatTopOddOffset,
         AxisDirection::Positive,
         AxisDirection::Positive,
         {},
         {0, 1},
         {0.0f, r3}},
        {Type::FlatTopOddOffset,
         AxisDirection::Positive,
         AxisDirection::Negative,
         {},
         {0, 1},
         {0.0f, -r3}},
        {Type::FlatTopEvenOffset,
         AxisDirection::Positive,
         AxisDirection::Positive,
         {},
         {1, 0},
         {1.5f, -h}},
        {Type::VertexTopOddOffset,
         AxisDirection::Positive,
         AxisDirection::Positive,
         {},
         {0, 1},
         {h, 1.5f}},
        {Type::VertexTopEvenOffset,
         AxisDirection::Positive,
         AxisDirection::Positive,
         {},
         {0, 1},
         {-h, 1.5f}},
        {Type::VertexTopEvenOffset,
         AxisDirection::Negative,
         AxisDirection::Positive,
         {10.0f, -2.0f},
         {2, 1},
         {10.0f - 1.5f * r3, -0.5f}},
    };
    for (const auto& c : cases) {
        HexGrid2D<int> grid(3, 3, 1.0f, c.type);
        grid.SetXAxisDirection(c.xAxis);
        grid.SetYAxisDirection(c.yAxis);
        grid.SetProjectionOffset(c.offset);
        engine::Vector2 p = grid.ProjectHexPointToRectangular(c.cell);
        EXPECT_NEAR(p.x, c.expected.x, 1e-5f) << static_cast<int>(c.type);
        EXPECT_NEAR(p.y, c.expected.y, 1e-5f) << static_cast<int>(c.type);
        EXPECT_EQ(grid.ProjectHexPointToRectangular(c.cell.x, c.cell.y), p);
    }
}

TEST(HexGrid2D, ProjectionRoundTripsForAllLayouts) {
    const AxisDirection axes[] = {AxisDirection::Positive, AxisDirection::Negative};
    const engine::Vector2 offsets[] = {{0.0f, 0.0f}, {-3.25f, 7.5f}};
    for (Type type : kAllTypes) {
        for (float edge : {1.0f, 0.37f, 12.5f}) {
            for (AxisDirection xAxis : axes) {
                for (AxisDirection yAxis : axes) {
                    for (engine::Vector2 offset : offsets) {
                        HexGrid2D<int> grid(7, 6, edge, type);
                        grid.SetXAxisDirection(xAxis);
                        grid.SetYAxisDirection(yAxis);
                        grid.SetProjectionOffset(offset);
                        // Starting at -2 takes in cells outside the 7 by 6 grid: the projection
                        // works for them as well and is not limited to stored cells.
                        for (int x = -2; x < 7; ++x) {
                            for (int y = -2; y < 6; ++y) {
                                engine::Vector2 centre = grid.ProjectHexPointToRectangular(x, y);
                                EXPECT_EQ(grid.ProjectRectangularToHexPoint(centre), P(x, y))
                                    << static_cast<int>(type) << " edge " << edge << " cell " << x
                                    << ", " << y;
                                // Well inside the hexagon, off its centre.
                                engine::Vector2 near = centre + engine::Vector2(0.2f, -0.2f) * edge;
                                EXPECT_EQ(grid.ProjectRectangularToHexPoint(near), P(x, y));
                            }
                        }
                    }
                }
            }
        }
    }
}

TEST(HexGrid2D, ProjectingAPositionNeedsAnEdge) {
    // The default edge size is 0, which places the centres of all cells on the same point.
    // Projecting a cell still has an answer, but a position no longer identifies a cell, so that
    // direction is refused.
    HexGrid2D<int> grid(3, 3);
    auto failure = grid_test::Catch([&] { grid.ProjectRectangularToHexPoint({1.0f, 1.0f}); });
    ASSERT_TRUE(failure);
    EXPECT_EQ(failure->kind, "InvalidOperationException");
    EXPECT_EQ(grid.ProjectHexPointToRectangular(2, 1), engine::Vector2(0, 0));
}

TEST(HexGrid2D, RoundsHalvesToEven) {
    // Exact halves go to the even neighbour, so 0.5 gives 0 and 1.5 gives 2. The value 0.49999997
    // is there because adding 0.5 to it in float precision rounds up to 1, which breaks the usual
    // shortcut of adding a half and taking the floor. Results beyond the int range are clamped and
    // NaN gives INT_MIN, since the plain C++ conversion is undefined for them.
    struct Case {
        float value;
        int expected;
    } cases[] = {
        {0.0f, 0},         {0.5f, 0},        {1.5f, 2},
        {2.5f, 2},         {-0.5f, 0},       {-1.5f, -2},
        {-2.5f, -2},       {1.4999999f, 1},  {0.49999997f, 0},
        {-0.49999997f, 0}, {-1.6f, -2},      {7.5000005f, 8},
        {3e9f, INT_MAX},   {-3e9f, INT_MIN}, {std::numeric_limits<float>::quiet_NaN(), INT_MIN},
    };
    for (const auto& c : cases) EXPECT_EQ(HexGrid2D<int>::Round(c.value), c.expected) << c.value;
}

TEST(HexGrid2D, VisitsCellsColumnByColumn) {
    HexGrid2D<int> grid = NumberedHexGrid(Type::FlatTopEvenOffset, 2, 3);
    // Iteration goes down each column in turn, unlike Grid2D, which goes row by row. Code moved
    // from one grid to the other cannot assume the same order.
    EXPECT_EQ(std::vector<int>(grid.begin(), grid.end()), (std::vector<int>{0, 10, 20, 1, 11, 21}));
    grid.Fill(4);
    EXPECT_EQ(std::vector<int>(grid.begin(), grid.end()), std::vector<int>(6, 4));

    // An item stands apart from any grid and keeps its offset and axial coordinates separately, so
    // setting one does not stand in for setting the other.
    HexGrid2D<int>::HexGrid2DItem item;
    EXPECT_EQ(item.Item(), 0);
    item.SetRectangularCoordinates(P(1, 2));
    item.SetNormalizedCoordinates(H(1, 1));
    item.SetItem(5);
    EXPECT_EQ(item.RectangularCoordinates(), P(1, 2));
    EXPECT_EQ(item.NormalizedCoordinates(), H(1, 1));
    EXPECT_EQ(item.Item(), 5);
}
