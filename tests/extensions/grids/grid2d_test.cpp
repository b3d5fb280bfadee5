/*
 * Tests the square grid template and the alignment and grouping types that go with it, largely
 * through tables of cases. A typical test fills a small grid with numbers that encode their own
 * position, applies wrapping or an outside value, calls the grid and compares the answer with
 * literals. Those two settings are the state that decides what happens beyond the edge, so each
 * table row gets a fresh grid. Expected errors pass through grid_test::Catch, except where a test
 * also needs the rejected value. Lists are compared element by element, which makes the visiting
 * order part of the contract.
 */
#include "extensions/grids/grid2d.h"

#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "grid_test_support.h"

using namespace Extensions;
using D = Grid2DDirection;
using N = Grid2DNeighborhood;
using P = Point2D;

namespace {

// A 3 by 3 grid whose cell (x, y) holds x + 10 * y, so every neighbour is recognisable.
Grid2D<int> NumberedGrid(int width = 3, int height = 3) {
    // Units give the column and tens the row, so a wrong result names the cell it came from: 21
    // can only be (1, 2). The numbering stays unique up to a width of 10; at 11, cells (10, 0) and
    // (0, 1) would both hold 10.
    Grid2D<int> grid(width, height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) grid.SetItem(x, y, x + 10 * y);
    }
    return grid;
}

// Wrapping and the outside value are separate settings, so the four combinations are named here.
// The last one shows which setting wins when both could answer a read.
enum class Mode { Plain, Wrap, Outside, WrapAndOutside };

// The outside value -1 cannot be confused with a cell, because NumberedGrid stores nothing below
// 0. The neighbour list test relies on this when it counts negative items. Mode::Plain leaves the
// grid as constructed.
void Apply(Grid2D<int>& grid, Mode mode) {
    if (mode == Mode::Wrap || mode == Mode::WrapAndOutside) grid.SetWrapping(true);
    if (mode == Mode::Outside || mode == Mode::WrapAndOutside) grid.SetOutsideValue(-1);
}

// A grid of characters from rows of text, row y = rows[y].
Grid2D<char> CharGrid(const std::vector<std::string>& rows) {
    // The first row fixes the width, so there must be at least one row and no later row may be
    // shorter than the first. Extra characters in a longer row are ignored without an error.
    Grid2D<char> grid(static_cast<int>(rows[0].size()), static_cast<int>(rows.size()));
    for (int y = 0; y < grid.Height(); ++y) {
        for (int x = 0; x < grid.Width(); ++x) grid.SetItem(x, y, rows[y][x]);
    }
    return grid;
}

}  // namespace

TEST(Grid2D, StartsEmptyAndRefusesSizesBelowOne) {
    Grid2D<int> grid(4, 3);
    EXPECT_EQ(grid.Width(), 4);
    EXPECT_EQ(grid.Height(), 3);
    EXPECT_EQ(grid.Area(), 12);
    EXPECT_FALSE(grid.Wrapping());
    EXPECT_FALSE(grid.UsingOutsideValue());
    // Nothing has been written yet, so this pins the starting content of an int grid: zero in all
    // twelve cells.
    EXPECT_TRUE(grid.ForAllCells([](int v) { return v == 0; }));

    // The 0 by 0 case breaks both limits yet expects "width", which fixes the order of the checks:
    // width first, then height.
    struct Case {
        int width, height;
        const char* param;
    } cases[] = {
        {0, 3, "width"}, {-1, 3, "width"}, {0, 0, "width"}, {3, 0, "height"}, {3, -7, "height"}};
    for (const auto& c : cases) {
        // The grid is built inside the lambda so that an exception from its constructor reaches
        // Catch. An exception that is not an engine::Exception would go straight through Catch and
        // fail the test.
        auto failure = grid_test::Catch([&] { Grid2D<int> bad(c.width, c.height); });
        ASSERT_TRUE(failure) << c.width << "x" << c.height;
        EXPECT_EQ(failure->kind, "ArgumentOutOfRangeException");
        EXPECT_EQ(failure->param, c.param);
    }
}

TEST(Grid2D, WrapsCoordinatesModuloTheSize) {
    // Width and height differ so that using the wrong one shows: -1 must become 2 for the width
    // and 3 for the height.
    Grid2D<int> grid(3, 4);
    // The results must lie between 0 and size - 1 even for negative input, where the C++ %
    // operator gives a remainder of zero or below. For -4, width 3 gives -4 + 6 = 2 and height 4
    // gives 0. The two int limits check that the arithmetic does not overflow: 2^31 leaves 2 when
    // divided by 3, so INT_MIN gives 3 - 2 = 1.
    struct Case {
        int value, modWidth, modHeight;
    } cases[] = {{0, 0, 0},  {2, 2, 2},  {3, 0, 3}, {4, 1, 0},       {-1, 2, 3},
                 {-3, 0, 1}, {-4, 2, 0}, {7, 1, 3}, {INT_MIN, 1, 0}, {INT_MAX, 1, 3}};
    for (const auto& c : cases) {
        EXPECT_EQ(grid.ModWidth(c.value), c.modWidth) << c.value;
        EXPECT_EQ(grid.ModHeight(c.value), c.modHeight) << c.value;
    }
}

TEST(Grid2D, ReadsThroughWrappingThenOutsideValue) {
    // Three outcomes compete for a coordinate beyond the edge: the wrapped cell, the outside value
    // or an error. With wrapping, (-4, -1) becomes (2, 2) and reads 22. A cell inside the grid
    // keeps its own value even when an outside value is set, as the (2, 2) case shows.
    struct Case {
        Mode mode;
        int x, y;
        std::optional<int> expected;  // none: an index error
    } cases[] = {
        {Mode::Plain, 1, 2, 21},
        {Mode::Plain, -1, 0, std::nullopt},
        {Mode::Plain, 3, 0, std::nullopt},
        {Mode::Plain, 0, 3, std::nullopt},
        {Mode::Wrap, 3, 3, 0},
        {Mode::Wrap, -1, 0, 2},
        {Mode::Wrap, -4, -1, 22},
        {Mode::Outside, -1, 0, -1},
        {Mode::Outside, 0, 3, -1},
        {Mode::Outside, 2, 2, 22},
        {Mode::WrapAndOutside, -1, 0, 2},  // wrapping takes precedence
    };
    for (const auto& c : cases) {
        Grid2D<int> grid = NumberedGrid();
        Apply(grid, c.mode);
        SCOPED_TRACE(testing::Message()
                     << "mode " << static_cast<int>(c.mode) << " at " << c.x << ", " << c.y);
        // The four ways of reading must agree where a value is expected. For errors, only the form
        // with two ints is tried.
        if (c.expected) {
            EXPECT_EQ(grid.GetItem(c.x, c.y), *c.expected);
            EXPECT_EQ(grid.GetItem(P(c.x, c.y)), *c.expected);
            EXPECT_EQ(grid(c.x, c.y), *c.expected);
            EXPECT_EQ(grid[P(c.x, c.y)], *c.expected);
        } else {
            auto failure = grid_test::Catch([&] { grid.GetItem(c.x, c.y); });
            ASSERT_TRUE(failure);
            EXPECT_EQ(failure->kind, "IndexOutOfRangeException");
        }
    }
}

TEST(Grid2D, OutsideValueCanBeClearedAndSwitchedAtAnyTime) {
    Grid2D<int> grid = NumberedGrid();
    grid.SetOutsideValue(-5);
    EXPECT_TRUE(grid.UsingOutsideValue());
    // Neither setting is fixed at construction, so the same read of (5, 5) goes through every
    // outcome in turn: the outside value, an error, the wrapped cell (2, 2) with 22 because 5 mod
    // 3 is 2, and an error again.
    EXPECT_EQ(grid.GetItem(5, 5), -5);
    grid.ClearOutsideValue();
    EXPECT_FALSE(grid.UsingOutsideValue());
    EXPECT_TRUE(grid_test::Catch([&] { grid.GetItem(5, 5); }));
    grid.SetWrapping(true);
    EXPECT_EQ(grid.GetItem(5, 5), 22);
    grid.SetWrapping(false);
    EXPECT_TRUE(grid_test::Catch([&] { grid.GetItem(5, 5); }));
}

TEST(Grid2D, WritesWrapOrFailOutsideTheGrid) {
    Grid2D<int> grid = NumberedGrid();
    // An outside value answers reads but gives writes nowhere to go. It is set here to show that
    // writing beyond the edge still fails, with one point tried past each of the four sides.
    grid.SetOutsideValue(-1);
    for (P p : {P(-1, 0), P(3, 1), P(0, -1), P(1, 3)}) {
        auto failure = grid_test::Catch([&] { grid.SetItem(p, 99); });
        ASSERT_TRUE(failure) << testing::PrintToString(p);
        EXPECT_EQ(failure->kind, "IndexOutOfRangeException");
    }
    // NumberedGrid never holds 99 itself, so finding none proves that the refused writes did not
    // land in some other cell.
    EXPECT_EQ(grid.FindAllCoordinates([](int v) { return v == 99; }).size(), 0u);

    grid.SetWrapping(true);
    // With wrapping on, the same kind of write succeeds: (-1, 0) lands on (2, 0), and (4, 5) lands
    // on (1, 2).
    grid.SetItem(-1, 0, 99);
    grid.SetItem(P(4, 5), 98);
    EXPECT_EQ(grid.GetItem(2, 0), 99);
    EXPECT_EQ(grid.GetItem(1, 2), 98);
}

TEST(Grid2D, SwapsTwoCellsAndLeavesBothOnFailure) {
    Grid2D<int> grid = NumberedGrid();
    grid.Swap(P(0, 0), P(2, 1));
    EXPECT_EQ(grid.GetItem(0, 0), 12);
    EXPECT_EQ(grid.GetItem(2, 1), 0);

    // The first cell is valid and the second is one column too far. Cell (1, 1) must still hold 11
    // afterwards, so a swap may not write its first cell before the second is known to be
    // reachable.
    auto failure = grid_test::Catch([&] { grid.Swap(1, 1, 3, 1); });
    ASSERT_TRUE(failure);
    EXPECT_EQ(failure->kind, "IndexOutOfRangeException");
    EXPECT_EQ(grid.GetItem(1, 1), 11);

    grid.SetWrapping(true);
    grid.Swap(-1, -1, 3, 4);  // (2, 2) and (0, 1)
    EXPECT_EQ(grid.GetItem(2, 2), 10);
    EXPECT_EQ(grid.GetItem(0, 1), 22);
}

TEST(Grid2D, NeighborCoordsStepWrapOrGiveNull) {
    // North lowers y and west lowers x. Without wrapping, a step off the grid gives P::Null
    // instead of an exception, and a step from P::Null gives P::Null again. With wrapping, the
    // step is taken first and then reduced: from (-4, 5), NorthEast reaches (-3, 4), which becomes
    // (0, 1).
    struct Case {
        bool wrap;
        P from;
        D direction;
        P expected;
    } cases[] = {
        {false, {0, 0}, D::West, P::Null},       {false, {0, 0}, D::North, P::Null},
        {false, {0, 0}, D::East, {1, 0}},        {false, {1, 1}, D::NorthWest, {0, 0}},
        {false, {2, 2}, D::SouthEast, P::Null},  {false, {2, 1}, D::South, {2, 2}},
        {false, {INT_MAX, 0}, D::East, P::Null}, {false, P::Null, D::NorthWest, P::Null},
        {true, {0, 0}, D::North, {0, 2}},        {true, {0, 0}, D::NorthWest, {2, 2}},
        {true, {2, 2}, D::SouthEast, {0, 0}},    {true, {1, 1}, D::SouthWest, {0, 2}},
        {true, {INT_MAX, 0}, D::East, {2, 0}},  // (2^31) mod 3, with no overflow
        {true, {-4, 5}, D::NorthEast, {0, 1}},
    };
    for (const auto& c : cases) {
        Grid2D<int> grid(3, 3);
        grid.SetWrapping(c.wrap);
        EXPECT_EQ(grid.GetNeighborCoords(c.from, c.direction), c.expected)
            << c.wrap << " " << testing::PrintToString(c.from) << " "
            << static_cast<int>(c.direction);
        EXPECT_EQ(grid.GetNeighborCoords(c.from.x, c.from.y, c.direction), c.expected);
    }
}

TEST(Grid2D, NeighborReadsAndWritesFollowTheOffsets) {
    Grid2D<int> grid = NumberedGrid();
    // The neighbours of the centre can be read off the numbering: NorthEast is (2, 0) with 2, and
    // SouthWest is (0, 2) with 20.
    EXPECT_EQ(grid.GetNeighbor(P(1, 1), D::NorthEast), 2);
    EXPECT_EQ(grid.GetNeighbor(1, 1, D::SouthWest), 20);
    grid.SetNeighbor(P(1, 1), 77, D::West);
    EXPECT_EQ(grid.GetItem(0, 1), 77);
    // Unlike GetNeighborCoords, which answers with P::Null, reading or writing a neighbour beyond
    // the edge throws.
    EXPECT_TRUE(grid_test::Catch([&] { grid.GetNeighbor(0, 0, D::North); }));
    EXPECT_TRUE(grid_test::Catch([&] { grid.SetNeighbor(2, 2, 5, D::East); }));

    grid.SetWrapping(true);
    grid.SetNeighbor(0, 0, 66, D::NorthWest);
    EXPECT_EQ(grid.GetItem(2, 2), 66);
    EXPECT_EQ(grid.GetNeighbor(P(2, 0), D::East), 0);

    // The values -1 and 8 match no direction. Since wrapping is on and (1, 1) is the centre, the
    // position cannot be at fault, so the ArgumentException must come from the direction itself.
    for (int bad : {-1, 8}) {
        D d = static_cast<D>(bad);
        for (auto call : std::vector<std::function<void()>>{
                 [&] { grid.GetNeighbor(1, 1, d); }, [&] { grid.SetNeighbor(P(1, 1), 0, d); },
                 [&] { grid.GetNeighborCoords(P(1, 1), d); }}) {
            auto failure = grid_test::Catch(call);
            ASSERT_TRUE(failure) << bad;
            EXPECT_EQ(failure->kind, "ArgumentException");
        }
    }
}

TEST(Grid2D, NeighborListsFollowTheirOrdersAndRules) {
    // Manhattan lists run north, west, east, south. Chessboard lists run column by column without
    // wrapping, but row by row with it, starting from the upper left neighbour; callers that
    // depend on positions in the list must allow for this. An outside value fills the gaps in the
    // item list only, so items can outnumber coordinates: the chessboard corner at (0, 0) has 3
    // coordinates but 8 items, 5 of them -1.
    struct Case {
        const char* name;
        Mode mode;
        N neighborhood;
        P at;
        std::vector<P> coords;
        std::vector<int> items;
    } cases[] = {
        {"plain corner", Mode::Plain, N::Manhattan, {0, 0}, {{1, 0}, {0, 1}}, {1, 10}},
        {"plain far corner", Mode::Plain, N::Manhattan, {2, 2}, {{2, 1}, {1, 2}}, {12, 21}},
        {"plain centre",
         Mode::Plain,
         N::Manhattan,
         {1, 1},
         {{1, 0}, {0, 1}, {2, 1}, {1, 2}},
         {1, 10, 12, 21}},
        {"plain chess centre",
         Mode::Plain,
         N::Chessboard,
         {1, 1},
         {{0, 0}, {0, 1}, {0, 2}, {1, 0}, {1, 2}, {2, 0}, {2, 1}, {2, 2}},
         {0, 10, 20, 1, 21, 2, 12, 22}},
        {"plain chess corner",
         Mode::Plain,
         N::Chessboard,
         {0, 0},
         {{0, 1}, {1, 0}, {1, 1}},
         {10, 1, 11}},
        {"wrap corner",
         Mode::Wrap,
         N::Manhattan,
         {0, 0},
         {{0, 2}, {2, 0}, {1, 0}, {0, 1}},
         {20, 2, 1, 10}},
        {"wrap chess corner",
         Mode::Wrap,
         N::Chessboard,
         {0, 0},
         {{2, 2}, {0, 2}, {1, 2}, {2, 0}, {1, 0}, {2, 1}, {0, 1}, {1, 1}},
         {22, 20, 21, 2, 1, 12, 10, 11}},
        {"outside corner", Mode::Outside, N::Manhattan, {0, 0}, {{1, 0}, {0, 1}}, {-1, -1, 1, 10}},
        {"outside chess corner",
         Mode::Outside,
         N::Chessboard,
         {0, 0},
         {{0, 1}, {1, 0}, {1, 1}},
         {-1, -1, -1, -1, 10, -1, 1, 11}},
        {"outside far corner",
         Mode::Outside,
         N::Manhattan,
         {2, 2},
         {{2, 1}, {1, 2}},
         {12, 21, -1, -1}},
        {"wrap before outside",
         Mode::WrapAndOutside,
         N::Manhattan,
         {0, 0},
         {{0, 2}, {2, 0}, {1, 0}, {0, 1}},
         {20, 2, 1, 10}},
        {"wrap before outside chess",
         Mode::WrapAndOutside,
         N::Chessboard,
         {2, 2},
         {{1, 1}, {2, 1}, {0, 1}, {1, 2}, {0, 2}, {1, 0}, {2, 0}, {0, 0}},
         {11, 12, 10, 21, 20, 1, 2, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Grid2D<int> grid = NumberedGrid();
        Apply(grid, c.mode);
        EXPECT_EQ(grid.GetNeighborCoordList(c.at, c.neighborhood), c.coords);
        EXPECT_EQ(grid.GetNeighborCoordList(c.at.x, c.at.y, c.neighborhood), c.coords);
        EXPECT_EQ(grid.GetNeighborList(c.at, c.neighborhood), c.items);
        EXPECT_EQ(grid.GetNeighborList(c.at.x, c.at.y, c.neighborhood), c.items);
        // Leaving out the neighbourhood means Manhattan, so the short overloads and the named
        // Manhattan methods must return the same lists as the explicit call. The chessboard branch
        // has no such default to check.
        if (c.neighborhood == N::Manhattan) {
            EXPECT_EQ(grid.GetNeighborCoordList(c.at), c.coords);
            EXPECT_EQ(grid.GetManhattanNeighborCoordList(c.at.x, c.at.y), c.coords);
            EXPECT_EQ(grid.GetNeighborList(c.at.x, c.at.y), c.items);
            EXPECT_EQ(grid.GetManhattanNeighborList(c.at), c.items);
        } else {
            EXPECT_EQ(grid.GetChessboardNeighborCoordList(c.at), c.coords);
            EXPECT_EQ(grid.GetChessboardNeighborList(c.at.x, c.at.y), c.items);
        }
        // Counting must run over the same items that GetNeighborList returns, outside values
        // included. For the outside chessboard corner that makes 5 negatives, although the grid
        // itself holds none.
        int negatives = 0;
        for (int v : c.items) negatives += v < 0;
        EXPECT_EQ(grid.CountNeighbors(
                      c.at, [](int v) { return v < 0; }, c.neighborhood),
                  negatives);
        // A predicate that accepts everything turns the count into the length of the item list,
        // such as 3 for the plain chessboard corner and 8 for the wrapped one.
        EXPECT_EQ(grid.CountNeighbors(
                      c.at.x, c.at.y, [](int) { return true; }, c.neighborhood),
                  static_cast<int>(c.items.size()));
    }
}

TEST(Grid2D, NeighborDirectionsStayInsideUnlessWrappedOrOutside) {
    // The order matches the Manhattan item lists, so a direction and an item at the same index
    // belong together. With an outside value, all four directions are listed even at a corner,
    // where the coordinate list has only two entries.
    const std::vector<D> all = {D::North, D::West, D::East, D::South};
    struct Case {
        Mode mode;
        P at;
        std::vector<D> expected;
    } cases[] = {
        {Mode::Plain, {0, 0}, {D::East, D::South}},
        {Mode::Plain, {2, 2}, {D::North, D::West}},
        {Mode::Plain, {1, 0}, {D::West, D::East, D::South}},
        {Mode::Plain, {1, 1}, all},
        {Mode::Wrap, {0, 0}, all},
        {Mode::Outside, {2, 2}, all},
    };
    for (const auto& c : cases) {
        Grid2D<int> grid = NumberedGrid();
        Apply(grid, c.mode);
        EXPECT_EQ(grid.GetNeighborDirList(c.at), c.expected) << testing::PrintToString(c.at);
        EXPECT_EQ(grid.GetManhattanNeighborDirList(c.at.x, c.at.y), c.expected);
    }
    // A single cell with neither setting has no neighbour on any side, so the result is an empty
    // list and not an error.
    Grid2D<int> single(1, 1);
    EXPECT_TRUE(single.GetNeighborDirList(0, 0).empty());
}

TEST(Grid2D, PredicateCoordListKeepsMatchingCellsWrappedPoints) {
    Grid2D<int> grid = NumberedGrid();
    // Around (0, 0) the candidates hold 1 and 10, so just (0, 1) passes. Around (1, 1) they hold
    // 1, 10, 12 and 21, which drops the northern cell.
    auto big = [](int v) { return v >= 10; };
    EXPECT_EQ(grid.GetNeighborCoordList(P(0, 0), big), (std::vector<P>{{0, 1}}));
    EXPECT_EQ(grid.GetManhattanNeighborCoordList(1, 1, big),
              (std::vector<P>{{0, 1}, {2, 1}, {1, 2}}));
    // The value 50 would satisfy the predicate, so if the positions beyond the edge were tested
    // they would show up as extra entries.
    grid.SetOutsideValue(50);  // plays no part in coordinate lists
    EXPECT_EQ(grid.GetNeighborCoordList(0, 0, big), (std::vector<P>{{0, 1}}));
    // Wrapping adds (0, 2) with 20 and (2, 0) with 2 as candidates. The first passes and, being
    // the northern neighbour, comes ahead of (0, 1).
    grid.SetWrapping(true);
    EXPECT_EQ(grid.GetNeighborCoordList(P(0, 0), big), (std::vector<P>{{0, 2}, {0, 1}}));
}

TEST(Grid2D, InvalidNeighborhoodIsAnArgumentError) {
    Grid2D<int> grid = NumberedGrid();
    // The value 2 is neither Manhattan nor Chessboard. The other arguments are valid, including
    // the alignment length of 2, so the neighbourhood is the one thing left to refuse.
    N bad = static_cast<N>(2);
    for (auto call :
         std::vector<std::function<void()>>{[&] { grid.GetNeighborList(1, 1, bad); },
                                            [&] { grid.GetNeighborCoordList(P(1, 1), bad); },
                                            [&] {
                                                grid.CountNeighbors(
                                                    1, 1, [](int) { return true; }, bad);
                                            },
                                            [&] { grid.FindAlignments(2, bad); }}) {
        auto failure = grid_test::Catch(call);
        ASSERT_TRUE(failure);
        EXPECT_EQ(failure->kind, "ArgumentException");
    }
}

TEST(Grid2D, MissingPredicatesNameTheirParameter) {
    Grid2D<int> grid = NumberedGrid();
    // Default-constructed, so it holds no function to call. It has to be refused up front with the
    // parameter's name, which is "cellPredicate" for FindAllCoordinates and "predicate" for the
    // rest. FindGroupings gets a valid count of 2, or its count check would fail first.
    Grid2D<int>::Predicate none;
    struct Case {
        const char* name;
        std::function<void()> call;
        const char* param;
    } cases[] = {
        {"CountNeighbors", [&] { grid.CountNeighbors(P(1, 1), none); }, "predicate"},
        {"CountNeighbors chess", [&] { grid.CountNeighbors(1, 1, none, N::Chessboard); },
         "predicate"},
        {"ExistsCell", [&] { grid.ExistsCell(none); }, "predicate"},
        {"ForAllCells", [&] { grid.ForAllCells(none); }, "predicate"},
        {"coord list", [&] { grid.GetNeighborCoordList(P(1, 1), none); }, "predicate"},
        {"manhattan coord list", [&] { grid.GetManhattanNeighborCoordList(1, 1, none); },
         "predicate"},
        {"FindAllCoordinates", [&] { grid.FindAllCoordinates(none); }, "cellPredicate"},
        {"FindGroupings", [&] { grid.FindGroupings(none, 2); }, "predicate"},
    };
    for (const auto& c : cases) {
        auto failure = grid_test::Catch(c.call);
        ASSERT_TRUE(failure) << c.name;
        EXPECT_EQ(failure->kind, "ArgumentNullException") << c.name;
        EXPECT_EQ(failure->param, c.param) << c.name;
    }
}

TEST(Grid2D, FindGroupingsChecksItsArgumentsThenIsNotImplemented) {
    Grid2D<int> grid = NumberedGrid();
    for (int count : {1, 0, -5}) {
        // Written out by hand because the Failure that Catch returns has no field for the rejected
        // value. Reaching ADD_FAILURE means that the call returned without throwing.
        try {
            grid.FindGroupings(nullptr, count);  // the count is tested before the predicate
            ADD_FAILURE() << count;
        } catch (const ArgumentOutOfRangeWithValueException& e) {
            EXPECT_EQ(e.ParamName(), "minimumCount");
            EXPECT_EQ(e.Message(), "Minimum count argument must be greater than one.");
            EXPECT_EQ(e.ActualValue(), count);
        }
    }
    // Both arguments are valid here, so the call gets past its checks and reports that the search
    // itself is not implemented.
    auto failure = grid_test::Catch([&] { grid.FindGroupings([](int) { return true; }, 2); });
    ASSERT_TRUE(failure);
    EXPECT_EQ(failure->kind, "NotImplementedException");

    // The search gives no grouping to inspect, so one is built directly. It must keep the order of
    // its points and answer Contains from that list alone: (1, 0) touches both points but is not a
    // member.
    Grid2DGrouping grouping(N::Chessboard, {{0, 0}, {1, 1}});
    EXPECT_EQ(grouping.NeighborhoodType(), N::Chessboard);
    EXPECT_EQ(grouping.PointCount(), 2);
    EXPECT_TRUE(grouping.Contains(P(1, 1)));
    EXPECT_FALSE(grouping.Contains(P(1, 0)));
    EXPECT_EQ(std::vector<P>(grouping.begin(), grouping.end()), (std::vector<P>{{0, 0}, {1, 1}}));
}

TEST(Grid2D, VisitsCellsInTheirSpecifiedOrders) {
    // A grid that is not square separates the two orders in use. Iteration, GridCells and
    // FindAllCoordinates go row by row, while ExistsCell and ForAllCells go column by column.
    Grid2D<int> grid = NumberedGrid(3, 2);  // 0 1 2 / 10 11 12
    EXPECT_EQ(std::vector<int>(grid.begin(), grid.end()), (std::vector<int>{0, 1, 2, 10, 11, 12}));

    auto cells = grid.GridCells();
    ASSERT_EQ(cells.size(), 6u);
    for (int y = 0; y < 2; ++y) {
        for (int x = 0; x < 3; ++x) {
            EXPECT_EQ(cells[x + y * 3].Coordinates(), P(x, y));
            EXPECT_EQ(cells[x + y * 3].Item(), x + 10 * y);
        }
    }
    grid.SetItem(0, 0, 500);
    EXPECT_EQ(cells[0].Item(), 0);  // snapshots do not follow the grid

    // Cell (0, 0) now holds 500, which is even like the 0 it replaced, so it still leads the
    // result.
    EXPECT_EQ(grid.FindAllCoordinates([](int v) { return v % 2 == 0; }),
              (std::vector<P>{{0, 0}, {2, 0}, {0, 1}, {2, 1}}));

    // Recording each value inside the predicate reveals both the order and the point where the
    // search ends. ExistsCell stops at the first match.
    std::vector<int> seen;
    EXPECT_TRUE(grid.ExistsCell([&](int v) {
        seen.push_back(v);
        return v == 1;
    }));
    EXPECT_EQ(seen, (std::vector<int>{500, 10, 1}));  // column by column, stops at the match
    seen.clear();
    // ForAllCells stops at the first cell that fails. That is 11 at (1, 1), so the column with 2
    // and 12 is never visited.
    EXPECT_FALSE(grid.ForAllCells([&](int v) {
        seen.push_back(v);
        return v != 11;
    }));
    EXPECT_EQ(seen, (std::vector<int>{500, 10, 1, 11}));
    EXPECT_FALSE(grid.ExistsCell([](int v) { return v > 1000; }));

    grid.Fill(7);
    EXPECT_EQ(std::vector<int>(grid.begin(), grid.end()), std::vector<int>(6, 7));

    Grid2D<int>::Grid2DItem item(4, 5, 6);
    item.SetCoordinates(P(1, 2));
    item.SetItem(9);
    EXPECT_EQ(item.Coordinates(), P(1, 2));
    EXPECT_EQ(item.Item(), 9);
}

TEST(Grid2D, BoolCellsAreAddressable) {
    // Standard vector<bool> packs its elements and hands out proxies instead of real references,
    // which can break code that swaps or iterates cells by reference. After the swap, true sits at
    // (0, 1), the third cell in row order.
    Grid2D<bool> grid(2, 2);
    grid.SetItem(1, 0, true);
    grid.Swap(P(1, 0), P(0, 1));
    EXPECT_EQ(std::vector<bool>(grid.begin(), grid.end()),
              (std::vector<bool>{false, false, true, false}));
}

namespace {

struct Expected {
    Grid2DAlignmentType type;
    std::vector<P> points;
};

// An ASSERT here ends just this helper and not the calling test, so a table of cases carries on
// with its next row. The sizes are compared first because the loop uses the same index for both
// lists.
void ExpectAlignments(const std::vector<Grid2DAlignment>& actual,
                      const std::vector<Expected>& expected) {
    ASSERT_EQ(actual.size(), expected.size());
    for (std::size_t i = 0; i < actual.size(); ++i) {
        EXPECT_EQ(actual[i].Type(), expected[i].type) << "alignment " << i;
        EXPECT_EQ(std::vector<P>(actual[i].begin(), actual[i].end()), expected[i].points)
            << "alignment " << i;
        EXPECT_EQ(actual[i].Length(), static_cast<int>(expected[i].points.size()));
    }
}

}  // namespace

TEST(Grid2D, FindsEveryAlignmentStartInOrder) {
    using T = Grid2DAlignmentType;
    // Results are grouped by type: horizontal, vertical, direct diagonal, then inverse diagonal,
    // with starting cells row by row inside each group. Each possible start gives its own
    // alignment, so AAAA with length 3 yields two, from x = 0 and x = 1. Inverse diagonals start
    // at their upper right end and run down to the left. Cells with the default value count like
    // any others, which is why the zero-filled 2 by 2 grid gives six alignments.
    struct Case {
        const char* name;
        std::vector<std::string> rows;
        int length;
        N neighborhood;
        std::vector<Expected> expected;
    } cases[] = {
        {"run of four overlaps",
         {"AAAA"},
         3,
         N::Manhattan,
         {{T::Horizontal, {{0, 0}, {1, 0}, {2, 0}}}, {T::Horizontal, {{1, 0}, {2, 0}, {3, 0}}}}},
        {"narrower than length", {"AA", "AA"}, 3, N::Chessboard, {}},
        {"vertical run of four",
         {"X", "X", "X", "X"},
         3,
         N::Manhattan,
         {{T::Vertical, {{0, 0}, {0, 1}, {0, 2}}}, {T::Vertical, {{0, 1}, {0, 2}, {0, 3}}}}},
        {"horizontal before vertical",
         {"AAB", "AAB"},
         2,
         N::Manhattan,
         {{T::Horizontal, {{0, 0}, {1, 0}}},
          {T::Horizontal, {{0, 1}, {1, 1}}},
          {T::Vertical, {{0, 0}, {0, 1}}},
          {T::Vertical, {{1, 0}, {1, 1}}},
          {T::Vertical, {{2, 0}, {2, 1}}}}},
        {"direct diagonal",
         {"ABC", "DAF", "GHA"},
         3,
         N::Chessboard,
         {{T::DiagonalDirect, {{0, 0}, {1, 1}, {2, 2}}}}},
        {"diagonals need chessboard", {"ABC", "DAF", "GHA"}, 3, N::Manhattan, {}},
        {"inverse diagonal from the top right",
         {"BCA", "DAF", "AHI"},
         3,
         N::Chessboard,
         {{T::DiagonalInverse, {{2, 0}, {1, 1}, {0, 2}}}}},
        {"default values count, all four lines",
         {std::string(2, '\0'), std::string(2, '\0')},
         2,
         N::Chessboard,
         {{T::Horizontal, {{0, 0}, {1, 0}}},
          {T::Horizontal, {{0, 1}, {1, 1}}},
          {T::Vertical, {{0, 0}, {0, 1}}},
          {T::Vertical, {{1, 0}, {1, 1}}},
          {T::DiagonalDirect, {{0, 0}, {1, 1}}},
          {T::DiagonalInverse, {{1, 0}, {0, 1}}}}},
        {"diagonal starts go row by row",
         {"ABA", "CAB", "DCE"},
         2,
         N::Chessboard,
         {{T::DiagonalDirect, {{0, 0}, {1, 1}}},
          {T::DiagonalDirect, {{1, 0}, {2, 1}}},
          {T::DiagonalDirect, {{0, 1}, {1, 2}}},
          {T::DiagonalInverse, {{2, 0}, {1, 1}}}}},
        {"a broken run gives nothing", {"ABAB"}, 2, N::Chessboard, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Grid2D<char> grid = CharGrid(c.rows);
        ExpectAlignments(grid.FindAlignments(c.length, c.neighborhood), c.expected);
    }
}

TEST(Grid2D, AlignmentsNeverRunThroughTheWrapAround) {
    // The two A cells are neighbours only across the wrapped edge, so a search that read through
    // wrapping would report a pair.
    Grid2D<char> grid = CharGrid({"ABA"});
    grid.SetWrapping(true);
    EXPECT_TRUE(grid.FindAlignments(2).empty());
    // The outside value equals both end cells, yet no run may be extended past the edge to use it.
    grid.SetOutsideValue('A');
    EXPECT_TRUE(grid.FindAlignments(2, N::Chessboard).empty());
}

TEST(Grid2D, AlignmentLengthBelowTwoFails) {
    Grid2D<char> grid = CharGrid({"AAA"});
    // The exception carries the rejected length, which Catch does not report, so it is caught by
    // its own type. Its KindName is still the general ArgumentOutOfRangeException.
    for (int length : {1, 0, -3}) {
        try {
            grid.FindAlignments(length);
            ADD_FAILURE() << length;
        } catch (const ArgumentOutOfRangeWithValueException& e) {
            EXPECT_EQ(e.ParamName(), "length");
            EXPECT_EQ(e.Message(), "Length argument must be greater than one.");
            EXPECT_EQ(e.ActualValue(), length);
            EXPECT_STREQ(e.KindName(), "ArgumentOutOfRangeException");
        }
    }
    // The single-line searches do not test the length.
    EXPECT_EQ(grid.FindHorizontalAlignments(1).size(), 3u);
    // With length 1, each of the three cells forms a run of its own.
    EXPECT_EQ(grid.FindVerticalAlignments(1).size(), 3u);
}

TEST(Grid2D, MissingItemsAlignOnlyWithMissingItems) {
    // Unset cells hold an empty optional, and two empty optionals compare equal, so the whole row
    // forms one alignment. Setting the middle cell splits it into single cells, none long enough
    // for length 2.
    Grid2D<std::optional<int>> optionals(3, 1);
    EXPECT_EQ(optionals.FindAlignments(3).size(), 1u);  // three missing items
    optionals.SetItem(1, 0, 4);
    EXPECT_TRUE(optionals.FindAlignments(2).empty());
    optionals.SetItem(2, 0, 4);
    ExpectAlignments(optionals.FindAlignments(2),
                     {{Grid2DAlignmentType::Horizontal, {{1, 0}, {2, 0}}}});

    auto shared = std::make_shared<int>(1);
    // Shared pointers compare by the object they point to and not by its value. The third cell
    // also points to a 1, but in another object, so the run ends after two cells.
    Grid2D<std::shared_ptr<int>> pointers(3, 1);
    pointers.SetItem(0, 0, shared);
    pointers.SetItem(1, 0, shared);
    pointers.SetItem(2, 0, std::make_shared<int>(1));  // an equal value, another object
    ExpectAlignments(pointers.FindAlignments(2),
                     {{Grid2DAlignmentType::Horizontal, {{0, 0}, {1, 0}}}});
}

TEST(Grid2DAlignment, KeepsItsOwnCopyOfThePoints) {
    std::vector<P> points = {{0, 0}, {1, 1}, {2, 2}};
    Grid2DAlignment alignment(Grid2DAlignmentType::DiagonalDirect, points);
    // Changing the source vector after construction must not reach the alignment: (0, 0) stays in
    // its list and (9, 9) never appears.
    points[0] = P(9, 9);
    EXPECT_EQ(alignment.Type(), Grid2DAlignmentType::DiagonalDirect);
    EXPECT_EQ(alignment.Length(), 3);
    ASSERT_EQ(alignment.PointList().size(), 3u);
    EXPECT_EQ(alignment.PointList()[0], P(0, 0));
    EXPECT_TRUE(alignment.Contains(P(1, 1)));
    EXPECT_FALSE(alignment.Contains(P(9, 9)));
}
