#include "gameplay/block_row.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/runtime/string_hash.h"
#include "engine/runtime/system_random.h"
#include "support/shaft_harness.h"

using harness::Shaft;

namespace {

LevelDefinition Level(float blocks, float deadly, int rows = 12, const char* name = "Rows") {
    LevelDefinition l = harness::PlainLevel(rows, name);
    l.blockChancePerRow = blocks;
    l.deadlyBlocksChancePerRow = deadly;
    return l;
}

int SolidCount(const BlockRow& row) {
    int n = 0;
    for (auto& b : row.blocks) n += b->IsSolid() ? 1 : 0;
    return n;
}

}  // namespace

TEST(BlockRow, FirstRowIsSafeAndHoldsTheStartSlot) {
    for (float chance : {0.0f, 0.3f, 0.6f, 1.0f}) {
        Shaft shaft;
        shaft.Generate(Level(chance, 1.0f));
        BlockRow& row0 = *shaft.generator().blockRows[0];
        for (auto& h : row0.blocks) {
            EXPECT_FALSE(h->IsDeadly());
            if (h->IsSolid()) {
                EXPECT_TRUE(h->IsSafe());
            }
            // Holes drawn as holes take no safe flag (the too-full rule may pierce safe blocks).
            if (chance == 0.0f && !h->IsSolid()) {
                EXPECT_FALSE(h->IsSafe());
            }
        }
        if (chance == 0.0f) {
            // Only the start slot is solid (the too-full rule cannot apply to one block).
            EXPECT_TRUE(row0.blocks[4]->IsSolid());
            EXPECT_EQ(SolidCount(row0), 1);
            for (std::size_t r = 1; r < shaft.generator().blockRows.size(); ++r) {
                EXPECT_EQ(SolidCount(*shaft.generator().blockRows[r]), 0);
            }
        }
    }
}

TEST(BlockRow, TooFullRowsLoseOneOrTwoBlocks) {
    Shaft shaft;
    shaft.Generate(Level(1.0f, 0.0f, 40));
    for (auto& row : shaft.generator().blockRows) {
        int solid = SolidCount(*row);
        EXPECT_TRUE(solid == 8 || solid == 9) << "row " << row->RowIndex() << ": " << solid;
    }
}

TEST(BlockRow, EveryBlockBelowTheFirstRowIsDeadlyAtChanceOne) {
    Shaft shaft;
    shaft.Generate(Level(0.5f, 1.0f));
    auto& rows = shaft.generator().blockRows;
    for (std::size_t r = 1; r < rows.size(); ++r) {
        for (auto& b : rows[r]->blocks) {
            if (!b->IsSolid()) continue;
            EXPECT_TRUE(b->IsDeadly());
            EXPECT_EQ(b->Color(), BlockColor::Red);
        }
    }
}

TEST(BlockRow, SameLevelSameLayout) {
    auto layout = [](const LevelDefinition& l) {
        Shaft shaft;
        shaft.Generate(l);
        std::string s;
        for (auto& row : shaft.generator().blockRows) {
            for (auto& b : row->blocks) s += !b->IsSolid() ? '.' : (b->IsDeadly() ? 'x' : '#');
            s += '|';
        }
        return s;
    };
    LevelDefinition a = Level(0.6f, 0.3f, 20, "Same");
    EXPECT_EQ(layout(a), layout(a));
    EXPECT_NE(layout(a), layout(Level(0.6f, 0.3f, 20, "Other")));
    // The seed is the name's hash plus the row number, wrapping.
    EXPECT_EQ(BlockRow::Seed(a, 3),
              static_cast<std::int32_t>(
                  static_cast<std::uint32_t>(engine::StringHash(std::string("Same"))) + 3u));
}

TEST(BlockRow, MakeSafeKeepsHolesAndDisarmsDeadlyBlocks) {
    Shaft shaft;
    shaft.Generate(Level(0.6f, 1.0f));
    BlockRow& row = *shaft.generator().blockRows[2];
    std::vector<bool> solid;
    for (auto& b : row.blocks) solid.push_back(b->IsSolid());
    row.MakeSafe();
    for (std::size_t i = 0; i < row.blocks.size(); ++i) {
        EXPECT_EQ(row.blocks[i]->IsSolid(), solid[i]);
        EXPECT_FALSE(row.blocks[i]->IsDeadly());
        EXPECT_TRUE(row.blocks[i]->IsSafe());
    }
}

TEST(BlockRow, AHardHitBreaksTheWholeRowAndItMovesNoMore) {
    Shaft shaft;
    shaft.Generate(Level(1.0f, 1.0f, 3));
    BlockRow& row = *shaft.generator().blockRows[1];
    std::vector<engine::Handle<Block>> broken = row.blocks;
    std::vector<bool> deadly;
    for (auto& b : broken) deadly.push_back(b->IsDeadly());
    broken[0]->HitHard();
    EXPECT_TRUE(row.blocks.empty());
    float x = broken[3]->transform().position().x;
    row.Move(1.0f);
    row.MakeSafe();
    EXPECT_FLOAT_EQ(broken[3]->transform().position().x, x);
    for (std::size_t i = 0; i < broken.size(); ++i) {  // MakeSafe reached none of them
        EXPECT_EQ(broken[i]->IsDeadly(), deadly[i]);
        EXPECT_FALSE(broken[i]->IsSafe());
    }
    shaft.Step(2);
    for (auto& b : broken) {
        ASSERT_TRUE(b);  // the break-up plays where the blocks stand
        EXPECT_FALSE(b->coll->enabled());
    }
}

TEST(BlockRow, ATemplateMarkedSafeMakesEveryBlockSafe) {
    Shaft shaft;
    BlockRow* rowTemplate = shaft.generator().blockRowTemplate.Get();
    rowTemplate->blockTemplate->isSafe = true;
    shaft.Generate(Level(0.7f, 1.0f));
    for (auto& row : shaft.generator().blockRows) {
        for (auto& b : row->blocks) {
            EXPECT_FALSE(b->IsDeadly());
            if (b->IsSolid()) {
                EXPECT_TRUE(b->IsSafe());
            }
        }
    }
}

// The layout replays from the seed: one draw for a hole, two for a block, then the too-full
// rule's two integer draws. A generator that skipped the deadly draw of row 0, or drew it for a
// hole, would shift every later slot.
TEST(BlockRow, DrawsOncePerHoleTwicePerBlockAndTwiceMoreForATooFullRow) {
    const LevelDefinition level = Level(0.75f, 0.4f, 6, "Draws");
    Shaft shaft;
    shaft.Generate(level);
    int tooFull = 0, deadly = 0;
    for (int r = 0; r < level.rowCount; ++r) {
        engine::SystemRandom random(BlockRow::Seed(level, r));
        struct Slot {
            bool solid, deadly;
        };
        std::vector<Slot> expected;
        int solid = 0;
        for (int i = 0; i < BlockRow::kSlots; ++i) {
            double chance = (r == 0 && i == 4) ? 1.0 : level.blockChancePerRow;
            Slot s{false, false};
            if (random.NextDouble() < chance) {
                s.solid = true;
                s.deadly = random.NextDouble() < (r == 0 ? 0.0 : level.deadlyBlocksChancePerRow);
            }
            solid += s.solid ? 1 : 0;
            expected.push_back(s);
        }
        if (solid >= 7) {
            ++tooFull;
            for (int k = 0; k < 2; ++k) expected[static_cast<std::size_t>(random.Next(10))] = {};
        }
        for (int i = 0; i < BlockRow::kSlots; ++i) {
            const Block& b = shaft.Slot(r, i);
            EXPECT_EQ(b.IsSolid(), expected[static_cast<std::size_t>(i)].solid) << r << "/" << i;
            EXPECT_EQ(b.IsDeadly(), expected[static_cast<std::size_t>(i)].deadly) << r << "/" << i;
            deadly += b.IsDeadly() ? 1 : 0;
        }
    }
    EXPECT_GT(tooFull, 0);  // the case covers both paths
    EXPECT_GT(deadly, 0);
}

TEST(BlockRow, ASlidingRowKeepsItsBlocksOnTheRingAndItsOffsetBoundedHoweverFarItGoes) {
    // The row's transform carries its blocks; each block wraps on its own, and the row's own
    // offset is brought back within a ring width, so a long drag one way loses no precision.
    Shaft shaft;
    shaft.Generate(Level(1.0f, 0.0f, 3));
    BlockRow& row = *shaft.generator().blockRows[1];
    auto slotOf = [](float x) {  // which of the ten ring places the x stands on
        float k = (x - ShaftGeometry::kFirstSlotX) / ShaftGeometry::kSlotWidth;
        return static_cast<int>(std::lround(k) % ShaftGeometry::kSlots + ShaftGeometry::kSlots) %
               ShaftGeometry::kSlots;
    };
    for (float speed : {1.7f, -2.3f}) {
        for (int step = 0; step < 400; ++step) {
            row.Move(speed);
            ASSERT_LE(std::abs(row.transform().localPosition().x), ShaftGeometry::kRingWidth);
            std::vector<bool> taken(ShaftGeometry::kSlots, false);
            const float shift = row.transform().position().x - ShaftGeometry::SlotX(0);
            for (auto& b : row.blocks) {
                float x = b->transform().position().x;
                ASSERT_GE(x, -ShaftGeometry::kRingHalfWidth - std::abs(speed)) << step;
                ASSERT_LE(x, ShaftGeometry::kRingHalfWidth + std::abs(speed)) << step;
                // Still a whole number of slots from its neighbours: one block per ring place.
                int place = slotOf(x - shift + ShaftGeometry::SlotX(0));
                ASSERT_FALSE(taken[static_cast<std::size_t>(place)]) << step;
                taken[static_cast<std::size_t>(place)] = true;
            }
        }
    }
}

// A distance brought into the ring's period (-15, 15], at the edges and far beyond them.
TEST(ShaftGeometryTest, WrapBringsADistanceIntoTheRing) {
    const struct {
        float d, wrapped;
    } cases[] = {{0, 0},    {14.5f, 14.5f},  {-14.5f, -14.5f}, {15, 15},
                 {-15, 15}, {15.5f, -14.5f}, {-15.5f, 14.5f},  {30, 0},
                 {45, 15},  {-44, -14},      {301, 1},         {-299, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.d);
        EXPECT_FLOAT_EQ(ShaftGeometry::Wrap(c.d), c.wrapped);
    }
    EXPECT_TRUE(std::signbit(ShaftGeometry::Wrap(-0.0f)));
    EXPECT_TRUE(std::isnan(ShaftGeometry::Wrap(std::nanf(""))));
}
