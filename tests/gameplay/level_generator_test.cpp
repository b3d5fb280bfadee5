#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/errors.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "gameplay/shaft_geometry.h"
#include "support/shaft_harness.h"

using harness::Shaft;

TEST(LevelGenerator, RowsAndGoalStandAtTheirHeights) {
    // Rows start at -40 and lie 5 apart, and the goal takes the place of the row after the last.
    // Three rows stand at -40, -45 and -50 with the goal at -55. With no rows the goal moves up to
    // -40.
    struct Case {
        int rows;
        std::vector<float> heights;
        float goal;
    } cases[] = {
        {0, {}, -40},
        {3, {-40, -45, -50}, -55},
        {1, {-40}, -45},
    };
    for (const auto& c : cases) {
        Shaft shaft;
        shaft.Generate(harness::PlainLevel(c.rows));
        LevelGenerator& g = shaft.generator();
        ASSERT_EQ(g.blockRows.size(), c.heights.size());
        EXPECT_FLOAT_EQ(g.RowCount(), static_cast<float>(c.rows));
        for (std::size_t i = 0; i < c.heights.size(); ++i) {
            EXPECT_FLOAT_EQ(g.blockRows[i]->transform().localPosition().y, c.heights[i]);
            EXPECT_EQ(g.blockRows[i]->RowIndex(), static_cast<int>(i));
            EXPECT_FLOAT_EQ(g.blockRows[i]->blocks[2]->transform().localPosition().x, -6.0f);
        }
        ASSERT_TRUE(g.goal);
        EXPECT_FLOAT_EQ(g.goal->transform().localPosition().y, c.goal);
    }
}

TEST(LevelGenerator, GeneratingTwiceLeavesOneLevelOnceTheFrameEnds) {
    Shaft shaft;
    shaft.Generate(harness::PlainLevel(5));
    // Both calls fall in the same frame. Objects of the first level leave when the frame ends, so
    // without the step its five rows and goal could still be among the children.
    shaft.Generate(harness::PlainLevel(3));
    shaft.Step();
    EXPECT_EQ(shaft.generator().transform().childCount(), 4);  // three rows and a goal
    EXPECT_EQ(shaft.generator().blockRows.size(), 3u);
}

// The limit lies between a time scale of 0.1, which stops the rows, and 0.11, which lets them
// move. Above it the move is the full 0.5 and is not scaled by time.
TEST(LevelGenerator, RowsMoveByTheSwipeSpeedUnlessSlowedOrStopped) {
    struct Case {
        float timeScale;
        bool stopped;
        float expectedMove;
    } cases[] = {
        {1.0f, false, 0.5f}, {0.11f, false, 0.5f}, {0.1f, false, 0.0f},
        {0.0f, false, 0.0f}, {1.0f, true, 0.0f},
    };
    for (const auto& c : cases) {
        Shaft shaft;
        shaft.Generate(harness::PlainLevel(2));
        shaft.world.time().SetTimeScale(c.timeScale);
        shaft.swipe().isStopped = c.stopped;
        shaft.swipe().horizontalSpeed = 0.5f;
        float before = shaft.RowOffset(1);
        // Called directly, so exactly one move is applied with the speed set above and no frame
        // can change that speed first.
        shaft.generator().Update();
        EXPECT_NEAR(shaft.RowOffset(1) - before, c.expectedMove, 1e-5f)
            << c.timeScale << " " << c.stopped;
    }
}

// Row 0 stays out of the draw, so ten rows can give at most nine empty ones: a request for 50
// becomes 9, and a single row gives 0. A negative request counts as 0.
TEST(LevelGenerator, EmptyRowsBecomeRowsOfHolesAndKeepTheirPlace) {
    struct Case {
        int rows;
        int empty;
        int expectedEmpty;
    } cases[] = {
        {10, 3, 3}, {10, 0, 0}, {10, -2, 0}, {10, 9, 9}, {10, 50, 9}, {1, 5, 0},
    };
    for (const auto& c : cases) {
        Shaft shaft;
        LevelDefinition l = harness::PlainLevel(c.rows);
        l.blockChancePerRow = 0.5f;
        l.emptyRowCount = c.empty;
        shaft.Generate(l);
        auto& rows = shaft.generator().blockRows;
        ASSERT_EQ(static_cast<int>(rows.size()), c.rows);
        int empty = 0;
        for (std::size_t r = 0; r < rows.size(); ++r) {
            bool allHoles = true;
            for (auto& b : rows[r]->blocks) allHoles = allHoles && !b->IsSolid();
            if (allHoles) {
                ++empty;
                EXPECT_NE(r, 0u) << "row 0 is never left empty";
            }
        }
        // A row may come out all holes by chance too, so count at least the drawn ones.
        EXPECT_GE(empty, c.expectedEmpty) << c.rows << "/" << c.empty;
        // Here every row but row 0 is drawn, so chance cannot add another and the count must match
        // exactly.
        if (c.expectedEmpty == 9) {
            EXPECT_EQ(empty, 9);
        }
    }
}

// Valid indexes are 0 to 2. The value 3 is the nearest wrong one above them, where the goal
// stands.
TEST(LevelGenerator, MakeRowSafeRefusesARowOutsideTheLevel) {
    Shaft shaft;
    shaft.Generate(harness::PlainLevel(3));
    EXPECT_THROW(shaft.generator().MakeRowSafe(3), engine::ArgumentOutOfRangeException);
    EXPECT_THROW(shaft.generator().MakeRowSafe(-1), engine::ArgumentOutOfRangeException);
    shaft.generator().MakeRowSafe(2);
    for (auto& b : shaft.generator().blockRows[2]->blocks) EXPECT_TRUE(b->IsSafe());
}

TEST(LevelGenerator, TheGoalLightsOnce) {
    Shaft shaft;
    shaft.Generate(harness::PlainLevel(1));
    Goal* goal = shaft.generator().goal->GetComponent<Goal>();
    ASSERT_NE(goal, nullptr);
    goal->Light();
    auto& material = goal->GetComponent<engine::MeshRenderer>()->material();
    EXPECT_EQ(material.GetColor("_Color"), engine::Color(0, 0.5f, 0, 0.5f));
    EXPECT_EQ(material.GetColor("_RimColor"), engine::Color(0, 1, 0, 1));
    material.SetColor("_Color", engine::Color::White());
    goal->Light();
    EXPECT_EQ(material.GetColor("_Color"), engine::Color::White());
    EXPECT_TRUE(goal->lighted);
}

namespace {

// Every row's and block's local x, bit for bit.
std::vector<float> RowPlaces(const LevelGenerator& g, int first, int end) {
    std::vector<float> out;
    for (int i = std::max(first, 0); i < std::min<int>(end, static_cast<int>(g.blockRows.size()));
         ++i) {
        const BlockRow& row = *g.blockRows[static_cast<std::size_t>(i)];
        out.push_back(row.transform().localPosition().x);
        for (const auto& b : row.blocks) out.push_back(b->transform().localPosition().x);
    }
    return out;
}

// The ball (and the camera 4 units under it, as it follows) at a height.
void PutBallAt(Shaft& shaft, float y) {
    shaft.player().transform().SetPosition({0, y, 0});
    engine::Transform& view = shaft.camera().transform();
    view.SetPosition({0, y - 4, view.position().z});
}

}  // namespace

TEST(LevelGenerator, FarRowsStandStillAndComeNearWhereSlidingEveryFrameWouldHavePutThem) {
    // The same level twice: one generator slides only the rows near the ball and in view, the
    // other (told of no ball) every row. The ball goes down the shaft, back to the top, and down
    // again, under slides both ways, fast and slow, past the ring's seam and far enough for
    // the rows' offsets to be brought back within a ring width.
    Shaft near, every;
    every.generator().ball = {};
    LevelDefinition level = harness::PlainLevel(160, "Far rows");
    level.blockChancePerRow = 0.6f;
    near.Generate(level);
    every.Generate(level);
    const auto frame = [&](int f, float y) {
        const float speed =
            (f % 97 < 60 ? 1.0f : -1.0f) * (0.05f + 2.9f * static_cast<float>(f % 7) / 6);
        for (Shaft* s : {&near, &every}) {
            PutBallAt(*s, y);
            s->swipe().horizontalSpeed = speed;
            s->generator().Update();
        }
        // Around the ball, every frame: the rows it can meet and the player can see.
        const int row = ShaftGeometry::RowBelow(y);
        ASSERT_EQ(RowPlaces(near.generator(), row - 3, row + 4),
                  RowPlaces(every.generator(), row - 3, row + 4))
            << "frame " << f;
    };
    int f = 0;
    for (float y = 0; y > LevelGenerator::RowHeight(159); y -= 0.7f) frame(f++, y);
    // Most rows stood still all the way down.
    EXPECT_LT(near.generator().slidingRowCount(), 30u);
    EXPECT_EQ(every.generator().slidingRowCount(), 160u);
    for (float y = 0; y > LevelGenerator::RowHeight(80); y -= 2.3f) frame(f++, y);
    near.generator().CatchUpAllRows();
    EXPECT_EQ(RowPlaces(near.generator(), 0, 160), RowPlaces(every.generator(), 0, 160));
}

TEST(LevelGenerator, APhysicsStepNeverMeetsARowLeftBehind) {
    // Slides with the ball at the top, then the ball put deep down between frames: before the
    // next physics step the rows around it stand where the slides put them.
    Shaft near, every;
    every.generator().ball = {};
    near.Generate(harness::PlainLevel(100));
    every.Generate(harness::PlainLevel(100));
    for (int f = 0; f < 40; ++f) {
        for (Shaft* s : {&near, &every}) {
            s->swipe().horizontalSpeed = 1.3f;
            s->generator().Update();
        }
    }
    const float y = LevelGenerator::RowHeight(70) + 2;
    for (Shaft* s : {&near, &every}) {
        s->player().transform().SetPosition({0, y, 0});
        s->generator().FixedUpdate();
    }
    // The ball is over row 70: rows 69 to 71 are within its reach.
    EXPECT_EQ(RowPlaces(near.generator(), 69, 72), RowPlaces(every.generator(), 69, 72));
}

TEST(LevelGenerator, AWiderViewBringsTheRowsNowSeenWhereTheSlidesPutThem) {
    Shaft near, every;
    every.generator().ball = {};
    near.Generate(harness::PlainLevel(100));
    every.Generate(harness::PlainLevel(100));
    const float y = LevelGenerator::RowHeight(30) + 2;
    for (int f = 0; f < 40; ++f) {
        for (Shaft* s : {&near, &every}) {
            PutBallAt(*s, y);
            s->swipe().horizontalSpeed = 0.9f;
            s->generator().Update();
        }
    }
    // Far below the ball, out of the first view: left behind so far.
    EXPECT_NE(RowPlaces(near.generator(), 50, 52), RowPlaces(every.generator(), 50, 52));
    for (Shaft* s : {&near, &every}) {
        s->generator().camera->fieldOfView = 120;  // about twenty rows each way
        s->swipe().horizontalSpeed = 0.4f;
        s->generator().Update();
    }
    EXPECT_EQ(RowPlaces(near.generator(), 20, 52), RowPlaces(every.generator(), 20, 52));
}

TEST(LevelGenerator, WithoutABallEveryRowSlides) {
    Shaft shaft;
    shaft.generator().ball = {};
    shaft.Generate(harness::PlainLevel(50));
    shaft.swipe().horizontalSpeed = 0.75f;
    shaft.generator().Update();
    EXPECT_EQ(shaft.generator().slidingRowCount(), 50u);
    EXPECT_FLOAT_EQ(shaft.RowOffset(49), 0.75f);
}

#include "advertising/adapters/admob_ads_adapter.h"
#include "advertising/adapters/zephra_ads_adapter.h"
#include "advertising/ads_manager.h"
#include "services/tessel_unit.h"

TEST(ShaftScene, CarriesTheServiceUnitWithTheAdNetworksInOrder) {
    Shaft shaft;
    auto* unit = shaft.world.FindObjectOfType<TesselEntity::TesselUnit>();
    ASSERT_NE(unit, nullptr);
    auto adapters = unit->gameObject().GetComponents<TesselEntity::AdsAdapter>();
    ASSERT_EQ(adapters.size(), 2u);
    // The casts check the kind at each position, so swapping the two adapters on the object fails
    // the test even though the count stays right.
    EXPECT_NE(dynamic_cast<TesselEntity::AdmobAdsAdapter*>(adapters[0]), nullptr);
    EXPECT_NE(dynamic_cast<TesselEntity::ZephraAdsAdapter*>(adapters[1]), nullptr);
    EXPECT_NE(unit->gameObject().GetComponent<TesselEntity::AdsManager>(), nullptr);
}
