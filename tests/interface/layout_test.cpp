// The layout on phones of two densities and in landscape desktop windows: everything on the
// screen, the HUD in its corners, panels centred, every text inside its box.
#include <gtest/gtest.h>

#include <functional>

#include "engine/render/draw_list.h"
#include "engine/ui/text.h"
#include "engine/ui/text_layout.h"
#include "engine/ui/ui_graphics.h"
#include "interface/panels/gameplay_tutorial_panel.h"
#include "interface/panels/pause_panel.h"
#include "interface/panels/rate_me_panel.h"
#include "interface/panels/retry_panel.h"
#include "interface/panels/settings_panel.h"
#include "interface/panels/swipe_tutorial_panel.h"
#include "interface/panels/win_panel.h"
#include "support/interface_fixture.h"

namespace interface_test {
namespace {

// Measures the interface in screen pixels at five sizes, portrait and landscape. LayoutTest hands
// its parameter to the fixture's backend, so the scene is laid out for that size from its first
// frame; the tests then fill the HUD or open panels, step the world and map local rectangles
// through each object's toScreen transform. Text is checked separately in canvas units, where its
// box and its fitted size can be compared without the screen's scale. TextFit at the end needs no
// world and calls the fitting on a bare label.
struct ScreenSize {
    int width, height;
};

// Named in test listings by its case, not by its bytes (which hold addresses).
void PrintTo(const ScreenSize& c, std::ostream* os) {
    *os << c.width << 'x' << c.height;
}

class LayoutTest : public InterfaceFixture, public ::testing::WithParamInterface<ScreenSize> {
  protected:
    // The size has to go in through the constructor: the backend is a member built with the
    // fixture, before SetUp loads the scene.
    LayoutTest() : InterfaceFixture(ScreenOf(GetParam().width, GetParam().height)) {}

    engine::Rect ScreenRectOf(engine::Component& c) { return ScreenRectOf(c.gameObject()); }
    // Maps two opposite corners and takes their difference, which gives a proper rectangle as long
    // as the object is neither rotated nor mirrored. The object must lie under a canvas, because
    // the optional layout is read without a check.
    engine::Rect ScreenRectOf(engine::GameObject& o) {
        auto layout = engine::ui::LayoutOf(o);
        engine::Vector2 a = layout->toScreen.Apply({layout->rect.xMin(), layout->rect.yMin()});
        engine::Vector2 b = layout->toScreen.Apply({layout->rect.xMax(), layout->rect.yMax()});
        return {a.x, a.y, b.x - a.x, b.y - a.y};
    }
    float W() const { return static_cast<float>(GetParam().width); }
    float H() const { return static_cast<float>(GetParam().height); }

    // Every drawn graphic lies on the screen and every text fits its box.
    void ExpectAllOnScreenAndFitting(const std::string& what) {
        // Half a pixel of room for rounding in the transform: on a 1080 wide screen a right edge
        // at 1080.5 still passes.
        const float slack = 0.5f;
        for (const engine::UIGraphicView& v : engine::ui::CollectGraphics(world)) {
            const engine::Graphic& g = *v.graphic;
            // The product covers both ways to be invisible, the graphic's own colour and a faded
            // group above it. A panel that has not come in yet would be skipped here, so callers
            // let it finish first.
            if (v.groupAlpha * g.color.a <= 0) continue;  // not seen
            const std::string name = what + ": " + g.gameObject().Name();
            engine::Vector2 lo =
                v.layout.toScreen.Apply({v.layout.rect.xMin(), v.layout.rect.yMin()});
            engine::Vector2 hi =
                v.layout.toScreen.Apply({v.layout.rect.xMax(), v.layout.rect.yMax()});
            EXPECT_GE(lo.x, -slack) << name;
            EXPECT_GE(lo.y, -slack) << name;
            EXPECT_LE(hi.x, W() + slack) << name;
            EXPECT_LE(hi.y, H() + slack) << name;
            // The position checks hold for all kinds, the rest for text alone; this test also
            // makes the cast below valid.
            if (g.kind() != engine::GraphicKind::Text) continue;
            const auto& text = static_cast<const engine::Text&>(g);
            engine::Vector2 box{v.layout.rect.width, v.layout.rect.height};
            float size = engine::ui::FittedFontSize(text, box);
            engine::Vector2 need =
                engine::ui::MeasureText(text.text, size, text.fontStyle, text.lineSpacing);
            EXPECT_LE(need.x, box.x) << name << " \"" << text.text << "\"";
            EXPECT_LE(need.y, box.y) << name << " \"" << text.text << "\"";
            // The fitting falls back to the least size when nothing fits, so landing exactly on it
            // counts as a failure.
            EXPECT_GT(size, text.resizeTextMinSize) << name << " had to shrink to its least";
        }
    }
};

TEST_P(LayoutTest, TheHudSitsInItsCornersAndFitsTheScreen) {
    // Long values on purpose: nine digits of points and a three-digit level press hardest on the
    // boxes.
    canvas().SetPoints(123456789);
    canvas().SetLevel(100);
    canvas().SetProgress(1);
    world.Step();
    engine::Rect points = ScreenRectOf(*canvas().pointsText);
    engine::Rect level = ScreenRectOf(*canvas().levelText);
    engine::Rect progress = ScreenRectOf(*canvas().progressText);
    engine::Rect pause = ScreenRectOf(*ui.pauseButton);
    EXPECT_NEAR(points.center().x, W() / 2, 1);
    // Screen y grows upwards, so the top edge is yMax: at a height of 1280 it must lie above 1216.
    EXPECT_GT(points.yMax(), H() * 0.95f);
    EXPECT_LT(pause.xMin(), W() * 0.1f);
    EXPECT_GT(pause.yMax(), H() * 0.9f);
    EXPECT_LT(level.xMin(), W() * 0.1f);
    EXPECT_GT(progress.xMax(), W() * 0.9f);
    EXPECT_LT(pause.xMax(), points.xMin());  // the top row does not overlap
    EXPECT_GT(ScreenRectOf(*ui.settingsButton).yMin(), 0.0f);
    ExpectAllOnScreenAndFitting("HUD");
}

TEST_P(LayoutTest, EveryPanelIsCentredOnTheScreenAndItsTextsFit) {
    // Each entry is a function, not a panel, so that a panel is made only when its turn comes and
    // the previous one is gone.
    const std::vector<std::pair<std::string, std::function<Panel*()>>> panels = {
        {"Pause", [&] { return canvas().ShowPanel<PausePanel>(); }},
        {"Settings", [&] { return canvas().ShowPanel<SettingsPanel>(); }},
        {"Retry", [&] { return canvas().ShowPanel<RetryPanel>(); }},
        {"Win", [&] { return canvas().ShowPanel<WinPanel>(); }},
        {"RateMe", [&] { return canvas().ShowPanel<RateMePanel>(); }},
        {"SwipeTutorial", [&] { return canvas().ShowPanel<SwipeTutorialPanel>(); }},
        {"GameplayTutorial", [&] { return canvas().ShowPanel<GameplayTutorialPanel>(); }},
    };
    for (const auto& [name, open] : panels) {
        engine::Handle<Panel> panel = open();
        ASSERT_TRUE(panel) << name;
        // Half a second, enough to fade in. Without it the alpha would still be near 0 and the
        // check below would pass over the panel's graphics.
        world.Step(30);
        engine::Rect window = ScreenRectOf(Part(*panel, "Window"));
        EXPECT_NEAR(window.center().x, W() / 2, 1) << name;
        ExpectAllOnScreenAndFitting(name);
        panel->gameObject().SetActive(false);  // out of the way of the next one
        // The destruction is carried out by the step that follows, so the next round begins
        // without this panel.
        world.Destroy(panel->gameObject());
        world.Step();
    }
}

TEST_P(LayoutTest, APanelKeepsItsProportionsOnEveryScreen) {
    Panel& panel = *canvas().ShowPanel<WinPanel>();
    world.Step(30);
    engine::Rect window = ScreenRectOf(Part(panel, "Window"));
    // 600 x 520 canvas units at the scale that keeps 720 x 1280 on the screen.
    float scale = std::min(W() / 720, H() / 1280);
    // At 1280 x 720 the scale is min(1.78, 0.5625) = 0.5625, so the window is 337.5 x 292.5
    // pixels; at 1080 x 2340 the width decides, 1.5, and it is 900 x 780.
    EXPECT_NEAR(window.width, 600 * scale, 1);
    EXPECT_NEAR(window.height, 520 * scale, 1);
}

TEST_P(LayoutTest, TheDrawListCarriesEachLabelAtItsFittedSize) {
    canvas().SetPoints(123456789);  // nine digits: wider than the box at the largest size
    world.Step();
    engine::DrawList list = engine::BuildDrawList(world);
    const engine::Text& points = *canvas().pointsText;
    // 340 x 92 is the label's box in canvas units; the draw list below must carry the same box and
    // font size multiplied by the scale.
    float fitted = engine::ui::FittedFontSize(points, {340, 92});
    // Makes sure that the label really had to shrink; otherwise the comparison below would not
    // exercise the fitting.
    EXPECT_LT(fitted, static_cast<float>(points.resizeTextMaxSize));
    float scale = std::min(W() / 720, H() / 1280);
    int found = 0;
    for (const engine::DrawCommand& c : list.commands) {
        if (c.kind != engine::DrawKind::Text || c.objectName != "PointsText") continue;
        ++found;
        EXPECT_NEAR(c.text.fontSize, fitted * scale, 1e-3f);
        EXPECT_NEAR(c.text.box.width, 340 * scale, 0.5f);
        EXPECT_EQ(c.text.text, "123456789");
    }
    // Guards against a loop that matched nothing and so checked nothing, and against a label drawn
    // twice.
    EXPECT_EQ(found, 1);
}

INSTANTIATE_TEST_SUITE_P(Screens, LayoutTest,
                         ::testing::Values(ScreenSize{720, 1280}, ScreenSize{1080, 1920},
                                           ScreenSize{1280, 720}, ScreenSize{1920, 1080},
                                           ScreenSize{1080, 2340}),
                         [](const auto& info) {
                             // Names the cases like 1280x720 in the test output instead of by
                             // index; gtest accepts only letters, digits and underscores here.
                             return std::to_string(info.param.width) + "x" +
                                    std::to_string(info.param.height);
                         });

TEST(TextFit, ABestFitLabelShrinksToItsBoxAndAPlainOneKeepsItsSize) {
    engine::Text label;
    label.text = "LEVEL COMPLETE";
    label.fontSize = 56;
    label.fontStyle = engine::FontStyle::Bold;
    // Best fit is still off, so the size comes back unchanged although the text is wider than 200
    // at 56.
    EXPECT_EQ(engine::ui::FittedFontSize(label, {200, 60}), 56.0f);
    label.resizeTextForBestFit = true;
    label.resizeTextMaxSize = 56;
    label.resizeTextMinSize = 10;
    float size = engine::ui::FittedFontSize(label, {200, 60});
    EXPECT_LT(size, 56.0f);
    EXPECT_LE(engine::ui::MeasureText(label.text, size, label.fontStyle).x, 200.0f);
    // One size larger overflows, so the result is the largest that fits to within one unit, not
    // just some size that does.
    EXPECT_GT(engine::ui::MeasureText(label.text, size + 1, label.fontStyle).x, 200.0f);
    // Two lines need twice the height; nothing fits a tiny box, so the least size is used.
    label.text = "A\nB";
    // The bound is 60 / 2.328, about 25.8, so here the height limits the size and not the width of
    // 500.
    EXPECT_LE(engine::ui::FittedFontSize(label, {500, 60}), 60 / (2 * 1.164f));
    EXPECT_EQ(engine::ui::FittedFontSize(label, {1, 1}), 10.0f);
}

}  // namespace
}  // namespace interface_test
