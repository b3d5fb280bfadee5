// The logo, the countdown, the start buttons and the platform's badge.
#include <gtest/gtest.h>

#include "engine/animation/animator.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "interface/platform_dependent_image_sprite.h"
#include "support/interface_fixture.h"

namespace interface_test {
namespace {

using IntroTest = InterfaceFixture;

TEST_F(IntroTest, TheLogoHoldsTheGameUntilItIsTapped) {
    // As the game's first start does it: time stops, then the logo shows.
    world.time().SetTimeScale(0);
    ui.logo->Show();
    world.Step(30);
    auto& group = *ui.logo->GetComponent<engine::CanvasGroup>();
    EXPECT_TRUE(ui.logo->animator->GetBool("Shown"));
    EXPECT_FLOAT_EQ(group.alpha, 1.0f);  // it came in at time scale 0
    Touch(ui.logo->gameObject());
    EXPECT_EQ(world.time().timeScale(), 1.0f);
    EXPECT_FALSE(ui.logo->animator->GetBool("Shown"));
    world.Step(40);
    EXPECT_FLOAT_EQ(group.alpha, 0.0f);
    EXPECT_FALSE(group.blocksRaycasts);  // the hidden logo lets touches through
}

TEST_F(IntroTest, TheHiddenLogoCatchesNoTouch) {
    world.time().SetTimeScale(0.5f);
    Touch(ui.logo->gameObject());
    EXPECT_EQ(world.time().timeScale(), 0.5f);
}

// Calls the countdown from its own creation step, as the game's controller does.
class CallsCountdownOnAwake : public engine::ComponentOf<CallsCountdownOnAwake> {
  public:
    engine::Handle<CountdownGroup> countdown;
    bool hadAnimator = true;
    void Awake() override {
        hadAnimator = static_cast<bool>(countdown->animator);
        countdown->Show();
    }
};

class CountdownTest : public InterfaceFixture {
  protected:
    // Made first, so its creation step runs before the countdown's.
    void BeforeInterface(engine::World& w) override {
        caller = &w.CreateObject("Controller").AddComponent<CallsCountdownOnAwake>();
    }
    void AfterInterface(engine::World&) override { caller->countdown = ui.countdown; }
    engine::Handle<CallsCountdownOnAwake> caller;
};

TEST_F(CountdownTest, ShowBeforeTheCountdownsCreationStepStillFiresTheTrigger) {
    EXPECT_FALSE(caller->hadAnimator);
    world.Step();
    EXPECT_EQ(ui.countdown->animator->currentStateName(), "Count");
}

TEST_F(CountdownTest, TheCountdownShowsThreeTwoOneAndEnds) {
    auto alpha = [&](const char* digit) {
        return Part(*ui.countdown, digit).GetComponent<engine::Text>()->color.a;
    };
    world.Step(24);  // 0.4 s: the "3"
    EXPECT_GT(alpha("Three"), 0.9f);
    EXPECT_EQ(alpha("Two"), 0.0f);
    world.Step(48);  // 1.2 s: the "2"
    EXPECT_GT(alpha("Two"), 0.9f);
    EXPECT_EQ(alpha("Three"), 0.0f);
    world.Step(48);  // 2.0 s: the "1"
    EXPECT_GT(alpha("One"), 0.9f);
    world.Step(30);
    EXPECT_EQ(ui.countdown->animator->currentStateName(), "Idle");
    EXPECT_EQ(alpha("One"), 0.0f);
    // Each level laid out plays it again.
    ui.countdown->Show();
    world.Step(24);
    EXPECT_GT(alpha("Three"), 0.9f);
}

class StartButtonsTest : public InterfaceFixture {
  protected:
    void BeforeInterface(engine::World& w) override {
        engine::GameObject& ball = w.CreateObject("Ball");
        ball.AddComponent<engine::Rigidbody>();
        ball.AddComponent<engine::SphereCollider>();
        player = &ball.AddComponent<Player>();
        options.ball = player;
    }
    void PutBallAt(float y) {
        player->transform().SetPosition({0, y, 0});
        player->SetEnabled(false);  // no physics step moves it
    }
    engine::Vector2 GroupPosition() {
        return ui.initialButtons->GetComponent<engine::RectTransform>()->anchoredPosition;
    }
    engine::Handle<Player> player;
};

TEST_F(StartButtonsTest, TheAnimatorReadsTheBallsRowInTheSameFrame) {
    PutBallAt(-52);  // row 3
    ASSERT_EQ(player->CurrentRow(), 3);
    world.Step();
    EXPECT_EQ(ui.initialButtons->animator->GetInteger("CurrentRow"), 3);
}

TEST_F(StartButtonsTest, TheButtonsLeaveOnceTheBallIsPastTheFirstRowAndComeBackForANewLevel) {
    engine::Vector2 home = GroupPosition();
    PutBallAt(-38);  // above row 0: row 0
    world.Step(30);
    EXPECT_EQ(GroupPosition(), home);
    PutBallAt(-47);  // row 1
    world.Step(40);
    EXPECT_LT(GroupPosition().y, home.y - 300);
    auto layout = engine::ui::LayoutOf(ui.initialButtons->gameObject());
    EXPECT_LT(layout->toScreen.Apply({0, layout->rect.yMax()}).y, 0.0f);  // off the screen
    PutBallAt(0);  // a new level puts the ball back above the rows
    world.Step(40);
    EXPECT_EQ(GroupPosition(), home);
}

TEST_F(IntroTest, ThePlatformBadgeTakesTheAndroidPicture) {
    auto* badge = world.FindObjectOfType<PlatformDependentImageSprite>();
    ASSERT_NE(badge, nullptr);
    EXPECT_EQ(badge->GetComponent<engine::Image>()->spriteName(), "GooglePlayGames");
    EXPECT_EQ(badge->iosSprite->name, "GameCenter");
}

}  // namespace
}  // namespace interface_test
