#include "engine/render/draw_list.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "engine/render/camera.h"
#include "engine/render/particle_system.h"
#include "engine/render/renderer.h"
#include "engine/render/software_rasterizer.h"
#include "engine/render/trail_renderer.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_helpers.h"

using namespace engine;

namespace {

// An orthographic camera at z = -10 showing 10 units of height (128 pixels a unit) on blue.
class DrawTest : public ::testing::Test {
  protected:
    void SetUp() override {
        GameObject& go = world.CreateObject("Camera");
        go.tag = "MainCamera";
        go.transform().SetPosition({0, 0, -10});
        camera = &go.AddComponent<Camera>();
        camera->orthographic = true;
        camera->orthographicSize = 5;
        camera->backgroundColor = Color::Blue();
    }
    MeshRenderer& Cube(const char* name, Vector3 at, Color color) {
        GameObject& go = world.CreateObject(name);
        go.transform().SetPosition(at);
        auto& r = go.AddComponent<MeshRenderer>();
        auto m = std::make_shared<Material>(name);
        m->SetColor("_Color", color);
        r.SetSharedMaterial(m);
        return r;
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
    EXPECT_EQ(c->triangles.size(), 6u);  // one face, two triangles
    EXPECT_FLOAT_EQ(MinX(*c), 296);
    EXPECT_FLOAT_EQ(MaxX(*c), 424);

    PixelBuffer pixels = Rasterize(list);
    Color32 mid = pixels.At(360, 640);
    EXPECT_GT(mid.r, 150);
    EXPECT_LT(mid.g, 30);
    EXPECT_EQ(pixels.At(5, 5), (Color32{0, 0, 255, 255}));
    EXPECT_EQ(pixels.At(290, 640), (Color32{0, 0, 255, 255}));
}

TEST_F(DrawTest, OnlyEnabledRenderersInFrontOfTheCameraDraw) {
    MeshRenderer& hidden = Cube("Hole", {0, 0, 0}, Color::Red());
    hidden.SetEnabled(false);
    Cube("Behind", {0, 0, -20}, Color::Red());
    MeshRenderer& off = Cube("Inactive", {0, 0, 0}, Color::Red());
    off.gameObject().SetActive(false);
    EXPECT_EQ(BuildDrawList(world).stats.meshRenderers, 0);
    hidden.SetEnabled(true);
    EXPECT_EQ(BuildDrawList(world).stats.meshRenderers, 1);
    // Without any camera nothing of the scene is drawn.
    camera->SetEnabled(false);
    DrawList none = BuildDrawList(world);
    EXPECT_EQ(none.stats.meshRenderers, 0);
    EXPECT_EQ(none.clearColor, Color::Black());
}

TEST_F(DrawTest, FarThingsDrawFirst) {
    Cube("Near", {0, 0, 0}, Color::Red());
    Cube("Far", {0, 0, 5}, Color::Green());
    DrawList list = BuildDrawList(world);
    ASSERT_EQ(list.commands.size(), 2u);
    EXPECT_EQ(list.commands[0].objectName, "Far");
    EXPECT_EQ(list.commands[1].objectName, "Near");
    EXPECT_GT(Rasterize(list).At(360, 640).r, 150);
}

TEST_F(DrawTest, SpheresTrailsAndParticles) {
    MeshRenderer& ball = Cube("Ball", {0, 0, 0}, Color::White());
    ball.mesh = Mesh::Sphere(1);
    ball.material().SetColor("_RimColor", Color::Green());
    auto& trail = ball.gameObject().AddComponent<TrailRenderer>();
    trail.minVertexDistance = 0.01f;
    for (int i = 0; i < 5; ++i) {
        ball.transform().SetPosition({0, -0.5f * float(i), 0});
        world.Step();
    }
    auto& ps = world.CreateObject("Sparks").AddComponent<ParticleSystem>();
    ps.Stop(true, ParticleStopBehavior::StopEmittingAndClear);
    ps.Emit(12);
    DrawList list = BuildDrawList(world);
    EXPECT_EQ(list.stats.meshRenderers, 1);
    EXPECT_EQ(list.stats.trails, 1);
    EXPECT_EQ(list.stats.particleSystems, 1);
    EXPECT_EQ(list.stats.particles, 12);
    const DrawCommand* sphere = nullptr;
    for (const DrawCommand& c : list.commands) {
        if (c.kind == DrawKind::Mesh) sphere = &c;
    }
    ASSERT_NE(sphere, nullptr);
    EXPECT_NEAR(MaxX(*sphere), 360 + 64, 0.5f);             // radius 0.5 units
    EXPECT_EQ(sphere->triangles[1].color, Color::Green());  // the rim
    EXPECT_FALSE(Find(list, "Sparks")->triangles.empty());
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
    cover.fillOrigin = 2;
    DrawList radial = BuildDrawList(world);
    c = Find(radial, "Cover");
    for (const DrawVertex& v : c->triangles) {
        EXPECT_GE(v.position.x, 360 - 1e-3f);
        EXPECT_LE(v.position.y, 640 + 1e-3f);  // rows from the top
    }
    EXPECT_FLOAT_EQ(MaxX(*c), 460);
    PixelBuffer px = Rasterize(radial);
    EXPECT_EQ(px.At(420, 600), (Color32{255, 255, 255, 255}));
    EXPECT_NE(px.At(300, 600), (Color32{255, 255, 255, 255}));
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
    Color expected = button.colors.disabledColor;
    expected.a *= 0.5f;
    EXPECT_EQ(c->triangles[0].color, expected);
}

TEST_F(DrawTest, TextsAreListedWithTheirBoxes) {
    Image& panel = Panel("Hud", {360, 1200}, {400, 100}, Color::Clear());
    GameObject& label = ui::CreateUIObject(world, "Points", &panel.transform());
    label.GetComponent<RectTransform>()->Stretch();
    auto& text = label.AddComponent<Text>();
    text.text = "00000100";
    text.fontSize = 40;
    text.alignment = TextAnchor::MiddleCenter;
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
    c.triangles = {{{0, 0}, half}, {{10, 0}, half},  {{10, 10}, half},
                   {{0, 0}, half}, {{10, 10}, half}, {{0, 10}, half}};
    list.commands.push_back(c);
    PixelBuffer px = Rasterize(list);
    EXPECT_EQ(px.At(2, 7).r, 128);  // blended once, off the diagonal
    EXPECT_EQ(px.At(7, 2).r, 128);
    EXPECT_EQ(px.At(-1, 0), (Color32{0, 0, 0, 255}));
    PixelBuffer small(2, 2, Color::Red());
    FillTriangle(small, {{0, 0}, Color::Green()}, {{0, 0}, Color::Green()},
                 {{2, 2}, Color::Green()});  // no area
    EXPECT_EQ(small.At(0, 0), (Color32{255, 0, 0, 255}));
}
