/*
 * Tests how animator controllers are built and how their tracks are evaluated, without a world or
 * a running animator. Bad definitions must throw at the builder call that introduces them, naming
 * the offending argument. Tracks are then sampled directly, and the property registry is shown to
 * decide which property names a track may use.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/animation/animated_properties.h"
#include "engine/animation/animator_controller.h"
#include "engine/errors.h"

using namespace engine;

TEST(AnimatorControllerTest, BuildingRefusesWhatCouldNeverRun) {
    // Every case gets a fresh controller, because a failing build can leave changes behind: the
    // "unknown property" case adds the state "Out" before its track is refused, and "unknown
    // default" relies on "Out" not existing.
    auto make = [] {
        auto c = std::make_shared<AnimatorController>("Panel");
        c->AddBool("Shown").AddTrigger("Show").AddInt("CurrentRow").AddFloat("Speed");
        c->AddState("Hidden", 0);
        c->AddState("In", 0.25f);
        return c;
    };
    struct Case {
        const char* what;
        std::function<void(AnimatorController&)> build;
        // The argument name the exception must carry, which proves that the call failed for the
        // intended reason.
        const char* param;
    };
    const Case cases[] = {
        {"duplicate parameter", [](AnimatorController& c) { c.AddBool("Shown"); }, "name"},
        {"unnamed parameter", [](AnimatorController& c) { c.AddInt(""); }, "name"},
        {"duplicate state", [](AnimatorController& c) { c.AddState("In", 1); }, "name"},
        {"state named like any state", [](AnimatorController& c) { c.AddState("Any State", 1); },
         "name"},
        {"negative length", [](AnimatorController& c) { c.AddState("Out", -1); }, "length"},
        {"unknown source", [](AnimatorController& c) { c.AddTransition("Nowhere", "In"); }, "from"},
        {"unknown target", [](AnimatorController& c) { c.AddTransition("In", "Nowhere"); }, "to"},
        {"unknown parameter",
         [](AnimatorController& c) {
             c.AddTransition("Hidden", "In").When("Visible", ConditionMode::If);
         },
         "parameter"},
        {"bool compared",
         [](AnimatorController& c) {
             c.AddTransition("Hidden", "In").When("Shown", ConditionMode::Greater, 1);
         },
         "mode"},
        {"trigger negated",
         [](AnimatorController& c) {
             c.AddTransition("Hidden", "In").When("Show", ConditionMode::IfNot);
         },
         "mode"},
        {"float equality",
         [](AnimatorController& c) {
             c.AddTransition("Hidden", "In").When("Speed", ConditionMode::Equals, 1);
         },
         "mode"},
        {"int as bool",
         [](AnimatorController& c) {
             c.AddTransition("Hidden", "In").When("CurrentRow", ConditionMode::If);
         },
         "mode"},
        {"unknown property",
         [](AnimatorController& c) {
             c.AddState("Out", 1).Track("", "Transform.wobble", {{0, 1.0f}});
         },
         "property"},
        {"no keys",
         [](AnimatorController& c) { c.AddState("Out", 1).Track("", "CanvasGroup.alpha", {}); },
         "keys"},
        {"unknown default", [](AnimatorController& c) { c.SetDefaultState("Out"); }, "name"},
    };
    for (const Case& c : cases) {
        auto controller = make();
        try {
            c.build(*controller);
            // Reached only when the build did not throw. The failure is not fatal, so the
            // remaining cases still run.
            ADD_FAILURE() << c.what << " was accepted";
        } catch (const ArgumentException& e) {
            EXPECT_EQ(e.ParamName(), c.param) << c.what;
        }
    }
    auto ok = make();
    // The accepted counterparts of the refused conditions: an int may be compared with Greater,
    // and a trigger may be tested with If.
    ok->AddTransition("Hidden", "In")
        .When("CurrentRow", ConditionMode::Greater, 3)
        .When("Show", ConditionMode::If);
    ok->AddTransition(AnimatorController::kAnyState, "Hidden").AfterExitTime(0.5f);
    EXPECT_EQ(ok->transitions().size(), 2u);
    // A transition from any state has no source index, so it is stored as -1.
    EXPECT_EQ(ok->transitions()[1].from, -1);
    // Indices follow the order of adding, from zero: Hidden 0, In 1; and Shown 0, Show 1,
    // CurrentRow 2, Speed 3.
    EXPECT_EQ(ok->FindState("In"), 1);
    EXPECT_EQ(ok->FindParameter("Speed"), 3);
}

TEST(AnimationTrackTest, InterpolatesBetweenKeysAndHoldsOutside) {
    AnimationTrack t;
    t.keys = {{0.5f, 1.0f}, {1, 3.0f}};
    struct Case {
        Interpolation mode;
        float at, expected;
    };
    // The keys run from 0.5 to 1, so time 0 holds the first value and time 2 the last. Time 0.625
    // is a quarter of the way: smoothing gives 3 * 0.0625 - 2 * 0.015625 = 0.15625, and 1 + 2 *
    // 0.15625 = 1.3125. At the midpoint smooth and linear agree on 2.
    const Case cases[] = {
        {Interpolation::Linear, 0, 1},     {Interpolation::Linear, 0.75f, 2},
        {Interpolation::Linear, 2, 3},     {Interpolation::Step, 0.99f, 1},
        {Interpolation::Smooth, 0.75f, 2}, {Interpolation::Smooth, 0.625f, 1.3125f}};
    for (const Case& c : cases) {
        t.interpolation = c.mode;
        // A single-number key is read back from the x component of the result.
        EXPECT_FLOAT_EQ(t.Evaluate(c.at).x, c.expected) << c.at;
    }
    AnimatorState s;
    s.Track("", "Transform.localScale",
            {{1, Vector3{2, 2, 2}}, {0, Vector3{1, 1, 1}}});  // sorted on the way in
    EXPECT_EQ(s.tracks[0].keys.front().time, 0);
}

TEST(AnimatedPropertiesTest, GamesCanAddTheirOwn) {
    EXPECT_NE(AnimatedProperties::Find("CanvasGroup.alpha"), nullptr);
    EXPECT_EQ(AnimatedProperties::Find("Glow.strength"), nullptr);
    // The pair is a reader, which may return no value, and a writer. Neither has to do anything
    // here, since only the name lookup is tested.
    AnimatedProperties::Register(
        "Glow.strength",
        {[](GameObject&) { return std::optional<Vector4>(); }, [](GameObject&, Vector4) {}});
    EXPECT_NE(AnimatedProperties::Find("Glow.strength"), nullptr);
    AnimatorState s;
    // Track refuses unregistered names, as "Transform.wobble" shows above, so registration has to
    // come before the state is built.
    EXPECT_NO_THROW(s.Track("", "Glow.strength", {{0, 1.0f}}));
}
