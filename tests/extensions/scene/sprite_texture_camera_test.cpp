#include <gtest/gtest.h>

#include <memory>

#include "engine/core/world.h"
#include "engine/errors.h"
#include "engine/input/screen.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/render_texture.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/texture_2d.h"
#include "extensions/scene/camera_extensions.h"
#include "extensions/scene/sprite_extensions.h"
#include "extensions/scene/texture_extensions.h"
#include "support/camera_fixture.h"

namespace {

using engine::Vector3;
namespace SE = Extensions::SpriteExtensions;
namespace TX = Extensions::TextureExtensions;

// With 100 pixels a unit, a 200 by 100 picture measures 2 by 1 units at scale 1.
engine::SpriteRenderer& SpriteObject(engine::World& world, float w, float h) {
    auto& r = world.CreateObject("Sprite").AddComponent<engine::SpriteRenderer>();
    r.sprite = engine::Sprite::Create("pic", w, h);  // 100 pixels a unit
    return r;
}

TEST(SpriteExtensionsTest, UniformAbsoluteScaleResetsFirst) {
    engine::World world;
    auto& r = SpriteObject(world, 200, 100);
    // An uneven start scale that must not affect the result, z included.
    r.transform().SetLocalScale({5, 7, 3});
    SE::SetAbsoluteScale(r, 3);
    // After the reset the sprite is 2 by 1 units, so the factor is 3 / 2 = 1.5 on x and y, and z
    // stays at 1.
    EXPECT_EQ(r.transform().localScale(), Vector3(1.5f, 1.5f, 1));
    EXPECT_FLOAT_EQ(r.bounds().size.x, 3);  // the larger side measures the scale
    EXPECT_FLOAT_EQ(r.bounds().size.y, 1.5f);

    auto& tall = SpriteObject(world, 50, 400);
    // Here the height is the larger side: 4 units at scale 1, brought to 2.
    SE::SetAbsoluteScale(tall, 2);
    EXPECT_FLOAT_EQ(tall.bounds().size.y, 2);
}

TEST(SpriteExtensionsTest, TwoAxisAbsoluteScaleMeasuresWithTheCurrentScale) {
    engine::World world;
    auto& r = SpriteObject(world, 200, 100);  // 2 x 1 units
    SE::SetAbsoluteScale(r, 4, 2);
    // Each axis has its own factor: 4 / 2 = 2 and 2 / 1 = 2.
    EXPECT_EQ(r.transform().localScale(), Vector3(2, 2, 1));
    EXPECT_FLOAT_EQ(r.bounds().size.x, 4);
    // It does not reset first: measured at (4, 2), the same call now gives scale (1, 1).
    SE::SetAbsoluteScale(r, engine::Vector2{4, 2});
    EXPECT_EQ(r.transform().localScale(), Vector3(1, 1, 1));
}

TEST(TextureExtensionsTest, DefaultSpriteAndAspectRatio) {
    engine::Texture2D texture(64, 32);
    texture.name = "atlas";
    const auto sprite = TX::CreateDefaultSprite(texture);
    EXPECT_EQ(sprite->texture, "atlas");
    EXPECT_EQ(sprite->width, 64);
    EXPECT_EQ(sprite->height, 32);
    EXPECT_EQ(sprite->textureRect, engine::Rect(0, 0, 64, 32));
    // The pivot (width / 2, height / 2) in pixels is the centre.
    EXPECT_EQ(sprite->pivot, engine::Vector2(0.5f, 0.5f));
    // Width over height, so a portrait texture gives less than 1.
    EXPECT_FLOAT_EQ(TX::GetAspectRatio(texture), 2);
    EXPECT_FLOAT_EQ(TX::GetAspectRatio(engine::Texture2D(30, 40)), 0.75f);
}

class CameraExtensionsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        camera = &test_support::AddOrthographicCamera(world, engine::Color::Red());
        test_support::AddColoredMesh(world, "Quad", {0, 3, 0}, engine::Color::Blue(),
                                     engine::Mesh::Quad({4, 2}), "Blue");
    }
    void TearDown() override { engine::RenderTexture::SetActive(nullptr); }

    engine::World world;
    engine::Camera* camera = nullptr;
};

TEST_F(CameraExtensionsTest, RenderToTexture2DCapturesTheView) {
    const auto texture = Extensions::CameraExtensions::RenderToTexture2D(*camera, 64, 32);
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->width(), 64);
    EXPECT_EQ(texture->height(), 32);
    EXPECT_EQ(texture->format(), engine::TextureFormat::ARGB32);
    EXPECT_EQ(texture->mipmapCount(), 1);
    // The quad is 3 units above the centre: rows counted from the bottom see it high up.
    const engine::Color inQuad = texture->GetPixel(32, 16 + 9);
    EXPECT_GT(inQuad.b, 0.4f);
    EXPECT_EQ(inQuad.r, 0);
    // The mirrored row 7 lies about 2.8 units below the centre, where only the background is.
    const engine::Color below = texture->GetPixel(32, 16 - 9);
    EXPECT_EQ(below, engine::Color::Red());
    EXPECT_EQ(texture->GetPixel(0, 0), engine::Color::Red());
    // Applied: drawing sees the same pixels.
    EXPECT_EQ(texture->appliedPixels().At(0, 0), (engine::Color32{255, 0, 0, 255}));
}

TEST_F(CameraExtensionsTest, ActiveTargetAndCameraTargetAreRestored) {
    EXPECT_EQ(engine::RenderTexture::active(), nullptr);
    (void)Extensions::CameraExtensions::RenderToTexture2D(*camera, 16, 16);
    EXPECT_EQ(engine::RenderTexture::active(), nullptr);
    EXPECT_EQ(camera->targetTexture, nullptr);

    // The camera's target and the active target are two different textures, so restoring one in
    // place of the other would be noticed.
    auto own = std::make_shared<engine::RenderTexture>(8, 8, 0);
    auto screenTarget = std::make_shared<engine::RenderTexture>(4, 4, 16);
    camera->targetTexture = own;
    engine::RenderTexture::SetActive(screenTarget);
    const auto texture = Extensions::CameraExtensions::RenderToTexture2D(*camera, 16, 8);
    EXPECT_EQ(engine::RenderTexture::active(), screenTarget);
    EXPECT_EQ(camera->targetTexture, own);
    EXPECT_EQ(texture->GetPixel(0, 0), engine::Color::Red());
    EXPECT_FALSE(own->IsCreated());  // the camera's own target was not drawn into
}

TEST_F(CameraExtensionsTest, BadSizeFailsAndLeavesTheActiveTarget) {
    // A zero width has to fail without leaving a half-changed state: both targets are still null
    // afterwards.
    EXPECT_THROW((void)Extensions::CameraExtensions::RenderToTexture2D(*camera, 0, 16),
                 engine::ArgumentOutOfRangeException);
    EXPECT_EQ(engine::RenderTexture::active(), nullptr);
    EXPECT_EQ(camera->targetTexture, nullptr);
}

}  // namespace
