// The stand-in game services' screens and notice over the game: rows that show what the record
// holds, and a notice that keeps clear of the ball.
#include "sdk/game_services/game_services_screen.h"

#include <gtest/gtest.h>

#include "engine/input/screen.h"
#include "engine/render/camera.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_helpers.h"
#include "gameplay/shaft_geometry.h"
#include "sdk/game_services/social_platform.h"
#include "support/game_harness.h"

namespace interface_test {
namespace {

namespace gs = sdk::game_services;
using harness::Game;

Game::Options OneLevel() {
    Game::Options o;
    o.stored = {{"currentLevel", 0}, {"maximumLevel", 0}};
    return o;
}

std::string TextAt(engine::World& world, const std::string& path) {
    return engine::ui::FindActive(world, path).GetComponent<engine::Text>()->text;
}

// The screen's rectangle in screen pixels (origin bottom-left).
engine::Rect ScreenRect(const engine::GameObject& go) {
    const auto layout = engine::ui::LayoutOf(go);
    const engine::Vector2 lo = layout->toScreen.Apply({layout->rect.xMin(), layout->rect.yMin()});
    const engine::Vector2 hi = layout->toScreen.Apply({layout->rect.xMax(), layout->rect.yMax()});
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

// Signed in from the start buttons, the notice shows for its seconds while the ball plays on:
// on every frame of it, it stays below the ball by more than three rows' height, in a portrait
// screen and a landscape window alike.
TEST(GameServicesNotice, NeverCoversTheBallOrTheRowsAroundIt) {
    for (const auto& [w, h] : {std::pair{720, 1280}, std::pair{1280, 720}}) {
        Game g(OneLevel());
        g.shaft.world.GetSystem<engine::Screen>().SetResolution(w, h);
        g.StartPlaying();
        ASSERT_TRUE(g.shaft.Tap("GameServicesButton"));
        gs::GameServicesScreen& screen = gs::GameServicesScreen::Of(g.shaft.world);
        const engine::Camera* camera = engine::Camera::main(g.shaft.world);
        ASSERT_NE(camera, nullptr);
        int shown = 0;
        for (int frame = 0; frame < 240; ++frame) {
            g.shaft.Step();
            if (!screen.IsNoticeShown()) continue;
            ++shown;
            const engine::Rect notice =
                ScreenRect(engine::ui::FindActive(g.shaft.world, "GameServicesScreen/Notice"));
            const engine::Vector3 ball =
                camera->WorldToScreenPoint(g.shaft.player().transform().position());
            // Three rows of the shaft below the ball, in pixels.
            const engine::Vector3 below =
                camera->WorldToScreenPoint(g.shaft.player().transform().position() +
                                           engine::Vector3{0, -3 * ShaftGeometry::kRowPitch, 0});
            EXPECT_LT(notice.yMax(), below.y) << w << "x" << h << " frame " << frame;
            EXPECT_LT(notice.yMax(), ball.y);
        }
        EXPECT_GT(shown, 100) << "the notice showed for " << shown << " frames";
    }
}

// The achievements screen marks each achievement unlocked or locked with its progress, and the
// leaderboard shows the player's best and place and marks the player's row.
TEST(GameServicesScreens, RowsShowTheRecord) {
    Game g(OneLevel());
    g.StartPlaying();
    gs::Social::AuthenticateLocalUser(nullptr);
    g.shaft.Step(60);
    ASSERT_TRUE(gs::Social::IsLocalUserAuthenticated());
    gs::Social::ReportProgress("rowfallach000001", 100, nullptr);
    gs::Social::ReportProgress("rowfallach000002", 40, nullptr);
    gs::Social::ReportScore(38200, "rowfalllbd000001", nullptr);
    engine::World& world = g.shaft.world;

    gs::Social::ShowAchievementsUI();
    g.shaft.Step();
    const std::string rows = "GameServicesScreen/Panel/Rows/";
    EXPECT_EQ(TextAt(world, "GameServicesScreen/Panel/Summary"), "1 of 10 unlocked");
    EXPECT_EQ(TextAt(world, rows + "Achievement1/Name"), "Starter");
    EXPECT_EQ(TextAt(world, rows + "Achievement1/State"), "Unlocked");
    EXPECT_EQ(TextAt(world, rows + "Achievement2/State"), "40%");
    EXPECT_EQ(TextAt(world, rows + "Achievement10/Name"), "Legend");
    // The progress bar fills its share of the track; a locked achievement wears a padlock.
    const float track =
        engine::ui::RectOf(engine::ui::FindActive(world, rows + "Achievement2/Progress"))
            .sizeDelta.x;
    const float fill =
        engine::ui::RectOf(engine::ui::FindActive(world, rows + "Achievement2/ProgressFill"))
            .sizeDelta.x;
    EXPECT_NEAR(fill / track, 0.4f, 1e-4f);
    EXPECT_NO_THROW(engine::ui::FindActive(world, rows + "Achievement2/LockBody"));
    EXPECT_THROW(engine::ui::FindActive(world, rows + "Achievement1/LockBody"), std::exception);
    const auto face = [&](const std::string& path) {
        return engine::ui::FindActive(world, path).GetComponent<engine::Image>()->color;
    };
    EXPECT_NE(face(rows + "Achievement1"), face(rows + "Achievement2"));

    engine::ui::Press(world, "GameServicesScreen/Panel/Close");
    gs::Social::ShowLeaderboardUI();
    g.shaft.Step();
    EXPECT_EQ(TextAt(world, "GameServicesScreen/Panel/Summary"), "Global leaderboard");
    EXPECT_EQ(TextAt(world, rows + "Best1/Score"), "38,200");
    EXPECT_EQ(TextAt(world, rows + "Best1/Place"), "#7");
    EXPECT_EQ(TextAt(world, rows + "Best1/Of"), "of 10 players");
    EXPECT_EQ(TextAt(world, rows + "Board1Place7/Name"), "You");
    EXPECT_EQ(TextAt(world, rows + "Board1Place8/Name"), "Ines");
    EXPECT_NE(face(rows + "Board1Place7"), face(rows + "Board1Place8"));
    // Opened again, the screen has only the new rows.
    gs::Social::ShowAchievementsUI();
    g.shaft.Step();
    EXPECT_THROW(engine::ui::FindActive(world, rows + "Best1"), std::exception);
}

}  // namespace
}  // namespace interface_test
