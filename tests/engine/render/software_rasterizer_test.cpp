#include "engine/render/software_rasterizer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

using namespace engine;

namespace {

DrawVertex V(float x, float y, Color c) {
    return {{x, y}, c, {}};
}

// How many times each pixel was drawn, read from white at alpha 1/2 blended over black: once
// is 128, twice 191, never 0.
int Times(Color32 c) {
    if (c.r == 0) return 0;
    if (c.r == 128) return 1;
    if (c.r == 191) return 2;
    return -1;
}

struct Mesh {
    const char* name;
    std::vector<Vector2> points;  // three a triangle
};

// Triangles that share edges: each pixel inside their union is drawn exactly once, whichever
// way the edges run (through pixel centres, along rows and columns, at odd slopes, in either
// winding).
TEST(SoftwareRasterizerTest, TrianglesSharingEdgesDrawEachPixelOnce) {
    const Color half{1, 1, 1, 0.5f};
    const std::vector<Mesh> meshes = {
        {"square on its diagonal", {{2, 2}, {30, 2}, {30, 30}, {2, 2}, {30, 30}, {2, 30}}},
        {"edges through pixel centres",
         {{2.5f, 2.5f},
          {29.5f, 2.5f},
          {29.5f, 29.5f},
          {2.5f, 2.5f},
          {2.5f, 29.5f},
          {29.5f, 29.5f}}},
        {"fan at odd slopes",
         {{16.3f, 15.7f},
          {1.2f, 3.9f},
          {27.8f, 1.1f},
          {16.3f, 15.7f},
          {27.8f, 1.1f},
          {30.6f, 24.2f},
          {16.3f, 15.7f},
          {30.6f, 24.2f},
          {4.4f, 30.9f},
          {16.3f, 15.7f},
          {4.4f, 30.9f},
          {1.2f, 3.9f}}},
        {"strip of slivers",
         {{1, 1},
          {31, 1.3f},
          {1, 2.1f},
          {31, 1.3f},
          {31, 2.4f},
          {1, 2.1f},
          {1, 2.1f},
          {31, 2.4f},
          {1, 3.05f},
          {31, 2.4f},
          {31, 3.5f},
          {1, 3.05f}}},
        {"row and column seams",
         {{4, 4},
          {16, 4},
          {4, 16},
          {16, 4},
          {16, 16},
          {4, 16},
          {16, 4},
          {28, 4},
          {16, 16},
          {16, 16},
          {28, 4},
          {28, 16},
          {4, 16},
          {16, 16},
          {4, 28},
          {16, 16},
          {28, 28},
          {4, 28}}},
    };
    for (const Mesh& mesh : meshes) {
        PixelBuffer px(32, 32, Color::Black());
        for (std::size_t i = 0; i + 2 < mesh.points.size(); i += 3)
            FillTriangle(px, V(mesh.points[i].x, mesh.points[i].y, half),
                         V(mesh.points[i + 1].x, mesh.points[i + 1].y, half),
                         V(mesh.points[i + 2].x, mesh.points[i + 2].y, half));
        int once = 0;
        for (int y = 0; y < 32; ++y) {
            for (int x = 0; x < 32; ++x) {
                const int n = Times(px.At(x, y));
                ASSERT_TRUE(n == 0 || n == 1) << mesh.name << " at " << x << "," << y << ": " << n;
                once += n;
            }
        }
        EXPECT_GT(once, 0) << mesh.name;
    }
    // A whole-pixel square covers exactly its pixels, whichever diagonal splits it.
    PixelBuffer px(32, 32, Color::Black());
    FillTriangle(px, V(2, 2, half), V(30, 2, half), V(2, 30, half));
    FillTriangle(px, V(30, 2, half), V(30, 30, half), V(2, 30, half));
    for (int y = 0; y < 32; ++y) {
        for (int x = 0; x < 32; ++x)
            ASSERT_EQ(Times(px.At(x, y)), x >= 2 && x < 30 && y >= 2 && y < 30 ? 1 : 0)
                << x << "," << y;
    }
}

// Whatever reaches past the target's edges (or very far past them) is cut off there, and the
// pixels inside are those of the same triangle drawn where it fits whole.
TEST(SoftwareRasterizerTest, ClipsAtTheEdgesToWhatAWholeDrawingShows) {
    const Color c{0.2f, 0.6f, 0.9f, 1};
    const float shift = 40;
    const Vector2 tri[3] = {{-25.3f, -12.6f}, {51.2f, 7.7f}, {9.4f, 63.1f}};
    PixelBuffer small(32, 32, Color::Black());
    FillTriangle(small, V(tri[0].x, tri[0].y, c), V(tri[1].x, tri[1].y, c),
                 V(tri[2].x, tri[2].y, c));
    PixelBuffer big(128, 128, Color::Black());
    FillTriangle(big, V(tri[0].x + shift, tri[0].y + shift, c),
                 V(tri[1].x + shift, tri[1].y + shift, c),
                 V(tri[2].x + shift, tri[2].y + shift, c));
    int drawn = 0;
    for (int y = 0; y < 32; ++y) {
        for (int x = 0; x < 32; ++x) {
            ASSERT_EQ(small.At(x, y), big.At(x + 40, y + 40)) << x << "," << y;
            drawn += small.At(x, y).b > 0;
        }
    }
    EXPECT_GT(drawn, 300);

    // A clip rectangle: inside it the whole drawing's pixels, outside it nothing touched, for a
    // shaded triangle too (a pixel's colour does not depend on where its span starts).
    DrawList list;
    list.width = list.height = 32;
    DrawCommand shaded;
    shaded.triangles = {V(tri[0].x, tri[0].y, Color::Red()), V(tri[1].x, tri[1].y, c),
                        V(tri[2].x, tri[2].y, {0.1f, 0.9f, 0.2f, 0.5f})};
    list.commands.push_back(shaded);
    const PixelBuffer whole = Rasterize(list);
    PixelBuffer part(32, 32, Color::White());
    PixelTarget clipped = part.target();
    clipped.clip = {5, 7, 21, 19};
    Rasterize(list, clipped);
    for (int y = 0; y < 32; ++y) {
        for (int x = 0; x < 32; ++x) {
            const bool inside = x >= 5 && x < 21 && y >= 7 && y < 19;
            const Color32 expected = inside ? whole.At(x, y) : Color32{255, 255, 255, 255};
            ASSERT_EQ(part.At(x, y), expected) << x << "," << y;
        }
    }

    // A vertex millions of pixels away: the part inside is still drawn, nothing else.
    PixelBuffer far(16, 16, Color::Black());
    FillTriangle(far, V(-4e7f, 8, c), V(4e7f, 0, c), V(4e7f, 16, c));
    EXPECT_EQ(far.At(8, 8), ToColor32(c));
    EXPECT_EQ(far.At(8, 1), (Color32{0, 0, 0, 255}));
    // Nothing at all for a triangle that is not a number.
    FillTriangle(far, V(NAN, 0, Color::Red()), V(16, 0, Color::Red()), V(0, 16, Color::Red()));
    EXPECT_EQ(far.At(2, 2), (Color32{0, 0, 0, 255}));
}

// An opaque colour replaces what is below; a translucent one blends with it, rounded to nearest
// in 8 bits; alpha 0 leaves it alone. The same for a flat triangle, a shaded one and a rectangle.
TEST(SoftwareRasterizerTest, OpaqueReplacesAndTranslucentBlends) {
    const Color blueHalf{0, 0, 1, 0.5f};  // alpha 128 of 255
    DrawList list;
    list.width = 8;
    list.height = 4;
    list.clearColor = Color::Red();
    DrawCommand rect;  // the left half, as two triangles making a rectangle
    rect.triangles = {V(0, 0, blueHalf), V(4, 0, blueHalf), V(4, 4, blueHalf),
                      V(0, 0, blueHalf), V(4, 4, blueHalf), V(0, 4, blueHalf)};
    list.commands.push_back(rect);
    DrawCommand triangles;  // the right half, cut the other way: not taken as a rectangle
    triangles.triangles = {V(4, 0, blueHalf), V(8, 0, blueHalf), V(4, 4, blueHalf),
                           V(8, 0, blueHalf), V(8, 4, blueHalf), V(4, 4, blueHalf)};
    list.commands.push_back(triangles);
    PixelBuffer px = Rasterize(list);
    const Color32 blended{127, 0, 128, 255};  // (255 * 127 + 0 * 128) / 255, (255 * 128) / 255
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 8; ++x) ASSERT_EQ(px.At(x, y), blended) << x << "," << y;
    }

    PixelBuffer over(4, 1, Color::Green());
    FillTriangle(over, V(0, 0, Color::White()), V(8, 0, Color::White()), V(0, 2, Color::White()));
    EXPECT_EQ(over.At(0, 0), (Color32{255, 255, 255, 255}));
    // Shaded: opaque at the left end, transparent at the right.
    PixelBuffer fade(4, 1, Color::Green());
    const Color clearRed{1, 0, 0, 0};
    FillTriangle(fade, V(0, -4, Color::Red()), V(4, -4, clearRed), V(4, 4, clearRed));
    FillTriangle(fade, V(0, -4, Color::Red()), V(4, 4, clearRed), V(0, 4, Color::Red()));
    EXPECT_EQ(fade.At(0, 0).r, 223);  // alpha 7/8 at the first pixel's centre
    EXPECT_EQ(fade.At(3, 0).r, 32);   // and 1/8 at the last one's
    EXPECT_EQ(fade.At(0, 0).g + fade.At(0, 0).r, 255);
    // Alpha over a transparent buffer: 255a + alpha below (1 - a).
    PixelBuffer clear(2, 2, Color::Clear());
    FillTriangle(clear, V(0, 0, blueHalf), V(4, 0, blueHalf), V(0, 4, blueHalf));
    EXPECT_EQ(clear.At(0, 0), (Color32{0, 0, 128, 128}));
}

// One code path for any layout: a window surface's XRGB pixels with padded rows get the same
// colours as the RGBA buffer, and the padding is left as it was.
TEST(SoftwareRasterizerTest, DrawsAnyChannelOrderAndRowPitch) {
    DrawList list;
    list.width = 6;
    list.height = 5;
    list.clearColor = {0.1f, 0.2f, 0.3f, 1};
    DrawCommand c;
    c.triangles = {V(0.5f, 0, {1, 0.5f, 0.25f, 0.7f}), V(6, 1.5f, {0.2f, 0.9f, 0.4f, 1}),
                   V(1, 5, {0.3f, 0.1f, 1, 0.4f})};
    list.commands.push_back(c);
    const PixelBuffer rgba = Rasterize(list);

    const int pitchPixels = 9;
    std::vector<std::uint32_t> surface(static_cast<std::size_t>(pitchPixels) * 5, 0xDEADBEEFu);
    const PixelFormat xrgb{16, 8, 0, 24};
    const PixelTarget target{reinterpret_cast<std::uint8_t*>(surface.data()), 6, 5, pitchPixels * 4,
                             xrgb};
    Rasterize(list, target);
    for (int y = 0; y < 5; ++y) {
        for (int x = 0; x < pitchPixels; ++x) {
            const std::uint32_t p = surface[static_cast<std::size_t>(y * pitchPixels + x)];
            if (x >= 6) {
                EXPECT_EQ(p, 0xDEADBEEFu) << x << "," << y;
                continue;
            }
            Color32 got = xrgb.Unpack(p);
            EXPECT_EQ(got, rgba.At(x, y)) << x << "," << y;
        }
    }
}

}  // namespace
