// World queries and collider shapes.
#include <cmath>

#include "physics_fixture.h"

using namespace physics_test;

TEST_F(PhysicsTest, RaycastFindsTheNearestColliderItEnters) {
    auto& near = Box("near", {0, 0, 0});
    auto& far = Box("far", {5, 0, 0});
    Box("aside", {2.5f, 3, 0});
    auto hit = physics().Raycast({-5, 0, 0}, {2, 0, 0});  // any length of direction
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider, &Coll(near));
    EXPECT_FLOAT_EQ(hit->distance, 4.5f);
    EXPECT_TRUE(Near(hit->point, {-0.5f, 0, 0}));
    EXPECT_TRUE(Near(hit->normal, {-1, 0, 0}));
    EXPECT_FALSE(physics().Raycast({-5, 0, 0}, {1, 0, 0}, 4.0f));
    // A ray starting inside a collider passes out of it.
    hit = physics().Raycast({0, 0, 0}, {1, 0, 0});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider, &Coll(far));
    EXPECT_FLOAT_EQ(hit->distance, 4.5f);
    // Triggers are hit unless left out.
    Coll(near).isTrigger = true;
    EXPECT_EQ(physics().Raycast({-5, 0, 0}, {1, 0, 0}, 100)->collider, &Coll(near));
    EXPECT_EQ(physics().Raycast({-5, 0, 0}, {1, 0, 0}, 100, false)->collider, &Coll(far));
}

TEST_F(PhysicsTest, RaycastSeesCollidersMovedByCodeAndSpheres) {
    auto& ball = Ball("ball", {0, 10, 0}, {});
    auto& box = Box("box", {50, 0, 0});
    auto hit = physics().Raycast({0, 20, 0}, {0, -1, 0}, 100);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider, &Coll(ball));
    EXPECT_FLOAT_EQ(hit->distance, 9.5f);
    EXPECT_TRUE(Near(hit->normal, {0, 1, 0}));
    ball.SetActive(false);
    EXPECT_FALSE(physics().Raycast({0, 20, 0}, {0, -1, 0}, 100));
    box.transform().SetPosition({0, 0, 0});
    hit = physics().Raycast({0, 20, 0}, {0, -1, 0});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider, &Coll(box));
}

TEST_F(PhysicsTest, OverlapSphereListsTouchingCollidersInRegistrationOrder) {
    auto& a = Box("a", {5, 0, 0});
    auto& b = Box("b", {0, 0, 0}, {1, 1, 1}, true);
    Box("c", {10, 0, 0});
    auto& d = Ball("d", {2.5f, 2.5f, 0}, {}, 0.5f);
    std::vector<Collider*> found = physics().OverlapSphere({2.5f, 0, 0}, 2.0f);
    EXPECT_EQ(found, (std::vector<Collider*>{&Coll(a), &Coll(b), &Coll(d)}));  // touching counts
    found = physics().OverlapSphere({2.5f, 0, 0}, 2.0f, false);
    EXPECT_EQ(found, (std::vector<Collider*>{&Coll(a), &Coll(d)}));
    EXPECT_TRUE(physics().OverlapSphere({2.5f, 0, 0}, 1.9f).empty());
    EXPECT_EQ(physics().OverlapSphere({0, 0, 0}, 0).size(), 1u);
}

TEST_F(PhysicsTest, QueriesRefuseBadArguments) {
    auto expectParam = [](auto call, const char* param) {
        try {
            call();
            ADD_FAILURE() << "no exception for " << param;
        } catch (const ArgumentException& e) {
            EXPECT_EQ(e.ParamName(), param);
        }
    };
    expectParam([&] { physics().Raycast({0, 0, 0}, {0, 0, 0}); }, "direction");
    expectParam([&] { physics().Raycast({0, 0, 0}, {NAN, 0, 0}); }, "direction");
    expectParam([&] { physics().Raycast({INFINITY, 0, 0}, {1, 0, 0}); }, "origin");
    expectParam([&] { physics().Raycast({0, 0, 0}, {1, 0, 0}, -1); }, "maxDistance");
    expectParam([&] { physics().OverlapSphere({0, 0, 0}, -1); }, "radius");
    expectParam([&] { physics().OverlapSphere({0, NAN, 0}, 1); }, "center");
    expectParam([&] { physics().SetCellSize(0); }, "size");
    EXPECT_THROW(physics().Raycast({0, 0, 0}, {1, 0, 0}, NAN), ArgumentOutOfRangeException);
}

TEST_F(PhysicsTest, ShapesFollowScaleAndQuarterTurns) {
    auto& parent = world.CreateObject("parent");
    parent.transform().SetLocalScale({2, 1, 1});
    auto& boxObject = world.CreateObject("box", &parent.transform());
    boxObject.transform().SetLocalPosition({1, 0, 0});
    boxObject.transform().SetLocalEulerAngles({0, 0, 90});
    auto& box = boxObject.AddComponent<BoxCollider>();
    box.SetSize({1, 3, 1});
    box.SetCenter({0, 1, 0});
    Bounds b = box.bounds();
    // The local y axis points along -x after the quarter turn, scaled by the parent's 2.
    EXPECT_TRUE(Near(b.center, {0, 0, 0}));
    EXPECT_TRUE(Near(b.size, {6, 1, 1}));

    auto& ballObject = world.CreateObject("ball");
    ballObject.transform().SetPosition({0, 5, 0});
    ballObject.transform().SetLocalScale({1, -3, 2});
    auto& sphere = ballObject.AddComponent<SphereCollider>();
    sphere.SetRadius(0.5f);
    EXPECT_TRUE(Near(sphere.bounds().size, {3, 3, 3}));
    EXPECT_FALSE(sphere.attachedRigidbody());
}

TEST_F(PhysicsTest, CellSizeOnlyChangesSpeedNotResults) {
    physics().SetCellSize(0.25f);
    EXPECT_FLOAT_EQ(physics().cellSize(), 0.25f);
    auto& ball = Ball("ball", {0, 10, 0}, {0, -4, 0});
    auto& wall = Box("wall", {0, 0, 0}, {40, 1, 40});  // far more cells than one collider may hold
    world.Step(5);
    EXPECT_EQ(Rec(ball).enters.size(), 1u);
    EXPECT_LE(Gap(Coll(ball), Coll(wall)), PhysicsWorld::contactOffset);
    physics().SetCellSize(100);
    EXPECT_EQ(physics().OverlapSphere({0, 0.5f, 0}, 0.1f).size(), 2u);
}

TEST_F(PhysicsTest, ACollidersMoveThroughItsParentAndAChangeOfItsSettingsAreSeen) {
    // Physics reads again only what moved or changed: a parent's move must count for its
    // children, and a size set after the collider joined must count although nothing moved.
    auto& row = world.CreateObject("row");
    auto& block = Box("block", {0, 0, 0}, {1, 1, 1}, false, &row.transform());
    world.Step();
    EXPECT_EQ(physics().OverlapSphere({5, 0, 0}, 0.1f).size(), 0u);
    row.transform().SetPosition({5, 0, 0});
    ASSERT_EQ(physics().OverlapSphere({5, 0, 0}, 0.1f).size(), 1u);
    EXPECT_EQ(physics().OverlapSphere({0, 0, 0}, 0.1f).size(), 0u);
    static_cast<BoxCollider&>(Coll(block)).SetSize({20, 1, 1});
    EXPECT_EQ(physics().OverlapSphere({14, 0, 0}, 0.1f).size(), 1u);
    block.transform().SetLocalPosition({1, 0, 0});  // the child itself, after its parent
    EXPECT_EQ(physics().OverlapSphere({15.4f, 0, 0}, 0.1f).size(), 1u);
}

TEST_F(PhysicsTest, ACarriedColliderIsSeenWhereverAnyChangeUpOrDownItsChainPutsIt) {
    // A collider under a parent that slides is followed through the parent alone, its own
    // transform never asked; each change below must still bring it to its true place. Each
    // step is checked by a query, which reads everything that changed first.
    auto& top = world.CreateObject("top");
    auto& row = world.CreateObject("row", &top.transform());
    auto& other = world.CreateObject("other", &top.transform());
    other.transform().SetLocalPosition({0, -10, 0});
    auto& block = Box("block", {2, 0, 0}, {1, 1, 1}, false, &row.transform());
    world.Step();
    struct Case {
        const char* change;
        std::function<void()> apply;
        Vector3 expected;  // the block's centre in the world
    } cases[] = {
        {"the row slides",
         [&] {
             row.transform().Translate({3, 0, 0});
         },
         {5, 0, 0}},
        {"and again",
         [&] {
             row.transform().Translate({0.5f, 0, 0});
         },
         {5.5f, 0, 0}},
        {"the row drops",
         [&] {
             row.transform().Translate({0, -2, 0});
         },
         {5.5f, -2, 0}},
        {"the top moves",
         [&] {
             top.transform().SetPosition({1, 0, 0});
         },
         {6.5f, -2, 0}},
        {"the block's own step",
         [&] {
             block.transform().SetLocalPosition({-2, 0, 0});
         },
         {2.5f, -2, 0}},
        {"the row slides on",
         [&] {
             row.transform().Translate({1, 0, 0});
         },
         {3.5f, -2, 0}},
        {"the top turns a quarter",
         [&] {
             top.transform().SetLocalEulerAngles({0, 0, 90});
         },
         {1 + 2, 2.5f, 0}},
        {"the top turns back",
         [&] {
             top.transform().SetLocalEulerAngles({0, 0, 0});
         },
         {3.5f, -2, 0}},
        {"the block changes rows",
         [&] { block.transform().SetParent(&other.transform(), false); },
         {1 - 2, -10, 0}},
        {"the old row slides",
         [&] {
             row.transform().Translate({4, 0, 0});
         },
         {-1, -10, 0}},
        {"the new row slides",
         [&] {
             other.transform().Translate({4, 0, 0});
         },
         {3, -10, 0}},
    };
    for (const Case& c : cases) {
        c.apply();
        world.Step();
        auto found = physics().OverlapSphere(c.expected, 0.1f);
        ASSERT_EQ(found.size(), 1u) << c.change;
        EXPECT_EQ(found[0], &Coll(block)) << c.change;
        EXPECT_TRUE(physics().OverlapSphere(c.expected + Vector3{1.2f, 0, 0}, 0.1f).empty())
            << c.change;
    }
}

TEST_F(PhysicsTest, SettingsAndLeavingAParentAreSeenAndAGoneParentIsNeverReadAgain) {
    auto& row = world.CreateObject("row");
    auto& other = world.CreateObject("other");
    other.transform().SetPosition({0, -10, 0});
    auto& a = Box("a", {0, 0, 0}, {1, 1, 1}, false, &row.transform());
    auto& b = Box("b", {3, 0, 0}, {1, 1, 1}, false, &row.transform());
    world.Step();
    row.transform().Translate({1, 0, 0});
    world.Step();
    auto& box = static_cast<BoxCollider&>(Coll(a));
    box.SetCenter({0, 2, 0});  // a setting of a carried collider
    EXPECT_EQ(physics().OverlapSphere({1, 2, 0}, 0.1f).size(), 1u);
    box.SetSize({1, 1, 5});
    EXPECT_EQ(physics().OverlapSphere({1, 2, 2.4f}, 0.1f).size(), 1u);
    // One collider leaves the row, the row goes with the other: the group the row carried is
    // gone before the row's memory is, and the one that left follows its new parent.
    a.transform().SetParent(&other.transform(), false);
    world.Destroy(row);
    world.Step();
    other.transform().Translate({2, 0, 0});
    world.Step();
    auto found = physics().OverlapSphere({2, -8, 0}, 0.1f);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0], &box);
    EXPECT_TRUE(physics().OverlapSphere({4, 0, 0}, 0.1f).empty());  // b went with its row
    (void)b;
}

TEST_F(PhysicsTest, ABallLandsOnACarriedBlockAfterItsRowSlidUnseenForManySteps) {
    // The row's blocks are brought up to date only when something looks near them: after many
    // unseen slides, a falling ball, a long ray (which looks at everything) and a small probe
    // all find each block where it is now.
    auto& row = world.CreateObject("row");
    Box("left", {-3, 0, 0}, {1, 1, 1}, false, &row.transform());
    auto& middle = Box("middle", {0, 0, 0}, {1, 1, 1}, false, &row.transform());
    Box("right", {3, 0, 0}, {1, 1, 1}, false, &row.transform());
    world.Step();
    for (int i = 0; i < 40; ++i) {
        row.transform().Translate({0.25f, 0, 0});
        world.Step();
    }
    // The middle block is at x = 10 now; the ball falls onto it from above.
    auto& ball = Ball("ball", {10, 6, 0}, {0, -1, 0});
    world.Step(8);
    ASSERT_EQ(Rec(ball).enters.size(), 1u);
    EXPECT_EQ(Rec(ball).enters[0].gameObject.Get(), &middle);
    EXPECT_LE(Gap(Coll(ball), Coll(middle)), PhysicsWorld::contactOffset);
    auto hit = physics().Raycast({-1000, 0, 0}, {1, 0, 0}, 5000);
    ASSERT_TRUE(hit);
    EXPECT_FLOAT_EQ(hit->point.x, 6.5f);  // the left block's face, at 7 - 0.5
    EXPECT_EQ(physics().OverlapSphere({13, 0, 0}, 0.1f).size(), 1u);
    EXPECT_TRUE(physics().OverlapSphere({3, 0, 0}, 0.1f).empty());
}

TEST_F(PhysicsTest, RowsOfCarriedBlocksAreFoundAsALookAtEveryColliderFindsThem) {
    // Queries pass over a carried row whose box misses them without looking at its blocks, and
    // a row's box only grows while its blocks slide on their own. The same scene looked at whole
    // (cells so small that every query covers more than the grid answers for) must give the same
    // answers everywhere, blocks just touching included.
    World whole;
    whole.GetSystem<PhysicsWorld>().SetCellSize(0.001f);
    struct Scene {
        std::vector<Transform*> rows;
        std::vector<Transform*> blocks;
    };
    auto build = [](World& w) {
        Scene scene;
        for (int r = 0; r < 6; ++r) {
            GameObject& row = w.CreateObject("row" + std::to_string(r));
            row.transform().SetPosition({0.37f * static_cast<float>(r), -3.0f * r, 0});
            for (int i = 0; i < 10; ++i) {
                GameObject& b = w.CreateObject("b", &row.transform());
                b.transform().SetLocalPosition({3.0f * i - 13.5f, 0, 0});
                b.AddComponent<BoxCollider>().SetSize({2.9f, 1, 2.9f});
                scene.blocks.push_back(&b.transform());
            }
            scene.rows.push_back(&row.transform());
        }
        return scene;
    };
    Scene near = build(world);
    Scene all = build(whole);
    std::uint32_t seed = 7;
    auto next = [&seed] {
        seed = seed * 1664525u + 1013904223u;
        return static_cast<float>(seed >> 8) / static_cast<float>(1u << 24);
    };
    for (int step = 0; step < 40; ++step) {
        for (std::size_t r = 0; r < near.rows.size(); ++r) {
            Vector3 p = near.rows[r]->position() + Vector3{next() * 2 - 1, 0, 0};
            near.rows[r]->SetPosition(p);
            all.rows[r]->SetPosition(p);
        }
        // Some blocks slide on their own, round the ring or (now and then) far out and back.
        for (int k = 0; k < 6; ++k) {
            const auto b = static_cast<std::size_t>(next() * 59.99f);
            Vector3 p = near.blocks[b]->localPosition();
            p.x += step % 9 == 0 ? (p.x > 50 ? -60.0f : 60.0f) : next() * 8 - 4;
            if (p.x > 15 && p.x < 45) p.x -= 30;
            if (p.x < -15) p.x += 30;
            near.blocks[b]->SetLocalPosition(p);
            all.blocks[b]->SetLocalPosition(p);
        }
        world.Step();
        whole.Step();
        for (int q = 0; q < 25; ++q) {
            // Half of them on a row's top or bottom face, where a block only just touches.
            float y = q % 2 ? -3.0f * static_cast<float>(q % 6) + 0.5f + 0.25f : -18 * next() + 1;
            Vector3 c{next() * 100 - 30, y, next() * 4 - 2};
            const float radius = q % 2 ? 0.25f : next() * 2;
            auto a = physics().OverlapSphere(c, radius);
            auto b = whole.GetSystem<PhysicsWorld>().OverlapSphere(c, radius);
            ASSERT_EQ(a.size(), b.size()) << "step " << step << " query " << q;
            for (std::size_t k = 0; k < a.size(); ++k) {
                EXPECT_EQ(a[k]->transform().position(), b[k]->transform().position());
            }
        }
    }
}
