#include "engine/render/draw_list.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/platform/device.h"
#include "engine/render/camera.h"
#include "engine/render/particle_look.h"
#include "engine/render/particle_system.h"
#include "engine/render/renderer.h"
#include "engine/render/screen_effects.h"
#include "engine/render/software_rasterizer.h"
#include "engine/render/trail_renderer.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_helpers.h"
#include "support/camera_fixture.h"
#include "support/color_expect.h"

using namespace engine;

namespace {

// An orthographic camera at z = -10 showing 10 units of height (128 pixels a unit) on blue.
class DrawTest : public ::testing::Test {
  protected:
    void SetUp() override {
        camera = &test_support::AddOrthographicCamera(world, Color::Blue());
        camera->gameObject().tag = "MainCamera";
    }
    MeshRenderer& Cube(const char* name, Vector3 at, Color color) {
        return test_support::AddColoredMesh(world, name, at, color);
    }
    Image& Panel(const char* name, Vector2 centre, Vector2 size, Color color) {
        if (!canvas) canvas = &world.CreateObject("Canvas");
        if (!canvas->GetComponent<Canvas>()) canvas->AddComponent<Canvas>();
        GameObject& go = ui::CreateUIObject(world, name, &canvas->transform());
        auto& rt = *go.GetComponent<RectTransform>();
        rt.anchorMin = rt.anchorMax = {0, 0};
        rt.anchoredPosition = centre;
        rt.sizeDelta = size;
        auto& img = go.AddComponent<Image>();
        img.color = color;
        return img;
    }
    const DrawCommand* Find(const DrawList& list, const std::string& name) {
        for (const DrawCommand& c : list.commands) {
            if (c.objectName == name) return &c;
        }
        return nullptr;
    }
    static float MaxX(const DrawCommand& c) {
        float m = -1e9f;
        for (const DrawVertex& v : c.triangles) m = std::max(m, v.position.x);
        return m;
    }
    static float MinX(const DrawCommand& c) {
        float m = 1e9f;
        for (const DrawVertex& v : c.triangles) m = std::min(m, v.position.x);
        return m;
    }
    World world;
    Camera* camera = nullptr;
    GameObject* canvas = nullptr;
};

}  // namespace

TEST_F(DrawTest, ACubeInViewDrawsItsFacesTowardsTheCamera) {
    Cube("Block", {0, 0, 0}, Color::Red());
    DrawList list = BuildDrawList(world);
    EXPECT_EQ(list.width, 720);
    EXPECT_EQ(list.clearColor, Color::Blue());
    ASSERT_EQ(list.stats.meshRenderers, 1);
    const DrawCommand* c = Find(list, "Block");
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->kind, DrawKind::Mesh);
    // One face (the one towards the camera), its outline feathered by about a pixel.
    EXPECT_NEAR(MinX(*c), 296, 1.5f);
    // At 128 pixels a unit the front face reaches from 360 - 64 to 360 + 64; the tolerance leaves
    // room for the feathering.
    EXPECT_NEAR(MaxX(*c), 424, 1.5f);

    PixelBuffer pixels = Rasterize(list);
    Color32 mid = pixels.At(360, 640);
    EXPECT_GT(mid.r, 150);
    EXPECT_LT(mid.g, 30);
    EXPECT_EQ(pixels.At(5, 5), (Color32{0, 0, 255, 255}));
    // Six pixels left of the face, beyond its soft edge.
    EXPECT_EQ(pixels.At(290, 640), (Color32{0, 0, 255, 255}));
    // The feathered edge pixel is a blend of the face and the background.
    Color32 edge = pixels.At(295, 640);
    EXPECT_GT(edge.b, 0);
    EXPECT_LT(edge.b, 255);
}

TEST_F(DrawTest, ASolidIsLitAndItsRimColourLightsTheEdgesOfItsFaces) {
    MeshRenderer& block = Cube("Block", {0, 0, 0}, {0.8f, 0, 0, 0.75f});
    block.material().SetColor("_RimColor", Color::Green());
    PixelBuffer pixels = Rasterize(BuildDrawList(world));
    // Column 298 is two pixels inside the left edge of the face at 296, where the rim colour
    // shows; the centre is 64 pixels away from that edge.
    Color32 centre = pixels.At(360, 640), rim = pixels.At(298, 640);
    EXPECT_GT(centre.r, 100);
    EXPECT_LT(centre.g, 20);
    EXPECT_GT(rim.g, rim.r);
    // Drawn opaque whatever the material's alpha: the blue backdrop does not show through.
    EXPECT_LT(centre.b, 40);

    // A black solid seen from above shows a top face lighter than its front face.
    camera->orthographic = false;
    // An orthographic view along z would see the top face edge-on. It takes perspective and a
    // raised camera to bring it into sight.
    camera->transform().SetPosition({0, 3, -10});
    block.material().SetColor("_Color", Color::Black());
    block.material().SetColor("_RimColor", {0.3f, 0.3f, 0.3f, 1});
    DrawList list = BuildDrawList(world);
    PixelBuffer seen = Rasterize(list);
    Vector3 front = camera->WorldToScreenPoint({0, 0, -0.5f});
    Vector3 top = camera->WorldToScreenPoint({0, 0.5f, 0});
    // WorldToScreenPoint counts y from the bottom and At counts rows from the top, hence the flip.
    Color32 f = seen.At(int(front.x), 1280 - int(front.y));
    Color32 t = seen.At(int(top.x), 1280 - int(top.y));
    EXPECT_GT(t.r, f.r + 10);
}

TEST_F(DrawTest, AWrappingRendererIsDrawnAgainAtTheOtherEdge) {
    // Ring of 5 units: the view spans 720 / 128 = 5.625 units, so x = 2.5 reaches past the right
    // edge and its copy at -2.5 stands at the left edge.
    MeshRenderer& block = Cube("Block", {2.5f, 0, 0}, Color::Red());
    PixelBuffer once = Rasterize(BuildDrawList(world));
    EXPECT_EQ(once.At(5, 640), (Color32{0, 0, 255, 255}));
    block.wrapWidth = 5;
    DrawList list = BuildDrawList(world);
    EXPECT_EQ(list.stats.meshRenderers, 1);  // the copy is the same renderer
    PixelBuffer wrapped = Rasterize(list);
    EXPECT_GT(wrapped.At(5, 640).r, 150);
    EXPECT_GT(wrapped.At(715, 640).r, 150);
    EXPECT_EQ(wrapped.At(360, 640), (Color32{0, 0, 255, 255}));
    // Far from either edge no copy is drawn.
    block.transform().SetPosition({0, 0, 0});
    std::size_t triangles = 0;
    for (const DrawCommand& c : BuildDrawList(world).commands) triangles += c.triangles.size();
    block.wrapWidth = 0;
    std::size_t single = 0;
    for (const DrawCommand& c : BuildDrawList(world).commands) single += c.triangles.size();
    EXPECT_EQ(triangles, single);

    // On a ring narrower than the view (2 units across, centred on x = 0) a block is never seen
    // twice: a copy is drawn only where it reaches into the ring.
    auto count = [&] {
        std::size_t n = 0;
        for (const DrawCommand& c : BuildDrawList(world).commands) n += c.triangles.size();
        return n;
    };
    block.wrapWidth = 2;
    block.transform().SetPosition({0.4f, 0, 0});  // its copy at -1.6 ends at -1.1
    EXPECT_EQ(count(), single);
    block.transform().SetPosition({0.8f, 0, 0});  // its copy at -1.2 reaches -0.7
    EXPECT_EQ(count(), 2 * single);
}

TEST_F(DrawTest, ADangerousBoxIsStripedAndGlowsInItsRimColour) {
    MeshRenderer& block = Cube("Block", {0, 0, 0}, {0.8f, 0, 0, 1});
    block.material().SetColor("_RimColor", {1, 0.5f, 0.5f, 1});
    auto darkest = [](const PixelBuffer& p) {
        int m = 255;
        for (int x = 310; x < 410; ++x) m = std::min<int>(m, p.At(x, 640).r);
        return m;
    };
    PixelBuffer plain = Rasterize(BuildDrawList(world));
    EXPECT_EQ(plain.At(290, 640), (Color32{0, 0, 255, 255}));
    block.material().SetFloat("_Hazard", 1);
    DrawList list = BuildDrawList(world);
    PixelBuffer hazard = Rasterize(list);
    // A glow round it, fading out: reddish next to the edge, the backdrop further off.
    EXPECT_GT(hazard.At(290, 640).r, 60);
    EXPECT_GT(hazard.At(290, 640).r, hazard.At(250, 640).r);
    EXPECT_EQ(hazard.At(200, 640), (Color32{0, 0, 255, 255}));
    // Dark stripes across the face where the plain box is one even colour.
    EXPECT_GT(darkest(plain), 150);
    EXPECT_LT(darkest(hazard), darkest(plain) - 60);
}

TEST_F(DrawTest, AShadowQuadLiesFlatAndSoftEvenSeenEdgeOn) {
    camera->orthographic = false;
    camera->backgroundColor = Color::White();
    camera->backgroundFalloff = 0;
    MeshRenderer& shadow = Cube("Shadow", {0, 0, 0}, {0, 0, 0, 0.6f});
    shadow.mesh = Mesh::Quad({2, 2});
    shadow.material().SetFloat("_Shadow", 1);
    // The camera at the shadow's height sees its plane edge-on; it still shows as an ellipse.
    DrawList list = BuildDrawList(world);
    PixelBuffer pixels = Rasterize(list);
    const Vector3 c = camera->WorldToScreenPoint({0, 0, 0});
    const int x = int(c.x), y = 1280 - int(c.y);
    const Vector3 side = camera->WorldToScreenPoint({1, 0, 0});
    const int rx = int(side.x - c.x);
    EXPECT_LT(pixels.At(x, y).r, 140);                                  // dark in the middle
    EXPECT_LT(pixels.At(x, y + rx / 8).r, 200);                         // with some height
    EXPECT_GT(pixels.At(x + rx * 3 / 4, y).r, pixels.At(x, y).r + 40);  // soft towards its rim
    EXPECT_EQ(pixels.At(x + rx + 3, y).r, 255);
    EXPECT_EQ(pixels.At(x, y + rx / 2).r, 255);
    // Without the flag it is an ordinary quad, standing up towards the camera.
    shadow.material().SetFloat("_Shadow", 0);
    PixelBuffer upright = Rasterize(BuildDrawList(world));
    EXPECT_LT(upright.At(x, y + rx / 2).r, 200);
}

TEST_F(DrawTest, TheBackdropDarkensDownwards) {
    camera->backgroundColor = {0.8f, 0.8f, 0.8f, 1};
    camera->backgroundFalloff = 0.5f;
    PixelBuffer pixels = Rasterize(BuildDrawList(world));
    // A grey of 0.8 is 204 in the top row. A falloff of 0.5 leaves half of it, 102, at the bottom
    // and three quarters, 153, in the middle, so the darkening is linear.
    EXPECT_NEAR(pixels.At(360, 0).r, 204, 2);
    EXPECT_NEAR(pixels.At(360, 1279).r, 102, 2);
    EXPECT_NEAR(pixels.At(360, 640).r, 153, 2);
}

TEST_F(DrawTest, AShakeMovesTheSceneButNotTheCanvasesAndAFlashCoversTheScene) {
    Cube("Block", {0, 0, 0}, Color::Red());
    Panel("Label", {360, 100}, {100, 100}, Color::White());
    const DrawList still = BuildDrawList(world);
    auto& effects = world.GetSystem<ScreenEffects>();
    effects.Shake(0.02f, 0.5f);
    world.Step();  // the effects read the real clock at the end of the frame
    const DrawList shaken = BuildDrawList(world);
    EXPECT_NE(MinX(*Find(shaken, "Block")), MinX(*Find(still, "Block")));
    EXPECT_EQ(MinX(*Find(shaken, "Label")), MinX(*Find(still, "Label")));
    world.Step(40);  // over 0.5 s of real time: the shake has ended
    EXPECT_FALSE(effects.Shaking());
    const DrawList calm = BuildDrawList(world);
    EXPECT_EQ(MinX(*Find(calm, "Block")), MinX(*Find(still, "Block")));

    effects.Flash(Color::White(), 0.3f);
    world.Step();
    DrawList flashed = BuildDrawList(world);
    const DrawCommand* flash = Find(flashed, "Flash");
    ASSERT_NE(flash, nullptr);
    // One frame later the flash has begun to fade from opaque white but is still more than half
    // there.
    EXPECT_GT(flash->triangles[0].color.a, 0.5f);
    EXPECT_LT(flash->triangles[0].color.a, 1.0f);
    // Under the canvases: the label is drawn after it.
    EXPECT_EQ(flashed.commands.back().objectName, "Label");
    // Enough frames to outlast the flash's 0.3 seconds, after which it adds no command at all.
    world.Step(30);
    EXPECT_EQ(Find(BuildDrawList(world), "Flash"), nullptr);
}

TEST_F(DrawTest, AVibrationWithoutAHapticDeviceShakesTheView) {
    auto& effects = world.GetSystem<ScreenEffects>();
    world.Step();
    Device::Vibrate();
    world.Step();
    EXPECT_TRUE(effects.Shaking());
    // Lets the first shake run out, so that the last check is about the second vibration alone.
    world.Step(30);
    int played = 0;
    // The callback counts its calls and returns true, which reports the vibration as played; the
    // view then stays still.
    effects.SetHaptics([&played] { return ++played > 0; });
    Device::Vibrate();
    world.Step();
    EXPECT_EQ(played, 1);
    EXPECT_FALSE(effects.Shaking());
}

TEST_F(DrawTest, OnlyEnabledRenderersInFrontOfTheCameraDraw) {
    // Three reasons not to be drawn: a disabled renderer, a place at z = -20 behind the camera at
    // -10, and an inactive object.
    MeshRenderer& hidden = Cube("Hole", {0, 0, 0}, Color::Red());
    hidden.SetEnabled(false);
    Cube("Behind", {0, 0, -20}, Color::Red());
    MeshRenderer& off = Cube("Inactive", {0, 0, 0}, Color::Red());
    off.gameObject().SetActive(false);
    EXPECT_EQ(BuildDrawList(world).stats.meshRenderers, 0);
    hidden.SetEnabled(true);
    // Enabling the first cube adds exactly one, so the other two are still left out for their own
    // reasons.
    EXPECT_EQ(BuildDrawList(world).stats.meshRenderers, 1);
    // Without any camera nothing of the scene is drawn.
    camera->SetEnabled(false);
    DrawList none = BuildDrawList(world);
    EXPECT_EQ(none.stats.meshRenderers, 0);
    // The clear colour falls back to black and does not keep the blue of the disabled camera.
    EXPECT_EQ(none.clearColor, Color::Black());
}

TEST_F(DrawTest, FarThingsDrawFirst) {
    // Created first on purpose: creation order would also draw it first. Its distance to the
    // camera is 10 against 15 for the other cube, so it must come second.
    Cube("Near", {0, 0, 0}, Color::Red());
    Cube("Far", {0, 0, 5}, Color::Green());
    DrawList list = BuildDrawList(world);
    ASSERT_EQ(list.commands.size(), 2u);
    EXPECT_EQ(list.commands[0].objectName, "Far");
    EXPECT_EQ(list.commands[1].objectName, "Near");
    // The nearer red is painted over the green.
    EXPECT_GT(Rasterize(list).At(360, 640).r, 150);
}

TEST_F(DrawTest, SpheresTrailsAndParticles) {
    MeshRenderer& ball = Cube("Ball", {0, 0, 0}, Color::White());
    ball.mesh = Mesh::Sphere(1);
    ball.material().SetColor("_RimColor", Color::Green());
    auto& trail = ball.gameObject().AddComponent<TrailRenderer>();
    trail.minVertexDistance = 0.01f;
    // A trail grows from movement between frames, so the ball is moved by 0.5 units, well over the
    // minimum vertex distance, before each step.
    for (int i = 0; i < 5; ++i) {
        ball.transform().SetPosition({0, -0.5f * float(i), 0});
        world.Step();
    }
    auto& ps = world.CreateObject("Sparks").AddComponent<ParticleSystem>();
    // Clears whatever the system may hold and stops it from emitting, so the 12 particles counted
    // below are those emitted by hand.
    ps.Stop(true, ParticleStopBehavior::StopEmittingAndClear);
    ps.Emit(12);
    DrawList list = BuildDrawList(world);
    EXPECT_EQ(list.stats.meshRenderers, 1);
    EXPECT_EQ(list.stats.trails, 1);
    EXPECT_EQ(list.stats.particleSystems, 1);
    EXPECT_EQ(list.stats.particles, 12);
    const DrawCommand* sphere = nullptr;
    for (const DrawCommand& c : list.commands) {
        // The trail sits on the same object and carries the same name, so the sphere is picked by
        // kind and not with Find.
        if (c.kind == DrawKind::Mesh) sphere = &c;
    }
    ASSERT_NE(sphere, nullptr);
    EXPECT_NEAR(MaxX(*sphere), 360 + 64, 1.5f);  // radius 0.5 units, and a soft edge
    PixelBuffer px = Rasterize(list);
    // Shaded: a highlight up and to the left, a darker limb down and to the right.
    const int y = 1280 - static_cast<int>(ball.transform().position().y * 128 + 640);
    // The ball ended at y = -2, which is 384 pixels from the bottom and row 896 from the top. Both
    // samples lie inside its radius of 64 pixels: the first is about 33 from the centre, the
    // second about 57.
    Color32 highlight = px.At(360 - 22, y - 24), limb = px.At(360 + 40, y + 40);
    EXPECT_GT(highlight.r, limb.r + 40);
    EXPECT_FALSE(Find(list, "Sparks")->triangles.empty());
}

TEST_F(DrawTest, ParticlesAreRoundAndTrailsFadeTowardsTheTail) {
    auto& ps = world.CreateObject("Sparks").AddComponent<ParticleSystem>();
    ps.Stop(true, ParticleStopBehavior::StopEmittingAndClear);
    // Without speed and with a point as its shape, the single particle stays in the middle of the
    // view, where known pixels can be read.
    ps.startSpeed = 0;
    ps.shape = ParticleShape::Point;
    ps.startSize = 0.5f;  // 64 pixels across
    ps.startColor = Color::Red();
    ps.Emit(1);
    PixelBuffer px = Rasterize(BuildDrawList(world));
    EXPECT_GT(px.At(360, 640).r, 200);
    // An offset of 29 both ways is 41 pixels from the centre: outside the radius of 32 but inside
    // the 64-pixel square.
    EXPECT_EQ(px.At(360 + 29, 640 - 29), (Color32{0, 0, 255, 255}));  // the corner of its square

    // Confetti: a paper rectangle (one feathered quad), not a dot.
    ps.gameObject().AddComponent<ParticleLook>().style = ParticleLook::Style::Confetti;
    {
        const DrawList list = BuildDrawList(world);
        const DrawCommand* paper = Find(list, "Sparks");
        ASSERT_NE(paper, nullptr);
        // Two triangles for the paper and eight for its soft rim, two along each side, with three
        // vertices each: 30.
        EXPECT_EQ(paper->triangles.size(), 3u * (2 + 8));
    }
    ps.Clear();

    GameObject& ball = world.CreateObject("Ball");
    auto& trail = ball.AddComponent<TrailRenderer>();
    trail.minVertexDistance = 0.01f;
    trail.time = 1;
    trail.fade = true;
    for (int i = 0; i < 10; ++i) {
        ball.transform().SetPosition({0, -0.2f * float(i), 0});
        world.Step();
    }
    const DrawList list = BuildDrawList(world);
    const DrawCommand* c = Find(list, "Ball");
    ASSERT_NE(c, nullptr);
    // Both start at the failing end, so a trail with no vertices in the sampled areas cannot pass.
    float headAlpha = 0, tailAlpha = 1;
    for (const DrawVertex& v : c->triangles) {
        // The ball moves down to y = -1.8, so the head lies near row 640 + 230 = 870 and the
        // oldest point at row 640. The bounds 768 and 680 pick out vertices near each end.
        if (v.position.y > 640 + 128) headAlpha = std::max(headAlpha, v.color.a);
        if (v.position.y < 640 + 40) tailAlpha = std::min(tailAlpha, v.color.a);
    }
    EXPECT_GT(headAlpha, 0.8f);
    EXPECT_LT(tailAlpha, 0.2f);
}

TEST_F(DrawTest, CanvasesDrawOverTheSceneWithFillsGroupsAndTints) {
    Cube("Block", {0, 0, 0}, Color::Red());
    Image& cover = Panel("Cover", {360, 640}, {200, 200}, {1, 1, 1, 1});
    DrawList list = BuildDrawList(world);
    EXPECT_EQ(list.commands.back().objectName, "Cover");
    EXPECT_EQ(list.stats.images, 1);
    EXPECT_EQ(Rasterize(list).At(360, 640), (Color32{255, 255, 255, 255}));

    cover.type = ImageType::Filled;
    cover.fillMethod = FillMethod::Horizontal;
    // A quarter of the 200 pixels is 50: from the left edge at 260 it ends at 310, and from the
    // right edge at 460 it begins at 410.
    cover.SetFillAmount(0.25f);
    DrawList left = BuildDrawList(world);
    const DrawCommand* c = Find(left, "Cover");
    ASSERT_NE(c, nullptr);
    EXPECT_FLOAT_EQ(MinX(*c), 260);
    EXPECT_FLOAT_EQ(MaxX(*c), 310);
    cover.fillOrigin = FillOrigin::Right;
    DrawList right = BuildDrawList(world);
    c = Find(right, "Cover");
    EXPECT_FLOAT_EQ(MinX(*c), 410);
    // Texture coordinates map the part shown onto the same part of the picture.
    for (const DrawVertex& v : c->triangles) EXPECT_GE(v.uv.x, 0.75f - 1e-5f);
    // A quarter of a ring clockwise from the top: the upper right quarter.
    cover.fillMethod = FillMethod::Radial360;
    // For the radial method 2 is the top, where the checked quarter begins.
    cover.fillOrigin = 2;
    DrawList radial = BuildDrawList(world);
    c = Find(radial, "Cover");
    for (const DrawVertex& v : c->triangles) {
        EXPECT_GE(v.position.x, 360 - 1e-3f);
        EXPECT_LE(v.position.y, 640 + 1e-3f);  // rows from the top
    }
    EXPECT_FLOAT_EQ(MaxX(*c), 460);
    PixelBuffer px = Rasterize(radial);
    // Right of and above the centre, so inside the filled quarter; the next sample is its mirror
    // image on the left.
    EXPECT_EQ(px.At(420, 600), (Color32{255, 255, 255, 255}));
    EXPECT_NE(px.At(300, 600), (Color32{255, 255, 255, 255}));
    // An empty fill produces no command, not one without triangles.
    cover.SetFillAmount(0);
    DrawList empty = BuildDrawList(world);
    EXPECT_EQ(Find(empty, "Cover"), nullptr);

    // Groups fade; controls tint their target graphic.
    cover.SetFillAmount(1);
    canvas->AddComponent<CanvasGroup>().alpha = 0.5f;
    auto& button = cover.gameObject().AddComponent<Button>();
    button.targetGraphic = &cover;
    button.interactable = false;
    DrawList faded = BuildDrawList(world);
    c = Find(faded, "Cover");
    // The image is white, so tinting leaves just the button's disabled colour, and the group above
    // halves its alpha.
    Color expected = button.colors.disabledColor;
    expected.a *= 0.5f;
    EXPECT_EQ(c->triangles[0].color, expected);
}

TEST_F(DrawTest, ADisabledControlGreysItsLabelAsWellAsItsFace) {
    Image& face = Panel("Face", {360, 640}, {200, 200}, Color::White());
    auto& button = face.gameObject().AddComponent<Button>();
    GameObject& labelObject = ui::CreateUIObject(world, "Label", &face.transform());
    auto& label = labelObject.AddComponent<Text>();
    label.text = "CONTINUE";
    label.color = Color::Black();
    auto labelAlpha = [&] {
        DrawList list = BuildDrawList(world);
        const DrawCommand* c = Find(list, "Label");
        return c ? c->text.color.a : -1.0f;
    };
    EXPECT_FLOAT_EQ(labelAlpha(), 1);
    button.interactable = false;
    EXPECT_LT(labelAlpha(), 0.5f);
    EXPECT_GT(labelAlpha(), 0);
    DrawList list = BuildDrawList(world);
    EXPECT_EQ(Find(list, "Face")->triangles[0].color, button.colors.disabledColor);
}

TEST_F(DrawTest, ATextWithAShadowDrawsItsShadowFirstBelowAndRightOfIt) {
    Panel("Card", {360, 640}, {200, 100}, Color::White());
    GameObject& go = ui::CreateUIObject(world, "Digit", &canvas->transform());
    auto& t = go.AddComponent<Text>();
    t.text = "3";
    t.color = {1, 0.5f, 0, 0.5f};
    DrawList plain = BuildDrawList(world);
    EXPECT_EQ(plain.stats.texts, 1);
    t.shadowColor = {0, 0, 0, 0.6f};
    t.shadowDistance = 4;
    DrawList shadowed = BuildDrawList(world);
    ASSERT_EQ(shadowed.stats.texts, 2);
    std::vector<const DrawCommand*> texts;
    for (const DrawCommand& c : shadowed.commands) {
        if (c.kind == DrawKind::Text) texts.push_back(&c);
    }
    ASSERT_EQ(texts.size(), 2u);
    const DrawText& shadow = texts[0]->text;
    const DrawText& text = texts[1]->text;
    EXPECT_EQ(text.color, t.color);
    EXPECT_EQ(shadow.color, (Color{0, 0, 0, 0.3f}));  // fades with the text
    EXPECT_GT(shadow.box.x, text.box.x);
    EXPECT_GT(shadow.box.y, text.box.y);  // rows from the top: lower on the screen
    EXPECT_EQ(shadow.text, text.text);
}

TEST_F(DrawTest, TextsAreListedWithTheirBoxes) {
    // The invisible panel only provides the box. It reaches from 1150 to 1250 above the bottom, so
    // its top is row 1280 - 1250 = 30 and its left side 360 - 200 = 160.
    Image& panel = Panel("Hud", {360, 1200}, {400, 100}, Color::Clear());
    GameObject& label = ui::CreateUIObject(world, "Points", &panel.transform());
    label.GetComponent<RectTransform>()->Stretch();
    auto& text = label.AddComponent<Text>();
    text.text = "00000100";
    text.fontSize = 40;
    text.alignment = TextAnchor::MiddleCenter;
    // A text without characters must add neither an entry to the list nor one to the count.
    auto& empty = ui::CreateUIObject(world, "Empty", &panel.transform()).AddComponent<Text>();
    (void)empty;
    DrawList list = BuildDrawList(world);
    EXPECT_EQ(list.texts(), std::vector<std::string>{"00000100"});
    EXPECT_EQ(list.stats.texts, 1);
    const DrawCommand* c = Find(list, "Points");
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->text.box, Rect(160, 30, 400, 100));  // rows from the top
    EXPECT_FLOAT_EQ(c->text.fontSize, 40);
    PixelBuffer px = Rasterize(list);
    EXPECT_NE(px.At(365, 80), (Color32{0, 0, 255, 255}));  // a block where a digit stands
    EXPECT_EQ(px.At(365, 40), (Color32{0, 0, 255, 255}));
    // The width and the text box grow by the same factor, so the text keeps its place in the
    // picture.
    DrawList big = ScaleDrawList(list, 2);
    EXPECT_EQ(big.width, 1440);
    EXPECT_EQ(Find(big, "Points")->text.box, Rect(320, 60, 800, 200));
}

TEST(RasterizerTest, TrianglesBlendOverWhatIsBelow) {
    DrawList list;
    list.width = 10;
    list.height = 10;
    list.clearColor = Color::Black();
    DrawCommand c;
    Color half{1, 1, 1, 0.5f};
    // Two triangles split the square along its diagonal. White at half alpha over black gives
    // 127.5, rounded to 128, while a pixel blended twice would reach about 191.
    c.triangles = {{{0, 0}, half}, {{10, 0}, half},  {{10, 10}, half},
                   {{0, 0}, half}, {{10, 10}, half}, {{0, 10}, half}};
    list.commands.push_back(c);
    PixelBuffer px = Rasterize(list);
    EXPECT_EQ(px.At(2, 7).r, 128);  // blended once, off the diagonal
    EXPECT_EQ(px.At(7, 2).r, 128);
    // Reading outside the buffer gives opaque black.
    EXPECT_EQ(px.At(-1, 0), (Color32{0, 0, 0, 255}));
    PixelBuffer small(2, 2, Color::Red());
    // Two equal corners make the area zero, which a fill that divides by the area could not
    // handle. The red below must stay as it was.
    FillTriangle(small, {{0, 0}, Color::Green()}, {{0, 0}, Color::Green()},
                 {{2, 2}, Color::Green()});  // no area
    EXPECT_EQ(small.At(0, 0), (Color32{255, 0, 0, 255}));
}

// A list built again in place, as the backends build theirs every frame, draws what a fresh one
// draws, and tells a changed frame from an unchanged one.
TEST_F(DrawTest, AListBuiltInPlaceMatchesAFreshOneAndSeesAChange) {
    MeshRenderer& cube = Cube("Block", {0, 0, 0}, Color::Red());
    Panel("Card", {100, 100}, {80, 40}, Color::White());
    DrawList reused;
    BuildDrawList(world, 720, 1280, reused);
    BuildDrawList(world, 720, 1280, reused);
    const DrawList fresh = BuildDrawList(world, 720, 1280);
    EXPECT_TRUE(SameDrawing(reused, fresh));
    ASSERT_NE(Find(reused, "Block"), nullptr);
    ASSERT_NE(Find(reused, "Card"), nullptr);

    cube.transform().SetPosition({0.5f, 0, 0});
    BuildDrawList(world, 720, 1280, reused);
    EXPECT_FALSE(SameDrawing(reused, fresh));
    cube.transform().SetPosition({0, 0, 0});
    BuildDrawList(world, 720, 1280, reused);
    EXPECT_TRUE(SameDrawing(reused, fresh));
    // Another size is another picture.
    EXPECT_FALSE(SameDrawing(BuildDrawList(world, 360, 640), fresh));
}

// What cannot be seen costs the renderer nothing: a fully transparent image and one off the
// screen make no command.
// A translucent layer over the whole screen (a panel's dimmed backdrop) is not drawn: what lies
// below takes its colours as composited under it, so the picture is the same for one blended
// full-screen layer less. A layer short of the screen's edge is drawn as it is.
TEST_F(DrawTest, AFullScreenTranslucentLayerIsFoldedIntoWhatItCovers) {
    Cube("Block", {0, 0, 0}, Color::Red());
    Text& below = ui::AddLabel(Panel("Below", {360, 1000}, {300, 80}, {1, 1, 1, 0}).gameObject(),
                               30, TextAnchor::MiddleCenter, Color::White());
    below.text = "under";
    const Color dim{0.1f, 0.0f, 0.2f, 0.5f};
    Image& layer = Panel("Dim", {360, 640}, {720, 1280}, dim);
    Text& above = ui::AddLabel(Panel("Above", {360, 300}, {300, 80}, {1, 1, 1, 0}).gameObject(), 30,
                               TextAnchor::MiddleCenter, Color::White());
    above.text = "over";
    auto under = [&](Color c) {
        return Color{dim.r * 0.5f + c.r * 0.5f, dim.g * 0.5f + c.g * 0.5f,
                     dim.b * 0.5f + c.b * 0.5f, c.a};
    };
    DrawList plain;
    layer.SetEnabled(false);
    BuildDrawList(world, 720, 1280, plain);
    layer.SetEnabled(true);
    const DrawList folded = BuildDrawList(world, 720, 1280);
    EXPECT_EQ(Find(folded, "Dim"), nullptr);
    EXPECT_EQ(folded.commands.size(), plain.commands.size());
    harness::ExpectColor(folded.clearColor, under(plain.clearColor), 1e-5f);
    const DrawCommand& block = *Find(folded, "Block");
    const DrawCommand& bare = *Find(plain, "Block");
    for (std::size_t i = 0; i < block.triangles.size(); ++i)
        harness::ExpectColor(block.triangles[i].color, under(bare.triangles[i].color), 1e-5f);
    harness::ExpectColor(Find(folded, "Below")->text.color, under(Color::White()), 1e-5f);
    harness::ExpectColor(Find(folded, "Above")->text.color, Color::White(), 1e-5f);
    // Rasterised, the block and the ground show as the plain picture seen through the layer.
    const PixelBuffer seen = Rasterize(folded), bareSeen = Rasterize(plain);
    for (const auto& [x, y] : {std::pair{360, 640}, std::pair{40, 40}, std::pair{700, 1200}}) {
        const Color32 got = seen.At(x, y), was = bareSeen.At(x, y);
        const Color32 want =
            ToColor32(under(Color(was.r / 255.0f, was.g / 255.0f, was.b / 255.0f, 1)));
        EXPECT_NEAR(got.r, want.r, 2) << x << "," << y;
        EXPECT_NEAR(got.g, want.g, 2) << x << "," << y;
        EXPECT_NEAR(got.b, want.b, 2) << x << "," << y;
    }

    layer.gameObject().GetComponent<RectTransform>()->sizeDelta = {716, 1280};
    EXPECT_NE(Find(BuildDrawList(world, 720, 1280), "Dim"), nullptr);
}

TEST_F(DrawTest, InvisibleAndOffScreenImagesAreNotDrawn) {
    Panel("Clear", {100, 100}, {80, 40}, {1, 1, 1, 0});
    Panel("Away", {-500, 100}, {80, 40}, Color::White());
    Panel("Seen", {100, 100}, {80, 40}, {1, 1, 1, 0.01f});
    DrawList list = BuildDrawList(world);
    EXPECT_EQ(Find(list, "Clear"), nullptr);
    EXPECT_EQ(Find(list, "Away"), nullptr);
    EXPECT_NE(Find(list, "Seen"), nullptr);
}
