#include "extensions/numbers/integer_extensions.h"

#include <gtest/gtest.h>

#include <climits>
#include <limits>
#include <string>
#include <vector>

#include "engine/errors.h"
#include "extensions/numbers/current_max_integer.h"
#include "extensions/numbers/divide_by_zero_exception.h"
#include "extensions/numbers/float_range.h"
#include "extensions/numbers/integer_range.h"

namespace I = Extensions::IntegerExtensions;

namespace {

// Shared by the clamp and wrap tables. For clamping, a and b are bounds in either order; for
// wrapping, a is the minimum and b the exclusive maximum.
struct Case3 {
    int i, a, b, expected;
};

TEST(IntegerExtensions, ClampAndRangeIgnoreTheOrderOfTheBounds) {
    const Case3 clamps[] = {
        {5, 10, 0, 5}, {-3, 10, 0, 0}, {12, 10, 0, 10}, {12, 0, 10, 10}, {INT_MIN, -1, 1, -1},
    };
    for (const auto& c : clamps) EXPECT_EQ(I::ClampTo(c.i, c.a, c.b), c.expected) << c.i;
    EXPECT_TRUE(I::InRange(5, 10, 0));
    EXPECT_TRUE(I::InRange(10, 10, 0));
    EXPECT_TRUE(I::InRange(0, 10, 0));
    EXPECT_FALSE(I::InRange(11, 10, 0));
    EXPECT_FALSE(I::InRange(-1, 0, 10));
    EXPECT_EQ(I::ClampToPositive(-4), 0);
    EXPECT_EQ(I::ClampToPositive(0), 0);
    EXPECT_EQ(I::ClampToPositive(4), 4);
    EXPECT_TRUE(I::EqualsRange(3, {1, 2, 3}));
    EXPECT_FALSE(I::EqualsRange(4, {1, 2, 3}));
    // An empty list matches no value, not even zero.
    EXPECT_FALSE(I::EqualsRange(0, std::vector<int>{}));
}

TEST(IntegerExtensions, ParityUsesTheLowestBit) {
    EXPECT_TRUE(I::IsEven(0));
    EXPECT_TRUE(I::IsEven(-4));
    // The remainder -3 % 2 is -1, so a test against 1 would miss negative odd numbers; the lowest
    // bit is set for either sign.
    EXPECT_TRUE(I::IsOdd(-3));
    EXPECT_TRUE(I::IsOdd(INT_MAX));
    EXPECT_TRUE(I::IsEven(INT_MIN));
}

TEST(IntegerExtensions, DigitsCountAndSelectDecimalPlaces) {
    struct {
        // The sign is not counted and zero has one digit. INT_MIN matters because its magnitude
        // does not fit an int.
        int i, expected;
    } counts[] = {{0, 1}, {7, 1}, {-305, 3}, {10, 2}, {INT_MAX, 10}, {INT_MIN, 10}};
    for (const auto& c : counts) EXPECT_EQ(I::DigitCount(c.i), c.expected) << c.i;

    EXPECT_EQ(I::GetDigit(1234, 1), 3);
    EXPECT_EQ(I::GetDigit(1234, 0), 4);
    EXPECT_EQ(I::GetDigit(1234, 4), 0);
    EXPECT_EQ(I::GetDigit(-1234, 1), -3);  // truncating remainder keeps the sign
    // Places count from 0 at the right, so place 9 of 2147483647 is its leading 2. Places past the
    // number read as 0, even where the power of ten would overflow an int.
    EXPECT_EQ(I::GetDigit(INT_MAX, 9), 2);
    EXPECT_EQ(I::GetDigit(INT_MAX, 10), 0);
    EXPECT_EQ(I::GetDigit(INT_MAX, 40), 0);
    // Skips two digits from the right, leaving 1234, then keeps the lowest three: 234.
    EXPECT_EQ(I::GetDigits(123456, 2, 3), 234);
    EXPECT_EQ(I::GetDigits(123456, 0, 0), 0);
    // A count beyond the available digits keeps all that remain, together with the sign.
    EXPECT_EQ(I::GetDigits(INT_MIN, 1, 20), -214748364);
    EXPECT_THROW(I::GetDigit(5, -1), engine::ArgumentOutOfRangeException);
    try {
        I::GetDigits(5, 0, -1);
        FAIL();
    } catch (const engine::ArgumentOutOfRangeException& e) {
        EXPECT_EQ(e.ParamName(), "digitCount");
    }
}

TEST(IntegerExtensions, DivisionsTruncateAndModTakesTheSignOfTheModulus) {
    EXPECT_FLOAT_EQ(I::DivideAsFloat(7, 2), 3.5f);
    EXPECT_EQ(I::DivideAsFloat(1, 0), std::numeric_limits<float>::infinity());
    EXPECT_FLOAT_EQ(I::ToFloat(-3), -3.0f);

    struct {
        // The two results round differently: fit truncates toward zero, mod takes the sign of m.
        // For -17 and 5 they are -15 and 3, so adding them does not give back i. For INT_MIN and 7
        // the plain remainder is -2, which becomes 5.
        int i, m, fit, mod;
    } cases[] = {
        {17, 5, 15, 2},
        {-17, 5, -15, 3},
        {-1, 5, 0, 4},
        {17, -5, 15, -3},
        {-17, -5, -15, -2},
        {10, 5, 10, 0},
        {INT_MIN, -1, INT_MIN, 0},
        {INT_MIN, 7, -2147483646, 5},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(I::FitToMultiple(c.i, c.m), c.fit) << c.i << " " << c.m;
        EXPECT_EQ(I::Mod(c.i, c.m), c.mod) << c.i << " " << c.m;
    }
    EXPECT_THROW(I::Mod(3, 0), Extensions::DivideByZeroException);
    EXPECT_THROW(I::FitToMultiple(3, 0), Extensions::DivideByZeroException);
    // Equal bounds leave a range of width zero, which ends in the same exception as a zero
    // modulus.
    EXPECT_THROW(I::WrapTo(3, 4, 4), Extensions::DivideByZeroException);
    EXPECT_THROW(I::PingPongMod(3, 0), Extensions::DivideByZeroException);
}

TEST(IntegerExtensions, WrapToStaysInTheHalfOpenRange) {
    // The last two rows need care with width: the span from INT_MIN to INT_MAX exceeds an int. For
    // INT_MIN in [-5, 5), the distance from -5 is -2147483643, which is 7 modulo 10, and -5 + 7 =
    // 2.
    const Case3 cases[] = {
        {12, 10, 15, 12},
        {15, 10, 15, 10},
        {9, 10, 15, 14},
        {-1, 0, 3, 2},
        {-7, 0, 3, 2},
        {3, 0, 3, 0},
        {INT_MAX, INT_MIN, INT_MAX, INT_MIN},
        {INT_MIN, -5, 5, 2},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(I::WrapTo(c.i, c.a, c.b), c.expected) << c.i << " in [" << c.a << ", " << c.b;
    }
}

TEST(IntegerExtensions, PingPongFoldsAPhaseBackAndForth) {
    std::vector<int> folded;
    // For phases from 0 up, a limit of 4 gives a period of 8: up to 4, which appears once, and
    // back to 0. Ten phases show the turn at both ends.
    for (int i = 0; i < 10; ++i) folded.push_back(I::PingPongMod(i, 4));
    EXPECT_EQ(folded, (std::vector<int>{0, 1, 2, 3, 4, 3, 2, 1, 0, 1}));
    EXPECT_EQ(I::PingPongMod(-1, 4), 3);
    EXPECT_EQ(I::PingPongMod(-5, 4), 1);
    // The first argument is a phase counted from the minimum, not a value within the range. Phase
    // 13 over a width of 10 has turned back by 3, giving 20 - 3 = 17.
    EXPECT_EQ(I::PingPongTo(0, 10, 20), 10);
    EXPECT_EQ(I::PingPongTo(10, 10, 20), 20);
    EXPECT_EQ(I::PingPongTo(13, 10, 20), 17);
    // The width of this range does not fit an int, yet phase 0 must still land on the minimum.
    EXPECT_EQ(I::PingPongTo(0, INT_MIN, INT_MAX), INT_MIN);
}

TEST(IntegerExtensions, ApplyPercentageRoundsHalvesToEven) {
    struct {
        int i;
        // In percent, so 50 halves the value: 5 gives 2.5 and then 2, while 7 gives 3.5 and then
        // 4. Results outside the int range stop at its ends, and NaN gives 0.
        float percentage;
        int expected;
    } cases[] = {
        {5, 50, 2},
        {7, 50, 4},
        {3, 50, 2},
        {-5, 50, -2},
        {200, 12.5f, 25},
        {10, 33, 3},
        {INT_MAX, 200, INT_MAX},
        {INT_MIN, 200, INT_MIN},
        {1, std::numeric_limits<float>::quiet_NaN(), 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(I::ApplyPercentage(c.i, c.percentage), c.expected) << c.i << " " << c.percentage;
    }
}

TEST(IntegerExtensions, PrimesAndTheirSearchWindows) {
    EXPECT_FALSE(I::IsPrime(1));
    EXPECT_FALSE(I::IsPrime(25));
    EXPECT_TRUE(I::IsPrime(97));
    EXPECT_TRUE(I::IsPrime(INT_MAX));

    struct {
        // A result of -1 means that no prime was found. A larger prime is its own answer both
        // ways, as with 97, but small inputs differ: 2 gives 3 as next, and 5 gives 3 as previous.
        int i, next, previous;
    } cases[] = {
        {INT_MIN, 2, -1},
        {0, 2, -1},
        {1, 2, -1},
        {2, 3, -1},
        {3, 3, 2},
        {4, 5, 3},
        {5, 5, 3},
        {6, 7, 5},
        {7, 7, 7},
        {8, 11, 7},
        {9, 11, 7},
        {24, 29, 23},
        {97, 97, 97},
        {2147483629, 2147483629, 2147483629},
        // i + 1000 overflows: the window ends below 2147483646, before the prime 2^31 - 1.
        {2147483630, -1, 2147483629},
        {2147483646, -1, 2147483629},
        {INT_MAX, -1, INT_MAX},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(I::NextPrime(c.i), c.next) << c.i;
        EXPECT_EQ(I::PreviousPrime(c.i), c.previous) << c.i;
    }
}

TEST(IntegerExtensions, PrimeFactorsAscendWithRepetition) {
    struct {
        int i;
        // In ascending order, with each prime listed as often as it divides i: 360 is 2 * 2 * 2 *
        // 3 * 3 * 5. The number 1 has no prime factors. The pair 46327 and 46337 lies just under
        // the square root of INT_MAX, so the smallest factor is close to the largest it can be.
        std::vector<int> factors;
    } cases[] = {
        {1, {}},
        {2, {2}},
        {9, {3, 3}},
        {97, {97}},
        {360, {2, 2, 2, 3, 3, 5}},
        {INT_MAX, {INT_MAX}},
        {2147483646, {2, 3, 3, 7, 11, 31, 151, 331}},
        {46327 * 46337, {46327, 46337}},
        {1 << 30, std::vector<int>(30, 2)},
    };
    for (const auto& c : cases) EXPECT_EQ(I::GetPrimeFactors(c.i), c.factors) << c.i;
    // Zero and negative numbers are refused, unlike 1, which yields an empty list.
    for (int bad : {0, -1, INT_MIN}) {
        try {
            I::GetPrimeFactors(bad);
            ADD_FAILURE() << bad;
        } catch (const engine::ArgumentOutOfRangeException& e) {
            EXPECT_EQ(e.ParamName(), "i");
        }
    }
}

TEST(IntegerExtensions, ToBaseWritesEveryRadix) {
    struct {
        int i, radix;
        // Negative numbers are written as a minus sign and the magnitude, not as two's complement,
        // so -10 in base 2 is -1010. Digits above 9 are upper-case letters.
        std::u16string text;
    } cases[] = {
        {0, 2, u"0"},
        {255, 16, u"FF"},
        {-10, 2, u"-1010"},
        {35, 36, u"Z"},
        {36, 36, u"10"},
        {INT_MAX, 16, u"7FFFFFFF"},
        {INT_MIN, 16, u"-80000000"},
        {INT_MIN, 2, u"-10000000000000000000000000000000"},
        {INT_MIN, 10, u"-2147483648"},
        {-1, 36, u"-1"},
    };
    for (const auto& c : cases) EXPECT_EQ(I::ToBase(c.i, c.radix), c.text) << c.i;
    // 1 and 37 sit just outside the allowed radixes at either end.
    for (int radix : {1, 37, 0, -16}) {
        try {
            I::ToBase(5, radix);
            ADD_FAILURE() << radix;
        } catch (const engine::ArgumentException& e) {
            EXPECT_EQ(e.Message(), "The specified radix must be between 2 and 36.");
        }
    }
}

TEST(IntegerExtensions, RomanNumeralsUseBracketsForThousandsAndMillions) {
    struct {
        int i;
        std::u16string text;
    } cases[] = {
        {0, u"Z"},
        {1, u"I"},
        {4, u"IV"},
        {9, u"IX"},
        {14, u"XIV"},
        {-14, u"-XIV"},
        {40, u"XL"},
        {90, u"XC"},
        {400, u"CD"},
        {1994, u"MCMXCIV"},
        {3999, u"MMMCMXCIX"},
        {4000, u"(IV)"},
        {4001, u"(IV)I"},
        {1000000, u"(M)"},
        {3999999, u"(MMMCMXCIX)CMXCIX"},
        {4000000, u"((IV))"},
        {5500000, u"((V))(D)"},
        {INT_MAX, u"((MMCXLVII))(CDLXXXIII)DCXLVII"},
        // Its magnitude does not fit an int: the sign alone.
        {INT_MIN, u"-"},
    };
    for (const auto& c : cases) EXPECT_EQ(I::ToRomanNumeral(c.i), c.text) << c.i;
}

TEST(ValueHolders, ConstructorsSetTheirFields) {
    // The arguments are the current value and the maximum; the minimum is not passed and starts at
    // 0.
    Extensions::CurrentMaxInteger counter(3, 10);
    EXPECT_EQ(counter.current, 3);
    EXPECT_EQ(counter.min, 0);
    EXPECT_EQ(counter.max, 10);
    Extensions::FloatRange floats(2.5f, -1);  // no order enforced
    EXPECT_EQ(floats.min, 2.5f);
    EXPECT_EQ(floats.max, -1);
    Extensions::IntegerRange ints(-4, 9);
    // Two separately built ranges compare equal by their contents.
    EXPECT_EQ(ints, Extensions::IntegerRange(-4, 9));
}

}  // namespace
