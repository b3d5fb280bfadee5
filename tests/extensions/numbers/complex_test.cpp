/*
 * Checks single-precision complex numbers against std::complex<float> and, for special cases,
 * against values worked out by hand. Sample values run through paired functions, and Near judges
 * each pair with a tolerance set for that operation. Further tests fix the order of roots, the
 * handling of zero and NaN, comparison, hashing, conversion and text. The text tests run under a
 * fixture that sets the current culture, since the decimal separator depends on it.
 */
#include "extensions/numbers/complex.h"

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <cstdint>
#include <functional>
#include <limits>
#include <string>

#include "engine/errors.h"
#include "engine/runtime/culture.h"
#include "engine/runtime/text_encoding.h"

namespace {

using Extensions::Complex;
using Std = std::complex<float>;

constexpr float kPi = 3.1415927f;

Std ToStd(const Complex& c) {
    return {c.Real(), c.Imaginary()};
}

::testing::AssertionResult Near(const Complex& actual, Std expected, float relTol = 2e-5f) {
    // The limit grows with the expected value, but the scale never drops below 1, so small results
    // are judged by absolute error: with 2e-5, a result of (3, 4) may be off by 1e-4 and one of
    // size 0.2 by 2e-5.
    const float scale = std::max(1.0f, std::abs(expected));
    const float err = std::abs(ToStd(actual) - expected);
    // A tolerance of 0 demands equal values. A NaN error fails, because this comparison is then
    // false.
    if (err <= relTol * scale) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "(" << actual.Real() << ", " << actual.Imaginary() << ") vs (" << expected.real()
           << ", " << expected.imag() << "), error " << err;
}

// Values off every branch cut (no zero imaginary parts), of assorted sizes and quadrants.
const Complex kSamples[] = {{1.5f, 0.5f}, {-2, 1},      {0.3f, -0.7f}, {-1.2f, -2.5f},
                            {3, 4},       {0.1f, 0.2f}, {-0.4f, 0.9f}, {2.5f, -1.75f}};

struct UnaryCase {
    const char* name;
    std::function<Complex(const Complex&)> ours;
    std::function<Std(Std)> theirs;
    float tolerance;
};

TEST(ComplexTest, FunctionsAgreeWithStdComplexOnSamples) {
    // Lambdas wrap both sides because an overloaded name alone does not convert to std::function.
    // Conjugate and negation only flip signs and must match exactly; the inverse trigonometric
    // functions get the widest margin.
    const UnaryCase cases[] = {
        {"Sqrt", [](const Complex& c) { return Complex::Sqrt(c); },
         [](Std z) { return std::sqrt(z); }, 2e-5f},
        {"Log", [](const Complex& c) { return Complex::Log(c); }, [](Std z) { return std::log(z); },
         2e-5f},
        {"Log10", [](const Complex& c) { return Complex::Log10(c); },
         [](Std z) { return std::log10(z); }, 2e-5f},
        {"Sin", [](const Complex& c) { return Complex::Sin(c); }, [](Std z) { return std::sin(z); },
         2e-5f},
        {"Cos", [](const Complex& c) { return Complex::Cos(c); }, [](Std z) { return std::cos(z); },
         2e-5f},
        {"Tan", [](const Complex& c) { return Complex::Tan(c); }, [](Std z) { return std::tan(z); },
         5e-5f},
        {"Sinh", [](const Complex& c) { return Complex::Sinh(c); },
         [](Std z) { return std::sinh(z); }, 2e-5f},
        {"Cosh", [](const Complex& c) { return Complex::Cosh(c); },
         [](Std z) { return std::cosh(z); }, 2e-5f},
        {"Tanh", [](const Complex& c) { return Complex::Tanh(c); },
         [](Std z) { return std::tanh(z); }, 5e-5f},
        {"Asin", [](const Complex& c) { return Complex::Asin(c); },
         [](Std z) { return std::asin(z); }, 1e-4f},
        {"Acos", [](const Complex& c) { return Complex::Acos(c); },
         [](Std z) { return std::acos(z); }, 1e-4f},
        {"Atan", [](const Complex& c) { return Complex::Atan(c); },
         [](Std z) { return std::atan(z); }, 1e-4f},
        {"Conjugate", [](const Complex& c) { return c.Conjugate(); },
         [](Std z) { return std::conj(z); }, 0},
        {"Negation", [](const Complex& c) { return -c; }, [](Std z) { return -z; }, 0},
        {"Reciprocal", [](const Complex& c) { return c.Reciprocal(); },
         [](Std z) { return Std(1) / z; }, 2e-6f},
        {"Square", [](const Complex& c) { return c.Square(); }, [](Std z) { return z * z; }, 1e-6f},
        {"Pow2.5", [](const Complex& c) { return Complex::Pow(c, 2.5f); },
         [](Std z) { return std::pow(z, 2.5f); }, 5e-5f},
        {"Pow(c,(0.5,-1))", [](const Complex& c) { return Complex::Pow(c, Complex(0.5f, -1)); },
         [](Std z) { return std::pow(z, Std(0.5f, -1)); }, 5e-5f},
        {"Sign", [](const Complex& c) { return c.Sign(); }, [](Std z) { return z / std::abs(z); },
         2e-6f},
    };
    for (const auto& fn : cases) {
        for (const Complex& c : kSamples) {
            EXPECT_TRUE(Near(fn.ours(c), fn.theirs(ToStd(c)), fn.tolerance)) << fn.name;
        }
    }
}

TEST(ComplexTest, PropertiesAndArithmeticAgreeWithStdComplex) {
    for (const Complex& a : kSamples) {
        const Std za = ToStd(a);
        EXPECT_FLOAT_EQ(a.Magnitude(), std::abs(za));
        EXPECT_FLOAT_EQ(Complex::Abs(a), std::abs(za));
        EXPECT_FLOAT_EQ(a.MagnitudeSquared(), std::norm(za));
        EXPECT_FLOAT_EQ(a.Phase(), std::arg(za));
        EXPECT_TRUE(Near(Complex::FromPolarCoordinates(a.Magnitude(), a.Phase()), za, 2e-6f));
        // Runs over all ordered pairs, a with itself included. Sums and differences must match
        // exactly, while products and quotients may round differently on the two sides.
        for (const Complex& b : kSamples) {
            const Std zb = ToStd(b);
            EXPECT_TRUE(Near(a + b, za + zb, 0));
            EXPECT_TRUE(Near(a - b, za - zb, 0));
            EXPECT_TRUE(Near(a * b, za * zb, 1e-6f));
            EXPECT_TRUE(Near(a / b, za / zb, 5e-6f));
            EXPECT_TRUE(Near(Complex::Log(a, b), std::log(za) / std::log(zb), 5e-5f));
        }
        EXPECT_TRUE(Near(a + 2.0f, za + 2.0f, 0));
        EXPECT_TRUE(Near(2.0f + a, 2.0f + za, 0));
        EXPECT_TRUE(Near(2.0f - a, 2.0f - za, 0));
        EXPECT_TRUE(Near(a - 2.0f, za - 2.0f, 0));
        EXPECT_TRUE(Near(a * 3.0f, za * 3.0f, 0));
        EXPECT_TRUE(Near(3.0f * a, 3.0f * za, 0));
        EXPECT_TRUE(Near(a / 4.0f, za / 4.0f, 0));
        EXPECT_TRUE(Near(4.0f / a, 4.0f / za, 5e-6f));
        EXPECT_TRUE(Near(Complex::Log(a, 2.0f), std::log(za) / std::log(2.0f), 5e-5f));
    }
}

TEST(ComplexTest, SignAndPhaseOfTheAxes) {
    // Dividing zero by its magnitude would give 0 / 0, so its sign is fixed as One.
    EXPECT_EQ(Complex::Zero.Sign(), Complex::One);
    EXPECT_EQ(Complex::Zero.Phase(), 0);
    // The negative real axis has phase +pi, not -pi, which decides which root comes first in the
    // tests below.
    EXPECT_FLOAT_EQ(Complex(-1, 0).Phase(), kPi);
    EXPECT_FLOAT_EQ(Complex(0, -3).Phase(), -kPi / 2);
}

TEST(ComplexTest, SquareRootsOfMinusFour) {
    // Magnitude 4 and phase pi give a first root of magnitude 2 and phase pi / 2, which is 2i; the
    // second is its negative. SquareRoot returns the first.
    const auto roots = Complex(-4, 0).SquareRoots();
    ASSERT_EQ(roots.size(), 2u);
    EXPECT_TRUE(Near(roots[0], {0, 2}, 1e-6f));
    EXPECT_TRUE(Near(roots[1], {0, -2}, 1e-6f));
    EXPECT_TRUE(Near(Complex(-4, 0).SquareRoot(), {0, 2}, 1e-6f));
}

TEST(ComplexTest, CubicRootsInTheirOrder) {
    // The first root has a third of the phase, and the others follow in steps of a third of a
    // turn: -8 has phase pi, so its roots have size 2 at 60, 180 and 300 degrees. CubicRoot
    // returns the first one, not the real root -2.
    const auto roots = Complex(-8, 0).CubicRoots();
    ASSERT_EQ(roots.size(), 3u);
    const float s3 = std::sqrt(3.0f);
    EXPECT_TRUE(Near(roots[0], {1, s3}, 1e-6f));
    EXPECT_TRUE(Near(roots[1], {-2, 0}, 1e-6f));
    EXPECT_TRUE(Near(roots[2], {1, -s3}, 1e-6f));
    EXPECT_TRUE(Near(Complex(-8, 0).CubicRoot(), {1, s3}, 1e-6f));
    for (const Complex& r : roots) EXPECT_TRUE(Near(r * r * r, {-8, 0}, 5e-6f));
}

TEST(ComplexTest, NthRootsEdgeCases) {
    const Complex c(2, -3);
    const auto one = c.NthRoots(1);
    ASSERT_EQ(one.size(), 1u);
    EXPECT_TRUE(Near(one[0], ToStd(c), 1e-6f));
    // Order 0 gives an empty list, unlike a negative order, which throws.
    EXPECT_TRUE(c.NthRoots(0).empty());

    const auto three = c.NthRoots(3);
    const auto cubic = c.CubicRoots();
    ASSERT_EQ(three.size(), 3u);
    // Compared index by index, so both methods must list the roots in the same order.
    for (int k = 0; k < 3; ++k) EXPECT_TRUE(Near(three[k], ToStd(cubic[k]), 1e-5f)) << k;

    const auto five = c.NthRoots(5);
    ASSERT_EQ(five.size(), 5u);
    for (const Complex& r : five) EXPECT_TRUE(Near(Complex::Pow(r, 5.0f), ToStd(c), 1e-4f));
    EXPECT_TRUE(Near(c.NthRoot(5.0f), ToStd(five[0]), 1e-6f));
    EXPECT_TRUE(Near(Complex::NthRoot(c, 2), std::sqrt(ToStd(c)), 1e-5f));

    // Caught by hand because the parameter name is checked too. FAIL returns from the test and
    // does not throw, so the handler cannot take it for the expected exception.
    try {
        (void)c.NthRoots(-1);
        FAIL() << "a negative order must fail";
    } catch (const engine::ArgumentOutOfRangeException& e) {
        EXPECT_EQ(e.ParamName(), "rootOrder");
    }
}

TEST(ComplexTest, ZeroFollowsFloatArithmeticWithoutErrors) {
    const Complex q = Complex(1, 1) / Complex::Zero;
    // Either NaN or infinity will do; the point is that dividing by zero gives no finite number
    // and no exception.
    EXPECT_TRUE(std::isnan(q.Real()) || std::isinf(q.Real()));
    EXPECT_TRUE(std::isinf(Complex::Log(Complex::Zero).Real()));
    EXPECT_EQ(Complex::Sqrt(Complex::Zero), Complex::Zero);
    EXPECT_NO_THROW((void)Complex::Pow(Complex::Zero, Complex(-1, 0)));
}

TEST(ComplexTest, IndexerAndConstants) {
    const Complex c(1.5f, -2);
    EXPECT_EQ(c[0], 1.5f);
    EXPECT_EQ(c[1], -2);
    for (int bad : {-1, 2}) {
        try {
            (void)c[bad];
            FAIL() << bad;
        } catch (const engine::ArgumentOutOfRangeException& e) {
            EXPECT_EQ(e.ParamName(), "partIndex");
        }
    }
    EXPECT_EQ(Complex::OnePlusI, Complex(1, 1));
    EXPECT_EQ(Complex::OneMinusI, Complex(1, -1));
    // Float comparison treats 0 and -0 as equal, so a negated zero part does not disturb these
    // checks.
    EXPECT_EQ(Complex::I * Complex::I, -Complex::One);
    EXPECT_EQ(Complex::NegativeI, -Complex::I);
    EXPECT_EQ(Complex(Complex(3, 4)), Complex(3, 4));
    EXPECT_EQ(Complex(5.0f), Complex(5, 0));
}

TEST(ComplexTest, EqualityHashAndComparison) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Both forms of equality follow float rules, so a value with a NaN part does not equal itself.
    EXPECT_FALSE(Complex(nan, 0) == Complex(nan, 0));
    EXPECT_FALSE(Complex(nan, 1).Equals(Complex(nan, 1)));
    EXPECT_TRUE(Complex(1, 2).Equals(Complex(1, 2)));
    EXPECT_TRUE(Complex(1, 2) != Complex(1, -2));
    // Another kind of value is never equal, even one that converts.
    EXPECT_FALSE(Complex(3, 0).Equals(3));
    EXPECT_FALSE(Complex(3, 0).Equals(3.0f));

    // Ordering looks at the magnitude alone: (3, 4) and (0, 5) both measure 5 and compare as 0
    // without being equal. A NaN on the left comes out as -1.
    EXPECT_EQ(Complex(3, 4).CompareTo(Complex(0, 5)), 0);
    EXPECT_EQ(Complex(1, 0).CompareTo(Complex(0, 2)), -1);
    EXPECT_EQ(Complex(0, -3).CompareTo(Complex(2, 0)), 1);
    EXPECT_EQ(Complex(nan, 0).CompareTo(Complex(1, 0)), -1);

    // The hash is the XOR of the two float bit patterns. 1.0f is 0x3F800000 and 0 changes nothing,
    // while two equal parts cancel to 0.
    EXPECT_EQ(Complex(1, 0).GetHashCode(), 0x3F800000);
    EXPECT_EQ(Complex(1, 1).GetHashCode(), 0);
    EXPECT_EQ(Complex(2, 1).GetHashCode(), 0x40000000 ^ 0x3F800000);
}

TEST(ComplexTest, ConversionsRoundAsSpecified) {
    EXPECT_EQ(Complex(static_cast<std::int8_t>(-5)), Complex(-5, 0));
    EXPECT_EQ(Complex(static_cast<std::uint16_t>(65535)), Complex(65535, 0));
    EXPECT_EQ(Complex(2.5), Complex(2.5f, 0));
    // Unsigned 64-bit values pass through a double (two roundings); signed ones round once.
    const std::uint64_t u = (1ull << 63) + (1ull << 39) + 1;
    // The double drops the final 1 and leaves 2^63 + 2^39, an exact tie between floats 2^40 apart,
    // which goes to the even one, 2^63. A single rounding would go up.
    EXPECT_EQ(Complex(u).Real(), std::ldexp(1.0f, 63));
    const std::int64_t s = (1ll << 62) + (1ll << 38) + 1;
    // Here the 1 still counts at the only rounding and lifts the value past the halfway point, so
    // it goes up by the float spacing of 2^39.
    EXPECT_EQ(Complex(s).Real(), std::ldexp(1.0f, 62) + std::ldexp(1.0f, 39));
    // This form of initialization compiles only while the conversion from int stays implicit.
    Complex fromInt = 7;
    EXPECT_EQ(fromInt, Complex(7, 0));
}

class ComplexTextTest : public ::testing::Test {
  protected:
    // The expected texts use a decimal point, which must not depend on the machine's settings.
    // TearDown resets the culture so that it does not reach other tests.
    void SetUp() override { engine::Culture::SetCurrent(engine::Culture::Invariant()); }
    void TearDown() override { engine::Culture::ResetCurrent(); }
};

TEST_F(ComplexTextTest, TextForms) {
    struct Case {
        Complex value;
        const char16_t* format;
        std::u16string expected;
    };
    // A j at either end of the format selects the letter of the imaginary unit, and the rest
    // formats both parts. A zero imaginary part, -0 included, is left out with its unit, while a
    // zero real part stays, as in 0+1i.
    const Case cases[] = {
        {{1, 2}, u"G", u"1+2i"},
        {{1, -2}, u"G", u"1-2i"},
        {{3, 0}, u"G", u"3"},
        {{1, 2}, u"F1j", u"1.0+2.0j"},
        {{-1.5f, 0.25f}, u"F2", u"-1.50+0.25i"},
        {{3, -0.0f}, u"G", u"3"},
        {{0, 1}, u"", u"0+1i"},
        {{2, 0}, u"F1j", u"2.0"},
        {{1, 2}, u"jF1", u"1.0+2.0j"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(engine::ToUtf8(c.value.ToString(c.format)), engine::ToUtf8(c.expected));
    }
    EXPECT_EQ(Complex(1, 2).ToString(), u"1+2i");
    EXPECT_EQ(Complex(0.5f, -0.25f).ToString(), u"0.5-0.25i");
}

TEST_F(ComplexTextTest, ProviderCultureIsUsed) {
    const auto german = engine::Culture::TryFromName("de-DE");
    if (!german) GTEST_SKIP() << "no German culture data";
    // The culture passed in takes precedence over the invariant one set by the fixture, so both
    // parts get a decimal comma.
    EXPECT_EQ(Complex(1.5f, 2.5f).ToString(u"F1", *german), u"1,5+2,5i");
}

TEST_F(ComplexTextTest, MissingFormat) {
    const char16_t* missing = nullptr;
    // Without an imaginary part a null format still gives the plain real number; with one, the
    // same format throws.
    EXPECT_EQ(Complex(3, 0).ToString(missing), u"3");
    EXPECT_THROW((void)Complex(3, 1).ToString(missing), engine::MissingObjectException);
}

}  // namespace
