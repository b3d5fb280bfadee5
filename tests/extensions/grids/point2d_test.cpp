/*
 * Checks the small value types used with grids: points unpacked from one 32-bit number, hex points
 * with a derived third axis, the turning of directions, and the names registered for enumerations.
 * Equality, hash and text are fixed as exact values, so a changed format or hash shows up here.
 * The two direction tests complement each other: one compares each turn with a written table, the
 * other checks that turns combine as angles do.
 */
#include <gtest/gtest.h>

#include <any>
#include <climits>
#include <cstdint>
#include <unordered_set>

#include "engine/runtime/enum_registry.h"
#include "extensions/grids/grid2d.h"
#include "extensions/grids/grid2d_alignment_type.h"
#include "extensions/grids/grid2d_direction_extensions.h"
#include "grid_test_support.h"

using namespace Extensions;
using D = Grid2DDirection;

// The low 16 bits become x and the high 16 bits y, each read as signed: 0x0001FFFF gives x = -1
// and y = 1. LOWORD and HIWORD return the bare words without a sign, so both give 0xFFFF for -1.
TEST(Point2D, UnpacksSignedLowAndHighWords) {
    struct Case {
        std::uint32_t packed;
        Point2D expected;
    } cases[] = {
        {0xFFFFFFFFu, {-1, -1}},        {0x0001FFFFu, {-1, 1}},         {0x00010002u, {2, 1}},
        {0x7FFF8000u, {-32768, 32767}}, {0x80007FFFu, {32767, -32768}}, {0u, {0, 0}},
    };
    for (const auto& c : cases) {
        // The table is unsigned because 0xFFFFFFFF does not fit a signed 32-bit integer; the cast
        // keeps the bits.
        EXPECT_EQ(Point2D(static_cast<std::int32_t>(c.packed)), c.expected) << std::hex << c.packed;
    }
    EXPECT_EQ(Point2D::LOWORD(-1), 0xFFFF);
    EXPECT_EQ(Point2D::HIWORD(-1), 0xFFFF);  // zeros shifted in, not the sign
    EXPECT_EQ(Point2D::HIWORD(0x12345678), 0x1234);
    EXPECT_EQ(Point2D::LOWORD(0x12345678), 0x5678);
}

TEST(Point2D, EqualityHashTextAndConstants) {
    Point2D p(3, -1);
    EXPECT_EQ(p.ToString(), u"[X: 3, Y: -1]");
    EXPECT_EQ(Point2D::Null.ToString(), u"[X: -2147483648, Y: -2147483648]");
    // The hash is x ^ y, here -4, so (3, -1) and (-1, 3) collide and only equality tells them
    // apart.
    EXPECT_EQ(p.GetHashCode(), 3 ^ -1);
    EXPECT_EQ(std::hash<Point2D>{}(p), std::hash<std::int32_t>{}(3 ^ -1));
    EXPECT_TRUE(p == Point2D(3, -1));
    EXPECT_TRUE(p != Point2D(-1, 3));
    EXPECT_TRUE(p.Equals(Point2D(3, -1)));
    EXPECT_TRUE(p.Equals(std::any(Point2D(3, -1))));
    // Equality needs the same type, not just the same coordinates; an empty std::any equals no
    // point either.
    EXPECT_FALSE(p.Equals(std::any(HexPoint2D(3, -1))));
    EXPECT_FALSE(p.Equals(HexPoint2D(3, -1)));
    EXPECT_FALSE(p.Equals(std::any()));
    EXPECT_TRUE(Point2D::Zero.IsZero());
    EXPECT_FALSE(Point2D(0, 1).IsZero());
    EXPECT_EQ(Point2D::Null, Point2D(INT_MIN, INT_MIN));

    Point2D q;
    q.SetX(7);
    q.SetY(-8);
    EXPECT_EQ(q.X(), 7);
    EXPECT_EQ(q.Y(), -8);
}

TEST(Point2D, NullIsNoPointOfAGrid) {
    Grid2D<int> grid(4, 3);
    EXPECT_FALSE(grid.PointInRange(Point2D::Null));
    for (const auto& item : grid.GridCells()) EXPECT_NE(item.Coordinates(), Point2D::Null);
    // (1, 2) and (2, 1) share the hash 3 but stay separate members, while the repeated (1, 2) is
    // dropped.
    std::unordered_set<Point2D> set{Point2D(1, 2), Point2D(2, 1), Point2D(1, 2)};
    EXPECT_EQ(set.size(), 2u);
}

TEST(HexPoint2D, ThirdAxisEqualityAndText) {
    HexPoint2D p(1, 2);
    // The third axis is -x - y, which keeps the sum of all three at 0. The hash below leaves it
    // out, as it follows from the other two.
    EXPECT_EQ(p.Z(), -3);
    EXPECT_EQ(p.X() + p.Y() + p.Z(), 0);
    EXPECT_EQ(p.ToString(), u"{X: 1, Y: 2, Z: -3}");
    EXPECT_EQ(HexPoint2D(-4, 0).ToString(), u"{X: -4, Y: 0, Z: 4}");
    EXPECT_EQ(p.GetHashCode(), 1 ^ 2);
    EXPECT_TRUE(p.Equals(std::any(HexPoint2D(1, 2))));
    EXPECT_FALSE(p.Equals(std::any(Point2D(1, 2))));
    EXPECT_FALSE(p.Equals(Point2D(1, 2)));
    EXPECT_TRUE(HexPoint2D::Zero.IsZero());
    EXPECT_FALSE(HexPoint2D(0, -1).IsZero());
    EXPECT_EQ(HexPoint2D(INT_MAX, 1).Z(), INT_MIN);  // wraps around instead of overflowing
}

TEST(Grid2DDirectionExtensions, FollowsTheTurnTables) {
    using Op = Grid2DDirection (*)(Grid2DDirection);
    // Results are matched by position: entry i of a row is the turn of all[i]. Reordering this
    // list means reordering each row with it. For example, CW45 of north, at position 1, is
    // northeast.
    const D all[8] = {D::NorthWest, D::North,     D::NorthEast, D::West,
                      D::East,      D::SouthWest, D::South,     D::SouthEast};
    struct Row {
        const char* name;
        Op op;
        D results[8];
    } rows[] = {
        {"Opposite",
         Grid2DDirectionExtensions::Opposite,
         {D::SouthEast, D::South, D::SouthWest, D::East, D::West, D::NorthEast, D::North,
          D::NorthWest}},
        {"CW45",
         Grid2DDirectionExtensions::CW45,
         {D::North, D::NorthEast, D::East, D::NorthWest, D::SouthEast, D::West, D::SouthWest,
          D::South}},
        {"CCW45",
         Grid2DDirectionExtensions::CCW45,
         {D::West, D::NorthWest, D::North, D::SouthWest, D::NorthEast, D::South, D::SouthEast,
          D::East}},
        {"CW90",
         Grid2DDirectionExtensions::CW90,
         {D::NorthEast, D::East, D::SouthEast, D::North, D::South, D::NorthWest, D::West,
          D::SouthWest}},
        {"CCW90",
         Grid2DDirectionExtensions::CCW90,
         {D::SouthWest, D::West, D::NorthWest, D::South, D::North, D::SouthEast, D::East,
          D::NorthEast}},
    };
    for (const auto& row : rows) {
        for (int i = 0; i < 8; ++i) {
            EXPECT_EQ(row.op(all[i]), row.results[i]) << row.name << " of " << i;
        }
        // The casts produce values without an enumerator; each turn must throw for them, with an
        // empty parameter name.
        for (int bad : {-1, 8, 100}) {
            auto failure = grid_test::Catch([&] { row.op(static_cast<D>(bad)); });
            ASSERT_TRUE(failure) << row.name << " of " << bad;
            EXPECT_EQ(failure->kind, "ArgumentException");
            EXPECT_EQ(failure->param, "");
        }
    }
}

// Eight turns of 45 degrees or four of 90 lead back to the start, and larger turns equal repeated
// smaller ones. Turns that changed nothing would pass all of this, so the table test is needed as
// well.
TEST(Grid2DDirectionExtensions, TurnsComposeAroundTheCompass) {
    using namespace Grid2DDirectionExtensions;
    for (int i = 0; i < 8; ++i) {
        D start = static_cast<D>(i);
        D d45 = start, d90 = start, back = start;
        for (int k = 0; k < 8; ++k) d45 = CW45(d45);
        for (int k = 0; k < 4; ++k) d90 = CW90(d90);
        for (int k = 0; k < 8; ++k) back = CCW45(back);
        EXPECT_EQ(d45, start) << i;
        EXPECT_EQ(d90, start) << i;
        EXPECT_EQ(back, start) << i;
        EXPECT_EQ(Opposite(Opposite(start)), start) << i;
        EXPECT_EQ(CCW45(CW45(start)), start) << i;
        EXPECT_EQ(CW90(start), CW45(CW45(start))) << i;
        EXPECT_EQ(CCW90(start), CCW45(CCW45(start))) << i;
        EXPECT_EQ(Opposite(start), CW90(CW90(start))) << i;
    }
}

TEST(Grid2DAlignmentType, DescriptionsAreRegistered) {
    struct Case {
        Grid2DAlignmentType type;
        const char* name;
        const char* description;
    } cases[] = {
        {Grid2DAlignmentType::Horizontal, "Horizontal", "Horizontal"},
        {Grid2DAlignmentType::Vertical, "Vertical", "Vertical"},
        {Grid2DAlignmentType::DiagonalDirect, "DiagonalDirect", "Diagonal direct"},
        {Grid2DAlignmentType::DiagonalInverse, "DiagonalInverse", "Diagonal inverse"},
    };
    const engine::EnumInfo* info = engine::EnumRegistry::Find<Grid2DAlignmentType>();
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->typeName, "Extensions.Grid2DAlignmentType");
    EXPECT_FALSE(info->isFlags);
    // The exact count makes an added alignment type fail here until the count and the table are
    // extended.
    ASSERT_EQ(info->members.size(), 4u);
    for (const auto& c : cases) {
        // Each value is looked up for its name and description, then the name is parsed back to
        // the value, so both directions of the registry must agree.
        const engine::EnumMember* member = engine::EnumRegistry::Member(c.type);
        ASSERT_NE(member, nullptr) << c.name;
        EXPECT_EQ(member->name, c.name);
        EXPECT_EQ(member->description, c.description);
        EXPECT_EQ(engine::EnumRegistry::Parse<Grid2DAlignmentType>(c.name), c.type);
    }
    // The other enumerations of the grids carry their names for text forms, without descriptions.
    const engine::EnumMember* east = engine::EnumRegistry::Member(D::East);
    ASSERT_NE(east, nullptr);
    EXPECT_EQ(east->name, "East");
    EXPECT_EQ(east->description, "");
    EXPECT_EQ(engine::EnumRegistry::Member(Grid2DNeighborhood::Chessboard)->name, "Chessboard");
}
