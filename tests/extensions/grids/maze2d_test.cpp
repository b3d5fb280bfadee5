/*
 * Tests how a maze stores the borders between its cells and how it reads, writes and carves them.
 * One array holds the borders crossed by moving east or west, the other those crossed by moving
 * north or south, so two adjacent cells share one entry. OpenMaze exposes both arrays: tests
 * either label the entries with unique numbers and see which one a cell and direction reach, or
 * fill them with one value and let Differing list what changed. The table-driven tests build a new
 * maze for each row, because a write would otherwise carry over into the next.
 */
#include "extensions/grids/maze2d.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "grid_test_support.h"

using namespace Extensions;
using D = Grid2DDirection;
using P = Point2D;

namespace {

// A maze whose border arrays the tests can read and label directly.
template <typename TCell, typename TBorder>
class OpenMaze : public Maze2D<TCell, TBorder> {
  public:
    using Maze2D<TCell, TBorder>::Maze2D;
    // Entry (x, y) is the west border of cell (x, y) and also the east border of cell (x - 1, y).
    // The explicit this-> is needed because the base class depends on the template parameters, so
    // plain lookup would not find its members.
    TBorder& Horizontal(std::int64_t x, std::int64_t y) {
        return this->horizontalBorderData.At(x, y);
    }
    // Entry (x, y) is the north border of cell (x, y) and also the south border of cell (x, y -
    // 1).
    TBorder& Vertical(std::int64_t x, std::int64_t y) { return this->verticalBorderData.At(x, y); }
    std::int64_t HorizontalWidth() const { return this->horizontalBorderData.Width(); }
    std::int64_t HorizontalHeight() const { return this->horizontalBorderData.Height(); }
    std::int64_t VerticalWidth() const { return this->verticalBorderData.Width(); }
    std::int64_t VerticalHeight() const { return this->verticalBorderData.Height(); }

    // Calls visit(horizontal, x, y, border) for every entry of both arrays.
    template <typename F>
    void ForEachBorder(F visit) {
        // The horizontal array is walked first, then the vertical one, with x outside and y
        // inside. Differing inherits this order, so expected lists with several entries must keep
        // to it. Borders are passed by reference, which lets Label write through its visitor.
        for (std::int64_t x = 0; x < HorizontalWidth(); ++x) {
            for (std::int64_t y = 0; y < HorizontalHeight(); ++y)
                visit(true, x, y, Horizontal(x, y));
        }
        for (std::int64_t x = 0; x < VerticalWidth(); ++x) {
            for (std::int64_t y = 0; y < VerticalHeight(); ++y) visit(false, x, y, Vertical(x, y));
        }
    }
    // Labels horizontal entries 100 + 10x + y and vertical ones 200 + 10x + y.
    void Label() {
        // Labels stay unique only in small mazes: 3 by 2 cells get 100 to 131 and 200 to 222, but
        // a y of 10 would repeat the label of the next x.
        ForEachBorder([](bool horizontal, std::int64_t x, std::int64_t y, TBorder& b) {
            b = static_cast<TBorder>((horizontal ? 100 : 200) + 10 * x + y);
        });
    }
};

struct Entry {
    bool horizontal;
    std::int64_t x, y;
    bool operator==(const Entry&) const = default;
};

// The entries of both arrays that differ from `wall`.
template <typename TCell, typename TBorder>
std::vector<Entry> Differing(OpenMaze<TCell, TBorder>& maze, TBorder wall) {
    std::vector<Entry> result;
    maze.ForEachBorder([&](bool horizontal, std::int64_t x, std::int64_t y, TBorder& b) {
        if (b != wall) result.push_back({horizontal, x, y});
    });
    return result;
}

}  // namespace

TEST(Maze2D, BorderArraysFrameEveryCell) {
    OpenMaze<char, int> maze(3, 2);
    // Three columns need four horizontal entries per row, and two rows need three vertical entries
    // per column, so that the outer cells are closed too.
    EXPECT_EQ(maze.HorizontalWidth(), 4);
    EXPECT_EQ(maze.HorizontalHeight(), 2);
    EXPECT_EQ(maze.VerticalWidth(), 3);
    EXPECT_EQ(maze.VerticalHeight(), 3);
    EXPECT_EQ(maze.PathCursorPosition(), P(0, 0));
    // New borders hold 0, so all four sides of the corner cell count, the two on the outer frame
    // included.
    EXPECT_EQ(maze.CountBorders(P(0, 0), [](int b) { return b == 0; }), 4);

    auto failure = grid_test::Catch([] { Maze2D<int, int> bad(0, 2); });
    ASSERT_TRUE(failure);
    EXPECT_EQ(failure->param, "width");
}

// East of (0, 0) is horizontal (1, 0), label 110, the same entry as west of (1, 0). Without
// wrapping the array index decides, not the cell: (3, 0) lies outside, yet its west border is the
// frame entry 130, while its east border would need index 4 and fails. With wrapping, coordinates
// fold back into the grid: (4, 3) acts as (1, 1) and gives 121, and east of the last column is
// entry 100 instead of the frame entry 130.
TEST(Maze2D, DirectionsReachTheSharedEntries) {
    struct Case {
        bool wrap;
        P cell;
        D direction;
        std::optional<int> label;  // none: the index error of the border array
    } cases[] = {
        {false, {0, 0}, D::East, 110},
        {false, {1, 0}, D::West, 110},
        {false, {0, 0}, D::North, 200},
        {false, {0, 0}, D::West, 100},
        {false, {1, 0}, D::South, 211},
        {false, {1, 1}, D::North, 211},
        {false, {2, 1}, D::South, 222},
        {false, {2, 0}, D::East, 130},
        {false, {3, 0}, D::West, 130},
        {false, {0, 2}, D::North, 202},
        {false, {3, 0}, D::East, std::nullopt},
        {false, {0, 2}, D::South, std::nullopt},
        {false, {-1, 0}, D::North, std::nullopt},
        {false, P::Null, D::East, std::nullopt},
        {true, {2, 0}, D::East, 100},
        {true, {0, 1}, D::South, 200},
        {true, {-1, 0}, D::West, 120},
        {true, {3, 0}, D::West, 100},
        {true, {1, -1}, D::North, 211},
        {true, {4, 3}, D::East, 121},
        {true, {2, 1}, D::South, 220},
    };
    for (const auto& c : cases) {
        OpenMaze<char, int> maze(3, 2);
        maze.Label();
        maze.SetWrapping(c.wrap);
        SCOPED_TRACE(testing::Message()
                     << "wrap " << c.wrap << " cell " << testing::PrintToString(c.cell)
                     << " direction " << static_cast<int>(c.direction));
        if (c.label) {
            EXPECT_EQ(maze.GetBorder(c.cell, c.direction), *c.label);
            EXPECT_EQ(maze.GetBorder(c.cell.x, c.cell.y, c.direction), *c.label);
            // No label is negative, so counting -7 afterwards shows that the write changed a
            // single entry.
            maze.SetBorder(c.cell, c.direction, -7);
            int written = 0;
            maze.ForEachBorder(
                [&](bool, std::int64_t, std::int64_t, int& b) { written += b == -7; });
            EXPECT_EQ(written, 1);
        } else {
            // Reading uses the point overload and writing the one with coordinates, so both forms
            // must report the error.
            for (auto call : std::vector<std::function<void()>>{
                     [&] { maze.GetBorder(c.cell, c.direction); },
                     [&] { maze.SetBorder(c.cell.x, c.cell.y, c.direction, -7); }}) {
                auto failure = grid_test::Catch(call);
                ASSERT_TRUE(failure);
                EXPECT_EQ(failure->kind, "IndexOutOfRangeException");
            }
        }
    }
}

TEST(Maze2D, WritesThroughOneCellReadThroughItsNeighbour) {
    Maze2D<char, int> maze(3, 2);
    maze.SetBorder(P(0, 0), D::East, 5);
    EXPECT_EQ(maze.GetBorder(P(1, 0), D::West), 5);
    maze.SetBorder(1, 1, D::North, 6);
    EXPECT_EQ(maze.GetBorder(1, 0, D::South), 6);
    // This replaces the 6 written just before, since the north border of (1, 1) is one of its
    // four.
    maze.SetAllBorders(P(1, 1), 7);
    EXPECT_EQ(maze.CountBorders(1, 1, [](int b) { return b == 7; }), 4);
    EXPECT_EQ(maze.GetBorder(0, 1, D::East), 7);
    EXPECT_EQ(maze.GetBorder(2, 1, D::West), 7);
    EXPECT_EQ(maze.GetBorder(1, 0, D::South), 7);

    // Borders are visited north, west, east, south. East still holds the 5 from the first write,
    // because SetAllBorders on (1, 1) touches no border of (0, 0). A predicate that returns false
    // does not end the walk.
    std::vector<int> order;
    maze.SetBorder(0, 0, D::North, 1);
    maze.SetBorder(0, 0, D::West, 2);
    maze.SetBorder(0, 0, D::South, 4);
    maze.CountBorders(P(0, 0), [&](int b) {
        order.push_back(b);
        return false;
    });
    EXPECT_EQ(order, (std::vector<int>{1, 2, 5, 4}));
}

TEST(Maze2D, OnlyTheFourOrthogonalDirectionsHaveBorders) {
    OpenMaze<char, int> maze(3, 3);
    maze.Label();
    // Index 4 of a 3 by 3 maze is the centre cell (1, 1), the same cell the two maze calls below
    // use.
    auto item = maze.MazeCells()[4];
    for (int bad : {0, 2, 5, 7, -1, 8}) {
        D d = static_cast<D>(bad);
        for (auto call : std::vector<std::function<void()>>{[&] { maze.GetBorder(P(1, 1), d); },
                                                            [&] { maze.SetBorder(1, 1, d, 0); },
                                                            [&] { item.GetBorder(d); }}) {
            auto failure = grid_test::Catch(call);
            ASSERT_TRUE(failure) << bad;
            EXPECT_EQ(failure->kind, "ArgumentException") << bad;
            EXPECT_EQ(failure->param, "") << bad;
        }
    }
    // Three by three cells have 4 * 3 horizontal and 3 * 4 vertical entries, 24 in all, and no
    // label is 0.
    EXPECT_EQ(Differing(maze, 0).size(), 24u);  // every label intact: nothing was written
}

TEST(Maze2D, CarvesWithThePathCursor) {
    OpenMaze<char, bool> maze(3, 3);
    maze.FillBorders(true);
    // A move opens the border it crosses. From the start at (0, 0), east opens horizontal (1, 0);
    // south then leaves from (1, 0) and opens vertical (1, 1), so the second border depends on
    // where the first move ended.
    maze.MovePathCursor(D::East, false);
    maze.MovePathCursor(D::South, false);
    EXPECT_EQ(maze.PathCursorPosition(), P(1, 1));
    EXPECT_EQ(Differing(maze, true), (std::vector<Entry>{{true, 1, 0}, {false, 1, 1}}));
    EXPECT_FALSE(maze.GetBorder(0, 0, D::East));
    EXPECT_FALSE(maze.GetBorder(1, 0, D::South));
    EXPECT_EQ(maze.CountBorders(1, 1, [](bool wall) { return wall; }), 3);
}

// A step off the edge leaves the cursor where it is, unless an outside value is set, which sends
// it to Null; moving on from Null stays there. A step through the wrap moves the cursor but opens
// nothing. From (-1, 0) a move east enters the grid and opens horizontal (0, 0), the east border
// of that outside cell, whereas from (5, 5) the target is outside as well and the cursor ends at
// Null.
TEST(Maze2D, CursorMovesFollowTheNeighbourRules) {
    const int wall = 1, open = 0;
    struct Case {
        const char* name;
        bool wrap, outside;
        P start;
        D direction;
        P cursor;
        std::vector<Entry> opened;
    } cases[] = {
        {"off the west edge", false, false, {0, 0}, D::West, {0, 0}, {}},
        {"off the north edge", false, false, {0, 0}, D::North, {0, 0}, {}},
        {"off the east edge", false, false, {2, 2}, D::East, {2, 2}, {}},
        {"diagonal", false, false, {1, 1}, D::SouthEast, {1, 1}, {}},
        {"diagonal wrapped", true, false, {1, 1}, D::NorthWest, {1, 1}, {}},
        {"north inside", false, false, {1, 1}, D::North, {1, 0}, {{false, 1, 1}}},
        {"west inside", false, false, {1, 1}, D::West, {0, 1}, {{true, 1, 1}}},
        {"east inside wrapped", true, false, {1, 1}, D::East, {2, 1}, {{true, 2, 1}}},
        {"west through the wrap", true, false, {0, 0}, D::West, {2, 0}, {}},
        {"north through the wrap", true, false, {0, 0}, D::North, {0, 2}, {}},
        {"off the edge with an outside value", false, true, {0, 0}, D::West, P::Null, {}},
        {"on from Null", false, true, P::Null, D::East, P::Null, {}},
        {"on from Null without outside value", false, false, P::Null, D::South, P::Null, {}},
        {"in from just outside", false, false, {-1, 0}, D::East, {0, 0}, {{true, 0, 0}}},
        {"far outside", false, false, {5, 5}, D::North, P::Null, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        OpenMaze<char, int> maze(3, 3);
        maze.FillBorders(wall);
        maze.SetWrapping(c.wrap);
        if (c.outside) maze.SetOutsideValue('x');
        maze.SetPathCursor(c.start);
        maze.MovePathCursor(c.direction, open);
        EXPECT_EQ(maze.PathCursorPosition(), c.cursor);
        EXPECT_EQ(Differing(maze, wall), c.opened);
    }
}

// The cells must lie one step apart along one axis, in either order; other pairs, equal cells
// included, write nothing. Wrapping does not make (2, 0) and (0, 0) neighbours, but (2, 0) and (3,
// 0) are one step apart.
TEST(Maze2D, BorderBetweenCellsOnlyForDirectNeighbours) {
    struct Case {
        bool wrap;
        P a, b;
        std::vector<Entry> written;
    } cases[] = {
        {false, {0, 0}, {1, 0}, {{true, 1, 0}}},
        {false, {1, 0}, {0, 0}, {{true, 1, 0}}},
        {false, {1, 1}, {1, 2}, {{false, 1, 2}}},
        {false, {1, 2}, {1, 1}, {{false, 1, 2}}},
        {false, {0, 0}, {2, 0}, {}},
        {false, {0, 0}, {1, 1}, {}},
        {false, {1, 1}, {1, 1}, {}},
        {false, P::Null, P::Null, {}},
        {true, {2, 0}, {0, 0}, {}},
        {true, {0, 0}, {0, 2}, {}},
        {true, {2, 0}, {3, 0}, {{true, 0, 0}}},  // written as the east border of (2, 0)
    };
    for (const auto& c : cases) {
        OpenMaze<char, int> maze(3, 3);
        maze.SetWrapping(c.wrap);
        maze.SetBorderBetweenCells(c.a, c.b, 9);
        EXPECT_EQ(Differing(maze, 0), c.written)
            << testing::PrintToString(c.a) << " " << testing::PrintToString(c.b);
        // Clears the first result so that the overload with four coordinates is judged on its own.
        maze.FillBorders(0);
        maze.SetBorderBetweenCells(c.a.x, c.a.y, c.b.x, c.b.y, 9);
        EXPECT_EQ(Differing(maze, 0), c.written);
    }
}

TEST(Maze2D, FillsCellsAndEveryBorder) {
    OpenMaze<char, int> maze(3, 2);
    maze.Fill('c', 4);
    EXPECT_EQ(Differing(maze, 4).size(), 0u);
    EXPECT_EQ(std::vector<char>(maze.begin(), maze.end()), std::vector<char>(6, 'c'));
    maze.FillBorders(8);
    EXPECT_EQ(Differing(maze, 8).size(), 0u);
    EXPECT_EQ(std::vector<char>(maze.begin(), maze.end()), std::vector<char>(6, 'c'));
    maze.Fill('d');  // the grid's own fill leaves the borders
    EXPECT_EQ(maze.GetItem(2, 1), 'd');
    EXPECT_EQ(maze.GetBorder(2, 1, D::South), 8);
}

TEST(Maze2D, CellSnapshotsCarryTheirBorders) {
    OpenMaze<char, int> maze(3, 2);
    maze.Label();
    maze.SetItem(2, 1, 'z');
    auto cells = maze.MazeCells();
    ASSERT_EQ(cells.size(), 6u);
    for (int y = 0; y < 2; ++y) {
        for (int x = 0; x < 3; ++x) {
            // Cells come row by row, so (2, 1) is found at 2 + 1 * 3 = 5.
            const auto& item = cells[x + y * 3];
            EXPECT_EQ(item.Coordinates(), P(x, y));
            EXPECT_EQ(item.north, 200 + 10 * x + y);
            EXPECT_EQ(item.west, 100 + 10 * x + y);
            EXPECT_EQ(item.east, 100 + 10 * (x + 1) + y);
            EXPECT_EQ(item.south, 200 + 10 * x + y + 1);
            EXPECT_EQ(item.GetBorder(D::East), item.east);
            EXPECT_EQ(item.GetBorder(D::South), item.south);
        }
    }
    EXPECT_EQ(cells[5].Item(), 'z');
    std::vector<int> order;
    // Cell (0, 0) holds 200, 100, 110 and 201, of which the two vertical labels pass the
    // predicate.
    EXPECT_EQ(cells[0].CountBorders([&](int b) {
        order.push_back(b);
        return b >= 200;
    }),
              2);
    EXPECT_EQ(order, (std::vector<int>{200, 100, 110, 201}));

    maze.SetBorder(0, 0, D::North, -1);
    maze.SetItem(0, 0, 'q');
    EXPECT_EQ(cells[0].north, 200);  // snapshots do not follow the maze
    EXPECT_EQ(cells[0].Item(), '\0');

    // Wrapping shows in snapshots taken from here on: index 2 is cell (2, 0), whose east border
    // was 130 before.
    maze.SetWrapping(true);
    EXPECT_EQ(maze.MazeCells()[2].east, 100);  // the last column shares the first one's west

    // A predicate with nothing to call must be rejected by the maze and by a snapshot alike, with
    // the parameter named.
    Maze2D<char, int>::BorderPredicate none;
    for (auto call : std::vector<std::function<void()>>{[&] { maze.CountBorders(0, 0, none); },
                                                        [&] { cells[0].CountBorders(none); }}) {
        auto failure = grid_test::Catch(call);
        ASSERT_TRUE(failure);
        EXPECT_EQ(failure->kind, "ArgumentNullException");
        EXPECT_EQ(failure->param, "predicate");
    }
}
