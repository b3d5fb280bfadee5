// The HUD texts, the fades and the confetti of the canvas manager.
#include "interface/canvas_manager.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/draw_list.h"
#include "engine/render/particle_system.h"
#include "engine/ui/event_system.h"
#include "support/interface_fixture.h"

namespace interface_test {
namespace {

using HudTest = InterfaceFixture;

TEST_F(HudTest, SettersWriteTheirLabelsInTheirFormats) {
    // Each row pairs a setter call with the label it must write. The lambdas capture nothing,
    // which is what lets them convert to these plain function pointers.
    struct Case {
        void (*set)(CanvasManager&);
        engine::Text* (*label)(CanvasManager&);
        const char* shown;
    };
    auto points = [](CanvasManager& c) { return c.pointsText.Get(); };
    auto progress = [](CanvasManager& c) { return c.progressText.Get(); };
    auto level = [](CanvasManager& c) { return c.levelText.Get(); };
    auto boost = [](CanvasManager& c) { return c.boostText.Get(); };
    // Points are padded to eight digits but not cut, so a nine-digit score shows whole. Progress
    // is a fraction shown as a percentage between 0 and 100: 0.333 gives 33, 1.7 stops at 100, and
    // NaN shows 0.
    const Case cases[] = {
        {[](CanvasManager& c) { c.SetPoints(0); }, points, "00000000"},
        {[](CanvasManager& c) { c.SetPoints(4200); }, points, "00004200"},
        {[](CanvasManager& c) { c.SetPoints(123456789); }, points, "123456789"},
        {[](CanvasManager& c) { c.SetProgress(0.333f); }, progress, "33"},
        {[](CanvasManager& c) { c.SetProgress(0.5f); }, progress, "50"},
        {[](CanvasManager& c) { c.SetProgress(1.7f); }, progress, "100"},
        {[](CanvasManager& c) { c.SetProgress(-2); }, progress, "0"},
        {[](CanvasManager& c) { c.SetProgress(NAN); }, progress, "0"},
        // "{0:0}" rounds halves away from zero.
        {[](CanvasManager& c) { c.SetProgress(0.125f); }, progress, "13"},
        {[](CanvasManager& c) { c.SetLevel(1); }, level, "Level: 1"},
        {[](CanvasManager& c) { c.SetLevel(100); }, level, "Level: 100"},
        {[](CanvasManager& c) { c.SetBoost(5); }, boost, "5"},
    };
    for (const Case& c : cases) {
        c.set(canvas());
        EXPECT_EQ(c.label(canvas())->text, c.shown);
    }
}

TEST_F(HudTest, NumbersFollowTheCurrentCulture) {
    // German groups thousands with a dot, so a format that asked for grouping would show 1.234
    // here.
    engine::Culture::SetCurrent(engine::Culture::FromName("de-DE"));
    canvas().SetLevel(1234);
    canvas().SetPoints(1234);
    EXPECT_EQ(canvas().levelText->text, "Level: 1234");  // no group separator in "{0}"
    EXPECT_EQ(canvas().pointsText->text, "00001234");
}

TEST_F(HudTest, SettersChangeOnlyTheText) {
    engine::Text& label = *canvas().levelText;
    // The state is recorded instead of assumed, so the test holds whether the HUD starts shown or
    // hidden.
    bool wasActive = label.gameObject().activeInHierarchy();
    canvas().SetLevel(7);
    canvas().SetPoints(3);
    EXPECT_EQ(label.text, "Level: 7");
    EXPECT_EQ(label.gameObject().activeInHierarchy(), wasActive);
    EXPECT_TRUE(label.enabled());
}

engine::Color Background(CanvasManager& c) {
    return c.fadingBackground->color;
}

TEST_F(HudTest, FadeOutReachesExactBlackInHalfASecondOfGameTime) {
    EXPECT_EQ(Background(canvas()), CanvasManager::transparentColor);
    canvas().FadeOut();
    world.Step(15);  // a quarter of a second
    EXPECT_NEAR(Background(canvas()).a, 0.5f, 0.04f);
    // Together with the first 15 this makes 31 frames, one more than half a second needs. The
    // comparison that follows is exact, so the fade has to finish on the target colour itself and
    // not merely close to it.
    world.Step(16);
    EXPECT_EQ(Background(canvas()), CanvasManager::blackColor);
}

// After 0.2 of 0.5 s the alpha is about 0.4. The fade-in starts from there and still takes its
// full half second, so some black remains through frame 29. Had the fade-out kept running beside
// it, the alpha would have climbed above the value reached.
TEST_F(HudTest, AFadeInterruptedByAnotherStartsFromThePartialColour) {
    canvas().FadeOut();
    world.Step(12);  // 0.2 s
    float reached = Background(canvas()).a;
    EXPECT_GT(reached, 0.3f);
    EXPECT_LT(reached, 0.5f);
    canvas().FadeIn();
    float highest = reached;
    for (int frame = 0; frame < 29; ++frame) {
        world.Step();
        highest = std::max(highest, Background(canvas()).a);
        EXPECT_GT(Background(canvas()).a, 0.0f) << "frame " << frame;
    }
    EXPECT_FLOAT_EQ(highest, reached);  // it never went on towards black
    world.Step(2);                      // 0.5 s after the fade-in started
    EXPECT_EQ(Background(canvas()), CanvasManager::transparentColor);
}

TEST_F(HudTest, AFadeStandsStillWhileTheTimeScaleIsZero) {
    // A start at a quarter alpha shows that the fade neither moves nor jumps to an end colour
    // while the clock stands.
    canvas().fadingBackground->color = {0, 0, 0, 0.25f};
    world.time().SetTimeScale(0);
    world.Step();  // the frame's game step is now 0, as in any frame at time scale 0
    canvas().FadeOut();
    world.Step(120);
    EXPECT_FLOAT_EQ(Background(canvas()).a, 0.25f);
    world.time().SetTimeScale(1);
    // The fade still needs its full length once the clock runs: none of the 120 frames before
    // counted towards it.
    world.Step(31);
    EXPECT_EQ(Background(canvas()), CanvasManager::blackColor);
}

TEST_F(HudTest, TheFadeDrawsOverTheWholeScreenWithoutCatchingTouches) {
    canvas().FadeOut();
    world.Step(31);
    engine::PixelBuffer frame = backend.RenderFrame(world);
    // The points are the centre and two opposite corners, so a background that failed to stretch
    // to the screen's edges would show up.
    for (auto [x, y] : {std::pair{5, 5}, {360, 640}, {714, 1274}}) {
        EXPECT_EQ(frame.At(x, y).r, 0) << x << "," << y;
    }
    // The HUD's buttons still take a touch through it.
    auto& events = world.GetSystem<engine::EventSystem>();
    // Recording has to be on before the touch, or the list would have nothing to show. Exactly one
    // click must arrive, and on the pause button, although the black image is drawn in front of
    // it.
    events.recordClicks = true;
    Touch(ui.pauseButton->gameObject());
    ASSERT_EQ(events.clicked.size(), 1u);
    EXPECT_EQ(events.clicked[0].Get(), ui.pauseButton);
}

TEST_F(HudTest, ConfettiPlayEverySystemInOrder) {
    // At least two systems are needed for the loops to show that more than the first one plays.
    ASSERT_GE(canvas().confettiParticleSystems.size(), 2u);
    for (auto& p : canvas().confettiParticleSystems) EXPECT_FALSE(p->isPlaying());
    canvas().ShootConfetti();
    for (auto& p : canvas().confettiParticleSystems) {
        EXPECT_TRUE(p->isPlaying());
        EXPECT_GT(p->particleCount(), 0);  // the burst at time 0
    }
    world.Step(30);
    for (auto& p : canvas().confettiParticleSystems) {
        ASSERT_GT(p->particleCount(), 0);
        // Thrown upwards: after half a second most of the paper is above where it started.
        int above = 0;
        // Each comparison adds 1 for a particle higher than -9. Heights are taken in world space,
        // so the systems' own placement is accounted for.
        for (const auto& particle : p->particles()) above += p->WorldPosition(particle).y > -9;
        // Integer division still demands a true majority: of 5 particles, more than 2 have to be
        // above, so at least 3.
        EXPECT_GT(above, p->particleCount() / 2);
    }
}

}  // namespace
}  // namespace interface_test
