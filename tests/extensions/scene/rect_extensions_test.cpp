/*
 * Checks helpers that derive new rectangles from a given one: splitting, taking fractional ranges,
 * moving edges and scaling. Expected values are worked out by hand and compared side by side
 * through one shared helper. Each rectangle is an x, y, width and height, so moving a near edge
 * has to change both the position and the size.
 */
#include "extensions/scene/rect_extensions.h"

#include <gtest/gtest.h>

#include "engine/errors.h"

namespace {

using engine::Rect;
namespace RE = Extensions::RectExtensions;

// Compares with a tolerance of a few float steps, since fractions such as 0.1f are not exact.
void ExpectRect(const Rect& actual, const Rect& expected) {
    EXPECT_FLOAT_EQ(actual.x, expected.x);
    EXPECT_FLOAT_EQ(actual.y, expected.y);
    EXPECT_FLOAT_EQ(actual.width, expected.width);
    EXPECT_FLOAT_EQ(actual.height, expected.height);
}

TEST(RectExtensionsTest, Division) {
    const auto parts = RE::DivideHorizontal({0, 0, 100, 10}, 4);
    ASSERT_EQ(parts.size(), 4u);
    for (int i = 0; i < 4; ++i)
        ExpectRect(parts[static_cast<std::size_t>(i)], {25.0f * static_cast<float>(i), 0, 25, 10});

    const auto rows = RE::DivideVertical({5, 10, 20, 30}, 3);
    ASSERT_EQ(rows.size(), 3u);
    for (int i = 0; i < 3; ++i)
        ExpectRect(rows[static_cast<std::size_t>(i)],
                   {5, 10 + 10.0f * static_cast<float>(i), 20, 10});

    // A single part is the whole rectangle, offset included.
    ExpectRect(RE::DivideHorizontal({1, 2, 3, 4}, 1).at(0), {1, 2, 3, 4});

    for (int bad : {0, -1}) {
        for (auto divide : {&RE::DivideHorizontal, &RE::DivideVertical}) {
            try {
                (void)divide({0, 0, 1, 1}, bad);
                // Reached only if no exception came; it ends the test at once.
                FAIL() << bad;
            } catch (const engine::ArgumentException& e) {
                EXPECT_EQ(e.ParamName(), "rectCount");
                EXPECT_EQ(e.Message(), "Cannot divide a rect into zero or negative parts.");
            }
        }
    }
}

TEST(RectExtensionsTest, RangesTakeTheirFractionsInEitherOrder) {
    const Rect r{10, 20, 200, 100};
    // x is 10 + 200 * 0.25 = 60 and the width is 200 * (0.75 - 0.25) = 100.
    ExpectRect(RE::HorizontalRange(r, 0.25f, 0.75f), {60, 20, 100, 100});
    ExpectRect(RE::HorizontalRange(r, 0.75f, 0.25f), RE::HorizontalRange(r, 0.25f, 0.75f));
    // The smaller fraction sets the start: y is 20 + 100 * 0.1 = 30, and the height is 100 * 0.4 =
    // 40.
    ExpectRect(RE::VerticalRange(r, 0.5f, 0.1f), {10, 30, 200, 40});
    ExpectRect(RE::VerticalRange(r, 0, 1), r);
}

TEST(RectExtensionsTest, EdgeAndSizeOperations) {
    const Rect r{10, 20, 100, 50};
    struct Case {
        const char* what;
        Rect actual;
        Rect expected;
    };
    // OffsetLeft moves the near edge and keeps the far one, so x grows by 10 while the width
    // shrinks by 10; OffsetRight changes the width alone. Inverted calls hold the far edge:
    // halving the width gives x = 10 + 100 - 50 = 60, and doubling the height gives y = 20 + 50 -
    // 100 = -30.
    const Case cases[] = {
        {"OffsetX", RE::OffsetX(r, 5), {15, 20, 100, 50}},
        {"OffsetY", RE::OffsetY(r, -5), {10, 15, 100, 50}},
        {"OffsetLeft", RE::OffsetLeft(r, 10), {20, 20, 90, 50}},
        {"OffsetRight", RE::OffsetRight(r, 10), {10, 20, 110, 50}},
        {"OffsetTop", RE::OffsetTop(r, 10), {10, 30, 100, 40}},
        {"OffsetBottom", RE::OffsetBottom(r, 10), {10, 20, 100, 60}},
        {"Expand", RE::Expand(r, 5), {5, 15, 110, 60}},
        {"Shrink", RE::Shrink(r, 5), {15, 25, 90, 40}},
        {"Scale", RE::Scale(r, 2), {10, 20, 200, 100}},
        {"ScaleWidth", RE::ScaleWidth(r, 0.5f), {10, 20, 50, 50}},
        {"ScaleHeight", RE::ScaleHeight(r, 2), {10, 20, 100, 100}},
        {"ScaleWidth inverted", RE::ScaleWidth(r, 0.5f, true), {60, 20, 50, 50}},
        {"ScaleHeight inverted", RE::ScaleHeight(r, 2, true), {10, -30, 100, 100}},
        {"WithSetWidth", RE::WithSetWidth({10, 0, 100, 10}, 40), {10, 0, 40, 10}},
        {"WithSetWidth inverted", RE::WithSetWidth({10, 0, 100, 10}, 40, true), {70, 0, 40, 10}},
        {"WithSetHeight", RE::WithSetHeight(r, 20), {10, 20, 100, 20}},
        {"WithSetHeight inverted", RE::WithSetHeight(r, 20, true), {10, 50, 100, 20}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ExpectRect(c.actual, c.expected);
    }
    // The far edge stays put when the pivot is inverted.
    EXPECT_FLOAT_EQ(RE::ScaleWidth(r, 0.3f, true).xMax(), r.xMax());
    EXPECT_FLOAT_EQ(RE::WithSetHeight(r, 7, true).yMax(), r.yMax());
}

}  // namespace
