/*
 * Converts between Cartesian and polar vectors, folding each azimuth passed to the two-argument
 * constructor into one turn. The Cartesian constructor delegates to CartesianToPolar, which ends
 * in that same constructor, so atan2's pi is folded to the lower end too.
 */
#include "extensions/geometry/polar_vector2.h"

#include <cmath>

namespace Extensions {
namespace {

// fmod keeps the sign of its first argument, hence the second fold.
float NormaliseAzimuth(float azimuth) {
    // The shift by pi makes the range start at 0 for fmod and is undone last: 3pi/2 becomes 5pi/2,
    // folds to pi/2 and ends as -pi/2.
    return std::fmod(
               std::fmod(azimuth + PolarVector2::kPi, PolarVector2::kTwoPi) + PolarVector2::kTwoPi,
               PolarVector2::kTwoPi) -
           PolarVector2::kPi;
}

}  // namespace

PolarVector2::PolarVector2(float radius_, float azimuth_)
    : radius(radius_), azimuth(NormaliseAzimuth(azimuth_)) {}

PolarVector2::PolarVector2(engine::Vector2 cartesian) : PolarVector2(CartesianToPolar(cartesian)) {}

PolarVector2::operator engine::Vector2() const {
    return PolarToCartesian(*this);
}

PolarVector2 PolarVector2::CartesianToPolar(engine::Vector2 a) {
    return PolarVector2(a.Magnitude(), std::atan2(a.y, a.x));
}

engine::Vector2 PolarVector2::PolarToCartesian(PolarVector2 a) {
    return {a.radius * std::cos(a.azimuth), a.radius * std::sin(a.azimuth)};
}

const PolarVector2 PolarVector2::Up{1, PolarVector2::kPi / 2};
const PolarVector2 PolarVector2::Down{1, -PolarVector2::kPi / 2};
const PolarVector2 PolarVector2::Left{1, PolarVector2::kPi};
const PolarVector2 PolarVector2::Right{1, 0};
const PolarVector2 PolarVector2::Zero{0, 0};

}  // namespace Extensions
