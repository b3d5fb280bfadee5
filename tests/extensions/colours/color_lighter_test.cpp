/*
 * Checks Lighter, which moves red, green and blue toward 1 by a factor held between 0 and 1, keeps
 * alpha, and uses 0.25 when no factor is given.
 */
#include <gtest/gtest.h>

#include "extensions/colours/color_extensions.h"

using engine::Color;
using Extensions::ColorExtensions::Lighter;

// A colour channel c becomes c + (1 - c) * factor: 0.5 at 0.25 gives 0.625.
TEST(ColorLighter, MovesChannelsTowardOneWithoutClampingThem) {
    struct Case {
        Color in;
        float factor;
        Color out;
    } cases[] = {
        {{0, 0.5f, 1, 0.3f}, 0.25f, {0.25f, 0.625f, 1, 0.3f}},
        {{0.2f, 0.4f, 0.6f, 0.5f}, 2.0f, {1, 1, 1, 0.5f}},  // factor clamped to 1
        {{0.2f, 0.4f, 0.6f, 0.5f}, -1.0f, {0.2f, 0.4f, 0.6f, 0.5f}},
        {{2.0f, -1.0f, 0.0f, 1.0f},
         0.5f,
         {1.5f, 0.0f, 0.5f, 1.0f}},  // out-of-range channels move toward 1
    };
    for (const auto& c : cases) {
        Color r = Lighter(c.in, c.factor);
        EXPECT_FLOAT_EQ(r.r, c.out.r);
        EXPECT_FLOAT_EQ(r.g, c.out.g);
        EXPECT_FLOAT_EQ(r.b, c.out.b);
        EXPECT_FLOAT_EQ(r.a, c.out.a);
    }
    EXPECT_EQ(Lighter(Color{0, 0.5f, 1, 0.3f}), Lighter(Color{0, 0.5f, 1, 0.3f}, 0.25f));
}
