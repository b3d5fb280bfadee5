// Textures with pixels, render targets, and cameras drawing into them.
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/world.h"
#include "engine/errors.h"
#include "engine/render/camera.h"
#include "engine/render/draw_list.h"
#include "engine/render/material.h"
#include "engine/render/render_texture.h"
#include "engine/render/renderer.h"
#include "engine/render/texture_2d.h"
#include "support/camera_fixture.h"

namespace {

using engine::Color;
using engine::Color32;
using engine::RenderTexture;
using engine::Texture2D;

TEST(Texture2DTest, PixelsCountFromTheBottomLeft) {
    Texture2D t(4, 2);
    EXPECT_EQ(t.GetPixel(0, 0), Color::Clear());
    t.SetPixel(1, 0, Color::Red());
    t.SetPixel(3, 1, Color::Blue());
    t.SetPixel(9, 9, Color::Green());  // outside: ignored
    EXPECT_EQ(t.GetPixel(1, 0), Color::Red());
    EXPECT_EQ(t.GetPixel(3, 1), Color::Blue());
    EXPECT_EQ(t.GetPixel(10, 10), Color::Blue());  // clamped to the corner
    const auto all = t.GetPixels32();
    ASSERT_EQ(all.size(), 8u);
    EXPECT_EQ(all[1], (Color32{255, 0, 0, 255}));  // bottom row first
    EXPECT_EQ(all[7], (Color32{0, 0, 255, 255}));
    // The drawn pixels change on Apply only; rows there run from the top.
    EXPECT_EQ(t.appliedPixels().At(1, 1), (Color32{0, 0, 0, 0}));
    t.Apply();
    EXPECT_EQ(t.appliedPixels().At(1, 1), (Color32{255, 0, 0, 255}));
    EXPECT_EQ(t.appliedPixels().At(3, 0), (Color32{0, 0, 255, 255}));
}

TEST(Texture2DTest, FormatsMipmapsAndReadability) {
    Texture2D rgb(2, 2, engine::TextureFormat::RGB24);
    rgb.SetPixel(0, 0, Color(1, 0, 0, 0.2f));
    EXPECT_EQ(rgb.GetPixel(0, 0), Color::Red());  // no alpha channel
    EXPECT_EQ(Texture2D(64, 16).mipmapCount(), 7);
    EXPECT_EQ(Texture2D(64, 16, engine::TextureFormat::ARGB32, false).mipmapCount(), 1);
    EXPECT_EQ(Texture2D(1, 1).mipmapCount(), 1);
    EXPECT_THROW(Texture2D(0, 4), engine::ArgumentOutOfRangeException);

    Texture2D t(2, 2);
    t.SetPixel(0, 0, Color::Green());
    t.Apply(true, true);
    EXPECT_FALSE(t.isReadable());
    EXPECT_EQ(t.appliedPixels().At(0, 1), (Color32{0, 255, 0, 255}));
    EXPECT_THROW((void)t.GetPixel(0, 0), engine::InvalidOperationException);
    EXPECT_THROW(t.SetPixel(0, 0, Color::Red()), engine::InvalidOperationException);
}

TEST(Texture2DTest, ReadPixelsFromTheActiveTarget) {
    Texture2D t(4, 4);
    EXPECT_THROW(t.ReadPixels({0, 0, 2, 2}, 0, 0), engine::InvalidOperationException);

    auto target = std::make_shared<RenderTexture>(3, 2, 0);
    // Row 0 of the buffer is the top; (2, 1) from the top is (2, 0) from the bottom.
    target->pixels().Set(2, 1, Color32{10, 20, 30, 255});
    target->pixels().Set(0, 0, Color32{40, 50, 60, 255});
    RenderTexture::SetActive(target);
    t.ReadPixels({0, 0, 3, 2}, 1, 2);
    EXPECT_EQ(t.GetPixels32()[static_cast<std::size_t>(2 * 4 + 3)], (Color32{10, 20, 30, 255}));
    EXPECT_EQ(t.GetPixels32()[static_cast<std::size_t>(3 * 4 + 1)], (Color32{40, 50, 60, 255}));
    EXPECT_THROW(t.ReadPixels({1, 0, 3, 2}, 0, 0), engine::ArgumentException);  // past the target
    EXPECT_THROW(t.ReadPixels({0, 0, 3, 2}, 2, 0), engine::ArgumentException);  // past the texture
    RenderTexture::SetActive(nullptr);
}

TEST(RenderTextureTest, SizeDepthAndLifetime) {
    EXPECT_THROW(RenderTexture(0, 4, 24), engine::ArgumentOutOfRangeException);
    EXPECT_THROW(RenderTexture(4, 4, 8), engine::ArgumentException);
    RenderTexture rt(5, 3, 24);
    EXPECT_EQ(rt.depth(), 24);
    EXPECT_FALSE(rt.IsCreated());
    EXPECT_TRUE(rt.Create());
    EXPECT_EQ(rt.pixels().width(), 5);
    EXPECT_EQ(rt.pixels().height(), 3);
    rt.pixels().Set(0, 0, Color32{1, 2, 3, 4});
    rt.Release();
    EXPECT_FALSE(rt.IsCreated());
    EXPECT_EQ(rt.pixels().At(0, 0), (Color32{0, 0, 0, 0}));
}

class CameraTargetTest : public ::testing::Test {
  protected:
    void SetUp() override {
        camera = &test_support::AddOrthographicCamera(world, Color(0, 0, 1, 1));
        test_support::AddColoredMesh(world, "Cube", {0, 0, 0}, Color::White(),
                                     engine::Mesh::Quad({2, 2}), "White");
    }
    engine::World world;
    engine::Camera* camera = nullptr;
};

TEST_F(CameraTargetTest, RenderDrawsIntoTheTarget) {
    camera->Render();  // no target: nothing to draw into, no error
    auto target = std::make_shared<RenderTexture>(40, 40, 24);
    camera->targetTexture = target;
    camera->Render();
    EXPECT_EQ(target->pixels().At(0, 0), (Color32{0, 0, 255, 255}));
    const Color32 centre = target->pixels().At(20, 20);
    EXPECT_GT(centre.r, 100);
    EXPECT_EQ(centre.r, centre.g);

    // Without clearing, what was there stays where nothing is drawn.
    target->pixels().Set(0, 0, Color32{9, 9, 9, 255});
    camera->clearFlags = engine::CameraClearFlags::Depth;
    camera->Render();
    EXPECT_EQ(target->pixels().At(0, 0), (Color32{9, 9, 9, 255}));
}

TEST_F(CameraTargetTest, ACameraWithATargetLeavesTheScreenAlone) {
    auto target = std::make_shared<RenderTexture>(20, 20, 24);
    camera->targetTexture = target;
    const engine::DrawList list = engine::BuildDrawList(world, 100, 100);
    for (const auto& c : list.commands) EXPECT_NE(c.objectName, "Cube");
    EXPECT_EQ(list.clearColor, Color::Black());
    // Drawing the frame drew the camera into its target instead.
    EXPECT_TRUE(target->IsCreated());
    EXPECT_EQ(target->pixels().At(0, 0), (Color32{0, 0, 255, 255}));

    camera->targetTexture = nullptr;
    const engine::DrawList screen = engine::BuildDrawList(world, 100, 100);
    bool cube = false;
    for (const auto& c : screen.commands) cube = cube || c.objectName == "Cube";
    EXPECT_TRUE(cube);
}

TEST_F(CameraTargetTest, CameraViewportLimitsTheClear) {
    auto target = std::make_shared<RenderTexture>(10, 10, 24);
    target->Create();
    target->pixels().Clear(Color::Red());
    camera->rect = {0.5f, 0, 0.5f, 1};  // the right half
    camera->targetTexture = target;
    camera->Render();
    EXPECT_EQ(target->pixels().At(1, 5), (Color32{255, 0, 0, 255}));
    EXPECT_EQ(target->pixels().At(9, 0), (Color32{0, 0, 255, 255}));
}

}  // namespace
