#include "extensions/numbers/complex.h"

#include <cmath>

#include "compat/bit.h"
#include "engine/errors.h"
#include "engine/runtime/format.h"

namespace Extensions {
namespace {

// The elementary functions in double, rounded to single.
float FCos(float x) {
    // Without the cast std::cos would pick its float overload, whose last bits can differ; the
    // helpers below widen for the same reason.
    return static_cast<float>(std::cos(static_cast<double>(x)));
}
float FSin(float x) {
    return static_cast<float>(std::sin(static_cast<double>(x)));
}
float FCosh(float x) {
    return static_cast<float>(std::cosh(static_cast<double>(x)));
}
float FSinh(float x) {
    return static_cast<float>(std::sinh(static_cast<double>(x)));
}
float FLn(float x) {
    return static_cast<float>(std::log(static_cast<double>(x)));
}
float FExp(float x) {
    return static_cast<float>(std::exp(static_cast<double>(x)));
}
float FPow(float x, float y) {
    return static_cast<float>(std::pow(static_cast<double>(x), static_cast<double>(y)));
}

constexpr float kTwoPi = 6.2831855f;
constexpr float kTwoPiOverThree = 2.0943952f;
constexpr float kLn10 = 2.3025851f;

const char* const kMissingObjectMessage = "Object reference not set to an instance of an object.";

}  // namespace

float Complex::Magnitude() const {
    // The squares are floats, so a part beyond about 1.8e19 makes the result infinite although the
    // part itself is finite.
    return std::sqrt(real * real + imaginary * imaginary);
}

float Complex::Phase() const {
    return static_cast<float>(
        std::atan2(static_cast<double>(imaginary), static_cast<double>(real)));
}

Complex Complex::Sign() const {
    // Going through the phase instead of dividing by the magnitude avoids 0/0 for a zero value.
    const float phi = Phase();
    return {FCos(phi), FSin(phi)};
}

float Complex::operator[](int partIndex) const {
    switch (partIndex) {
        case 0:
            return real;
        case 1:
            return imaginary;
        default:
            throw engine::ArgumentOutOfRangeException(
                "Specified argument was out of the range of valid values.", "partIndex");
    }
}

Complex Complex::FromPolarCoordinates(float magnitude, float phase) {
    return {magnitude * FCos(phase), magnitude * FSin(phase)};
}

// The conjugate over the squared magnitude: (3, 4) has d = 25 and gives (0.12, -0.16). Zero gives
// 0/0 in both parts, and operator/ between two complex values passes that on because it multiplies
// by this result.
Complex Complex::Reciprocal() const {
    const float d = real * real + imaginary * imaginary;
    return {real / d, -imaginary / d};
}

Complex Complex::Sqrt(const Complex& c) {
    const float root = std::sqrt(c.Magnitude());
    // Half of a phase in [-pi, pi] lies in [-pi/2, pi/2], which selects the root on the right-hand
    // side of the plane. For (-4, 0) the phase is pi and the root about (0, 2), with a tiny
    // rounding residue possible in the real part.
    const float half = c.Phase() / 2;
    return {root * FCos(half), root * FSin(half)};
}

std::vector<Complex> Complex::SquareRoots() const {
    const Complex root = Sqrt(*this);
    return {root, root.Negation()};
}

Complex Complex::NthRoot(const Complex& c, float rootOrder) {
    // A negative order is accepted and gives the root of the reciprocal: order -2 makes the
    // exponent -0.5 and turns (4, 0) into (0.5, 0).
    const float exponent = 1.0f / rootOrder;
    const float m = FPow(c.Magnitude(), exponent);
    const float angle = c.Phase() * exponent;
    return {m * FCos(angle), m * FSin(angle)};
}

std::vector<Complex> Complex::CubicRoots() const {
    const float third = 1.0f / 3.0f;
    const float m = FPow(Magnitude(), third);
    const float theta = Phase() * third;
    std::vector<Complex> roots;
    // The three roots share one magnitude and lie a third of a turn apart. For (8, 0), m is about
    // 2 and theta 0, giving roughly (2, 0), (-1, 1.732) and (-1, -1.732).
    for (float angle : {theta, theta + kTwoPiOverThree, theta - kTwoPiOverThree}) {
        roots.push_back({m * FCos(angle), m * FSin(angle)});
    }
    return roots;
}

std::vector<Complex> Complex::NthRoots(int rootOrder) const {
    if (rootOrder < 0) {
        throw engine::ArgumentOutOfRangeException("The root order must not be negative.",
                                                  "rootOrder");
    }
    std::vector<Complex> roots;
    // Must come before the division by n below.
    if (rootOrder == 0) return roots;
    const float n = static_cast<float>(rootOrder);
    const float m = FPow(Magnitude(), 1.0f / n);
    const float phi = Phase();
    roots.reserve(static_cast<std::size_t>(rootOrder));
    for (int k = 0; k < rootOrder; ++k) {
        // Whole turns are added before dividing, which spaces the roots 2 pi / n apart: (1, 0)
        // with order 4 has the angles 0, pi/2, pi and 3 pi/2. Root k = 0 has the undisturbed angle
        // phi / n.
        const float angle = (phi + kTwoPi * static_cast<float>(k)) / n;
        roots.push_back({m * FCos(angle), m * FSin(angle)});
    }
    return roots;
}

Complex Complex::Log(const Complex& c) {
    // For zero the real part is minus infinity.
    return {FLn(c.Magnitude()), c.Phase()};
}

Complex Complex::Log(const Complex& c, float baseValue) {
    const Complex l = Log(c);
    // A base of 1 has the logarithm 0, so both parts are then divided by zero.
    const float lnBase = FLn(baseValue);
    return {l.real / lnBase, l.imaginary / lnBase};
}

Complex Complex::Log(const Complex& c, const Complex& baseValue) {
    return Log(c) / Log(baseValue);
}

Complex Complex::Log10(const Complex& c) {
    const Complex l = Log(c);
    return {l.real / kLn10, l.imaginary / kLn10};
}

Complex Complex::Pow(const Complex& c, float power) {
    // The magnitude is raised and the angle multiplied: (0, 2) to the power 2 has m = 4 and the
    // angle pi, about (-4, 0).
    const float m = FPow(c.Magnitude(), power);
    const float angle = c.Phase() * power;
    return {m * FCos(angle), m * FSin(angle)};
}

Complex Complex::Pow(const Complex& c, const Complex& power) {
    const float r = c.Magnitude();
    const float phi = c.Phase();
    const float a = power.real, b = power.imaginary;
    const float m = FPow(r, a) * FExp(-b * phi);
    // The angle is summed in double from b ln r (double) and a phi (single).
    const double theta =
        static_cast<double>(a * phi) + static_cast<double>(b) * std::log(static_cast<double>(r));
    return {m * static_cast<float>(std::cos(theta)), m * static_cast<float>(std::sin(theta))};
}

Complex Complex::Sin(const Complex& c) {
    // Splits sin(x + iy) into real functions; for y = 0, cosh is 1 and sinh 0, which leaves sin x
    // alone.
    return {FSin(c.real) * FCosh(c.imaginary), FCos(c.real) * FSinh(c.imaginary)};
}

Complex Complex::Cos(const Complex& c) {
    return {FCos(c.real) * FCosh(c.imaginary), -(FSin(c.real) * FSinh(c.imaginary))};
}

Complex Complex::Tan(const Complex& c) {
    return Sin(c) / Cos(c);
}

Complex Complex::Sinh(const Complex& c) {
    return {FSinh(c.real) * FCos(c.imaginary), FCosh(c.real) * FSin(c.imaginary)};
}

Complex Complex::Cosh(const Complex& c) {
    return {FCosh(c.real) * FCos(c.imaginary), FSinh(c.real) * FSin(c.imaginary)};
}

Complex Complex::Tanh(const Complex& c) {
    return Sinh(c) / Cosh(c);
}

Complex Complex::Asin(const Complex& c) {
    return NegativeI * Log(I * c + Sqrt(One - c * c));
}

Complex Complex::Acos(const Complex& c) {
    return NegativeI * Log(c + I * Sqrt(One - c * c));
}

Complex Complex::Atan(const Complex& c) {
    return Complex(0, 0.5f) * Log((c + I) / (I - c));
}

std::int32_t Complex::GetHashCode() const {
    return static_cast<std::int32_t>(compat::bit_cast<std::uint32_t>(real) ^
                                     compat::bit_cast<std::uint32_t>(imaginary));
}

// A result of 0 means equal magnitudes, not equal values: (3, 4) and (5, 0) compare as 0 but are
// not ==.
int Complex::CompareTo(const Complex& other) const {
    const float a = Magnitude(), b = other.Magnitude();
    if (a < b) return -1;
    if (a > b) return 1;
    if (a == b) return 0;
    // A not-a-number value sorts before every number and equals another not-a-number.
    if (std::isnan(a)) return std::isnan(b) ? 0 : -1;
    // Reached only when a is a number and b is not, since the three comparisons above fail
    // together only for not-a-number.
    return 1;
}

std::u16string Complex::ToString() const {
    return ToString(u"G", engine::Culture::Current());
}

std::u16string Complex::ToString(std::u16string_view format) const {
    return ToString(format, engine::Culture::Current());
}

std::u16string Complex::ToString(std::u16string_view format,
                                 const engine::Culture& formatProvider) const {
    // The unit marker is removed for a real value too, so that "F1j" writes 2 as 2.0 and not as
    // the custom format's literal text.
    std::u16string partFormat;
    for (char16_t ch : format) {
        if (ch != u'j') partFormat += ch;
    }
    if (imaginary == 0) return engine::ToString(real, partFormat, formatProvider);
    // Searches the original format, because partFormat has already lost its markers.
    const std::u16string_view unit = format.find(u'j') != std::u16string_view::npos ? u"j" : u"i";
    std::u16string text = engine::ToString(real, partFormat, formatProvider);
    // The imaginary text carries its own minus sign.
    if (imaginary > 0) text += u'+';
    text += engine::ToString(imaginary, partFormat, formatProvider);
    text += unit;
    return text;
}

std::u16string Complex::ToString(const char16_t* format) const {
    return ToString(format, engine::Culture::Current());
}

std::u16string Complex::ToString(const char16_t* format,
                                 const engine::Culture& formatProvider) const {
    // The explicit view selects the other overload; passing the pointer on would call this
    // function again without end.
    if (format) return ToString(std::u16string_view(format), formatProvider);
    if (imaginary == 0) return engine::ToString(real, std::u16string_view(), formatProvider);
    throw engine::MissingObjectException(kMissingObjectMessage);
}

}  // namespace Extensions
