#pragma once
// Compares two colours channel by channel within a tolerance, naming the channel that differs.
#include <gtest/gtest.h>

#include "engine/math/color.h"

namespace harness {

inline void ExpectColor(engine::Color actual, engine::Color expected, float tolerance = 1e-6f) {
    EXPECT_NEAR(actual.r, expected.r, tolerance) << "red";
    EXPECT_NEAR(actual.g, expected.g, tolerance) << "green";
    EXPECT_NEAR(actual.b, expected.b, tolerance) << "blue";
    EXPECT_NEAR(actual.a, expected.a, tolerance) << "alpha";
}

}  // namespace harness
