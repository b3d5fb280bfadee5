#include "engine/render/sprite_renderer.h"

#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "engine/math/quaternion.h"
#include "engine/render/camera.h"
#include "engine/render/draw_list.h"
#include "engine/render/software_rasterizer.h"
#include "support/camera_fixture.h"

namespace {

using engine::Vector3;

void ExpectNear(Vector3 a, Vector3 b, float tol = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, tol);
    EXPECT_NEAR(a.y, b.y, tol);
    EXPECT_NEAR(a.z, b.z, tol);
}

TEST(SpriteRendererTest, WorldSizeFollowsPixelsPerUnitScaleAndRotation) {
    engine::World world;
    auto& r = world.CreateObject("S").AddComponent<engine::SpriteRenderer>();
    ExpectNear(r.bounds().size, {0, 0, 0});  // no sprite
    auto sprite = engine::Sprite::Create("pic", 200, 100);
    sprite->pixelsPerUnit = 50;
    r.sprite = sprite;
    r.transform().SetPosition({1, 2, 3});
    ExpectNear(r.bounds().size, {4, 2, 0});
    ExpectNear(r.bounds().center, {1, 2, 3});
    r.transform().SetLocalScale({0.5f, 3, 1});
    ExpectNear(r.bounds().size, {2, 6, 0});
    r.transform().SetLocalScale({1, 1, 1});
    r.transform().SetRotation(engine::Quaternion::Euler(0, 0, 90));
    ExpectNear(r.bounds().size, {2, 4, 0});
}

TEST(SpriteRendererTest, PivotAndFlipPlaceThePicture) {
    engine::World world;
    auto& r = world.CreateObject("S").AddComponent<engine::SpriteRenderer>();
    auto sprite = engine::Sprite::Create("pic", 100, 100);
    sprite->pivot = {0, 0};
    r.sprite = sprite;
    ExpectNear(r.bounds().min(), {0, 0, 0});
    ExpectNear(r.bounds().max(), {1, 1, 0});
    r.flipX = true;
    ExpectNear(r.bounds().min(), {-1, 0, 0});
    r.flipY = true;
    ExpectNear(r.bounds().max(), {0, 0, 0});
}

TEST(SpriteRendererTest, DrawnInTheCameraView) {
    engine::World world;
    test_support::AddOrthographicCamera(world, engine::Color::Black());

    auto& r = world.CreateObject("Sprite").AddComponent<engine::SpriteRenderer>();
    r.sprite = engine::Sprite::Create("pic", 200, 200);  // 2 x 2 units
    r.color = engine::Color::Green();
    auto& none = world.CreateObject("Empty").AddComponent<engine::SpriteRenderer>();
    (void)none;

    const engine::DrawList list = engine::BuildDrawList(world, 100, 100);
    const engine::DrawCommand* found = nullptr;
    int sprites = 0;
    for (const auto& c : list.commands) {
        if (c.kind == engine::DrawKind::Sprite) {
            ++sprites;
            found = &c;
        }
    }
    ASSERT_EQ(sprites, 1);  // the renderer without a sprite draws nothing
    EXPECT_EQ(found->objectName, "Sprite");
    EXPECT_EQ(found->sprite, "pic");
    EXPECT_EQ(found->triangles.size(), 6u);
    const engine::PixelBuffer pixels = engine::Rasterize(list);
    EXPECT_EQ(pixels.At(50, 50), (engine::Color32{0, 255, 0, 255}));
    EXPECT_EQ(pixels.At(5, 5), (engine::Color32{0, 0, 0, 255}));
    // 2 of 10 units: 20 of 100 pixels.
    EXPECT_EQ(pixels.At(41, 50), (engine::Color32{0, 255, 0, 255}));
    EXPECT_EQ(pixels.At(38, 50), (engine::Color32{0, 0, 0, 255}));
}

}  // namespace
