#include "engine/animation/animator.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/animation/animator_system.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/errors.h"
#include "engine/ui/canvas_group.h"

using namespace engine;

namespace {

// A panel that fades in over 0.25 s while "Shown" is true and out over 0.25 s once it is not.
std::shared_ptr<AnimatorController> PanelController() {
    auto c = std::make_shared<AnimatorController>("Panel");
    c->AddBool("Shown");
    c->AddState("Hidden", 0).Track("", "CanvasGroup.alpha", {{0, 0.0f}});
    c->AddState("In", 0.25f).Track("", "CanvasGroup.alpha", {{0, 0.0f}, {1, 1.0f}});
    c->AddState("Visible", 0).Track("", "CanvasGroup.alpha", {{0, 1.0f}});
    c->AddState("Out", 0.25f).Track("", "CanvasGroup.alpha", {{0, 1.0f}, {1, 0.0f}});
    c->AddTransition("Hidden", "Out");  // neither condition nor exit time: never taken
    c->AddTransition("Hidden", "In").When("Shown", ConditionMode::If);
    c->AddTransition("In", "Visible").AfterExitTime(1);
    c->AddTransition("In", "Out").When("Shown", ConditionMode::IfNot);
    c->AddTransition("Visible", "Out").When("Shown", ConditionMode::IfNot);
    c->AddTransition("Out", "Hidden").AfterExitTime(1);
    return c;
}

class AnimatorTest : public ::testing::Test {
  protected:
    Animator& Make(std::shared_ptr<const AnimatorController> controller,
                   const char* name = "Panel") {
        GameObject& go = world.CreateObject(name);
        go.AddComponent<CanvasGroup>();
        auto& a = go.AddComponent<Animator>();
        a.SetController(std::move(controller));
        return a;
    }
    static float Alpha(Animator& a) { return a.GetComponent<CanvasGroup>()->alpha; }
    World world;  // 1/60 s per frame
};

}  // namespace

TEST_F(AnimatorTest, APanelFadesInAndOutOnItsBool) {
    Animator& a = Make(PanelController());
    std::vector<std::string> completed;
    a.OnStateCompleted.Add([&completed](const std::string& s) { completed.push_back(s); });
    EXPECT_EQ(a.currentStateName(), "Hidden");  // before the first frame
    a.SetBool("Shown", true);
    EXPECT_TRUE(a.GetBool("Shown"));
    world.Step();
    EXPECT_EQ(a.currentStateName(), "In");
    EXPECT_EQ(a.normalizedTime(), 0);
    world.Step(8);
    AnimatorStateInfo info = a.GetCurrentAnimatorStateInfo();
    EXPECT_TRUE(info.IsName("In"));
    EXPECT_NEAR(info.normalizedTime, 8.0f / 15.0f, 1e-4f);
    EXPECT_FLOAT_EQ(info.length, 0.25f);
    EXPECT_NEAR(Alpha(a), 8.0f / 15.0f, 1e-4f);
    world.Step(7);
    EXPECT_EQ(a.currentStateName(), "Visible");
    EXPECT_FLOAT_EQ(Alpha(a), 1);
    a.SetBool("Shown", false);
    world.Step();
    EXPECT_EQ(a.currentStateName(), "Out");
    world.Step(15);
    EXPECT_EQ(a.currentStateName(), "Hidden");
    EXPECT_FLOAT_EQ(Alpha(a), 0);
    EXPECT_EQ(completed, (std::vector<std::string>{"Hidden", "In", "Visible", "Out"}));
}

TEST_F(AnimatorTest, UnscaledAnimatorsPlayWhileTimeStands) {
    Animator& scaled = Make(PanelController(), "Game");
    Animator& unscaled = Make(PanelController(), "Pause");
    unscaled.updateMode = AnimatorUpdateMode::UnscaledTime;
    world.time().SetTimeScale(0);
    scaled.SetBool("Shown", true);
    unscaled.SetBool("Shown", true);
    world.Step(10);
    // Transitions still follow the parameters; only time stands.
    EXPECT_EQ(scaled.currentStateName(), "In");
    EXPECT_EQ(scaled.normalizedTime(), 0);
    EXPECT_NEAR(unscaled.normalizedTime(), 9.0f / 15.0f, 1e-4f);
    world.Step(6);
    EXPECT_EQ(unscaled.currentStateName(), "Visible");
    unscaled.speed = 2;
    unscaled.SetBool("Shown", false);
    world.Step(9);  // 0.25 s at twice the speed takes 7.5 frames
    EXPECT_EQ(unscaled.currentStateName(), "Hidden");
}

TEST_F(AnimatorTest, TriggersAreUsedUpByTheTransitionTheyFire) {
    auto c = std::make_shared<AnimatorController>("Countdown");
    c->AddTrigger("Show");
    c->AddState("Idle", 0);
    c->AddState("Count", 0.1f).Event(0.5f, "Half").Event(1, "Go");
    c->AddTransition("Idle", "Count").OnTrigger("Show");
    c->AddTransition("Count", "Idle").AfterExitTime(1);
    Animator& a = Make(c, "Countdown");
    std::vector<std::string> events;
    a.OnAnimationEvent.Add([&events](const std::string& e) { events.push_back(e); });

    a.SetTrigger("Show");
    a.ResetTrigger("Show");
    world.Step();
    EXPECT_EQ(a.currentStateName(), "Idle");
    a.SetTrigger("Show");
    EXPECT_TRUE(a.IsTriggerSet("Show"));
    world.Step();
    EXPECT_EQ(a.currentStateName(), "Count");
    EXPECT_FALSE(a.IsTriggerSet("Show"));
    // Set again while counting: nothing there uses it, so it waits for Idle.
    a.SetTrigger("Show");
    world.Step(6);  // 0.1 s
    EXPECT_EQ(events, (std::vector<std::string>{"Half", "Go"}));
    EXPECT_EQ(a.currentStateName(), "Idle");
    EXPECT_TRUE(a.IsTriggerSet("Show"));
    world.Step();
    EXPECT_EQ(a.currentStateName(), "Count");
    EXPECT_FALSE(a.IsTriggerSet("Show"));
}

TEST_F(AnimatorTest, IntegerConditionsAndIgnoredNames) {
    auto c = std::make_shared<AnimatorController>("Buttons");
    c->AddInt("CurrentRow").AddBool("Shown");
    c->AddState("Shown", 0);
    c->AddState("Gone", 0);
    c->AddTransition("Shown", "Gone").When("CurrentRow", ConditionMode::Greater, 0);
    Animator& a = Make(c, "Buttons");
    a.SetInteger("CurrentRow", -7);
    world.Step(2);
    EXPECT_EQ(a.currentStateName(), "Shown");
    // Unknown names and names of another type change nothing and do not fail.
    a.SetBool("Missing", true);
    a.SetInteger("Shown", 3);
    a.SetFloat("CurrentRow", 9);
    a.SetTrigger("CurrentRow");
    EXPECT_FALSE(a.GetBool("Missing"));
    EXPECT_EQ(a.GetInteger("Shown"), 0);
    EXPECT_EQ(a.GetInteger("CurrentRow"), -7);
    EXPECT_FALSE(a.HasParameter("Missing"));
    a.SetInteger("CurrentRow", 3);
    EXPECT_EQ(a.GetInteger("CurrentRow"), 3);
    world.Step();
    EXPECT_EQ(a.currentStateName(), "Gone");

    Animator& bare = world.CreateObject("Bare").AddComponent<Animator>();
    bare.SetBool("Shown", true);
    world.Step();
    EXPECT_EQ(bare.currentStateName(), "");
    EXPECT_THROW(bare.Play("In"), ArgumentException);
    EXPECT_THROW(a.Play("Nowhere"), ArgumentException);
    a.Play("Shown");
    EXPECT_EQ(a.currentStateName(), "Shown");
}

TEST_F(AnimatorTest, ClonesShareTheControllerButNotTheirState) {
    GameObject& tpl = world.CreateTemplate("Panel");
    tpl.AddComponent<CanvasGroup>();
    auto& proto = tpl.AddComponent<Animator>();
    auto controller = PanelController();
    proto.SetController(controller);
    proto.updateMode = AnimatorUpdateMode::UnscaledTime;
    Animator& a = *world.Instantiate(tpl).GetComponent<Animator>();
    Animator& b = *world.Instantiate(tpl).GetComponent<Animator>();
    EXPECT_EQ(a.controller(), b.controller());
    EXPECT_EQ(a.updateMode, AnimatorUpdateMode::UnscaledTime);
    int heard = 0;
    a.OnStateEntered.Add([&heard](const std::string&) { ++heard; });
    a.SetBool("Shown", true);
    world.Step(3);
    EXPECT_EQ(a.currentStateName(), "In");
    EXPECT_EQ(b.currentStateName(), "Hidden");
    EXPECT_FALSE(b.GetBool("Shown"));
    // A copy of a live animator keeps its state but not its listeners.
    int before = heard;
    Animator& c = *world.Instantiate(a.gameObject()).GetComponent<Animator>();
    EXPECT_EQ(c.currentStateName(), "In");
    EXPECT_TRUE(c.GetBool("Shown"));
    EXPECT_EQ(c.OnStateEntered.Count(), 0u);
    world.Step(20);
    EXPECT_EQ(heard, before + 1);  // a alone reports its entry into Visible
}

TEST_F(AnimatorTest, OffsetTracksAddToWhereTheObjectWasAndPathsReachChildren) {
    auto c = std::make_shared<AnimatorController>("Bounce");
    c->AddState("Up", 0.5f, true)
        .Track("", "Transform.localPosition",
               {{0, Vector3{0, 0, 0}}, {0.5f, Vector3{0, 2, 0}}, {1, Vector3{0, 0, 0}}},
               Interpolation::Linear, true)
        .Track("Title", "Transform.localScale", {{0, Vector3{1, 1, 1}}, {1, Vector3{3, 3, 3}}})
        .Track("Missing/Part", "Transform.localScale", {{0, Vector3{5, 5, 5}}})
        .Event(1, "Loop");
    GameObject& go = world.CreateObject("Logo");
    go.transform().SetLocalPosition({5, 1, 0});
    GameObject& title = world.CreateObject("Title", &go.transform());
    auto& a = go.AddComponent<Animator>();
    a.SetController(c);
    int loops = 0;
    a.OnAnimationEvent.Add([&loops](const std::string&) { ++loops; });
    world.Step(15);  // a quarter second: half way through the state, the offset at its peak
    EXPECT_NEAR(a.normalizedTime(), 0.5f, 1e-4f);
    EXPECT_NEAR(go.transform().localPosition().y, 3, 1e-3f);
    EXPECT_NEAR(title.transform().localScale().x, 2, 1e-3f);
    world.Step(30);  // one and a half loops in
    EXPECT_EQ(loops, 1);
    EXPECT_GT(a.normalizedTime(), 1.0f);
    EXPECT_NEAR(go.transform().localPosition().y, 3, 1e-3f);
    EXPECT_NEAR(go.transform().localPosition().x, 5, 1e-6f);
    a.SetEnabled(false);
    float t = a.normalizedTime();
    world.Step(10);
    EXPECT_EQ(a.normalizedTime(), t);
}

TEST_F(AnimatorTest, ARestingAnimatorCostsNothingAndWakesOnWhatItIsAsked) {
    // Three panels settle in "Hidden"; one of them is then shown by its bool, another by Play,
    // and each goes back to rest once it is hidden again.
    Animator& a = Make(PanelController(), "A");
    Animator& b = Make(PanelController(), "B");
    Animator& c = Make(PanelController(), "C");
    auto& system = world.GetSystem<AnimatorSystem>();
    world.Step(2);
    EXPECT_TRUE(a.Resting());
    EXPECT_EQ(system.runningCount(), 0u);
    EXPECT_EQ(system.animators().size(), 3u);

    a.SetBool("Shown", true);
    b.Play("Out", 0.5f);
    EXPECT_EQ(system.runningCount(), 2u);
    world.Step();
    EXPECT_EQ(a.currentStateName(), "In");  // the wake-up came in time for this frame
    world.Step(16);
    EXPECT_EQ(a.currentStateName(), "Visible");
    EXPECT_FLOAT_EQ(Alpha(a), 1);
    EXPECT_EQ(b.currentStateName(), "Hidden");
    EXPECT_FLOAT_EQ(Alpha(b), 0);
    EXPECT_EQ(c.currentStateName(), "Hidden");
    EXPECT_EQ(system.runningCount(), 0u);  // "Visible" has no length either: at rest

    // Disabled while resting, enabled again: it comes back running, and rests again.
    c.SetEnabled(false);
    EXPECT_EQ(system.animators().size(), 2u);
    c.SetEnabled(true);
    EXPECT_EQ(system.runningCount(), 1u);
    world.Step();
    EXPECT_EQ(system.runningCount(), 0u);
}

TEST_F(AnimatorTest, AStatePastItsEndRestsWithItsTimeRunningUnlessSomethingIsStillAheadByTime) {
    // A break-up: 0.25 s, played once. Past its end nothing changes any more, so it rests, its
    // time still counting; an event or an exit time still ahead keeps it running until passed.
    auto c = std::make_shared<AnimatorController>("Once");
    c->AddTrigger("Again");
    c->AddState("Play", 0.25f).Track("", "CanvasGroup.alpha", {{0, 1.0f}, {1, 0.0f}});
    c->AddState("Late", 0.25f).Event(1.5f, "late");  // an event after the end
    c->AddState("Held", 0.25f);
    c->AddState("Next", 0);
    c->AddTransition("Play", "Late").OnTrigger("Again");
    c->AddTransition("Held", "Next").AfterExitTime(2);
    auto& system = world.GetSystem<AnimatorSystem>();
    Animator& a = Make(c);
    std::vector<std::string> events;
    a.OnAnimationEvent.Add([&events](const std::string& e) { events.push_back(e); });

    world.Step(16);  // 0.2667 s: past the end
    EXPECT_FLOAT_EQ(Alpha(a), 0);
    EXPECT_TRUE(a.Resting());
    EXPECT_EQ(system.runningCount(), 0u);
    world.Step(15);  // its time runs on without frames: 31 frames over 15 a state
    EXPECT_NEAR(a.GetCurrentAnimatorStateInfo().normalizedTime, 31.0f / 15.0f, 1e-3f);
    a.GetComponent<CanvasGroup>()->alpha = 0.5f;  // a state at its end drives nothing more
    world.Step();
    EXPECT_FLOAT_EQ(Alpha(a), 0.5f);

    a.SetTrigger("Again");  // wakes it: the transition is taken at once
    world.Step();
    EXPECT_EQ(a.currentStateName(), "Late");
    world.Step(20);  // past the end, the event at 1.5 still ahead: no rest
    EXPECT_FALSE(a.Resting());
    EXPECT_TRUE(events.empty());
    world.Step(5);  // 26 frames: 1.73
    EXPECT_EQ(events, std::vector<std::string>{"late"});
    world.Step();
    EXPECT_TRUE(a.Resting());

    a.Play("Held");  // an exit time at 2 ahead: runs until it is taken
    world.Step(29);
    EXPECT_FALSE(a.Resting());
    EXPECT_EQ(a.currentStateName(), "Held");
    world.Step(2);
    EXPECT_EQ(a.currentStateName(), "Next");

    // Disabled while resting past an end, its time stands still until enabled again.
    a.Play("Play", 1.5f);
    world.Step();
    EXPECT_TRUE(a.Resting());
    const float at = a.normalizedTime();
    a.SetEnabled(false);
    world.Step(30);
    EXPECT_FLOAT_EQ(a.normalizedTime(), at);
}
