/*
 * Tests the general math helpers: divisors and multiples, waves, Fibonacci numbers, the n-th prime
 * and parsing in any radix. Where possible, results are checked against a second way of getting
 * them: a running recurrence for Fibonacci, a simple prime walk for NthPrime, and ToBase for
 * ToBase10. The prime tests depend on a table that holds every 200,000th prime, so they check the
 * table itself as well as the searches that start from it. Limits of the 32-bit range are covered
 * for each family of integer helpers.
 */
#include "extensions/numbers/math_util.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <map>
#include <numbers>
#include <random>
#include <string>
#include <vector>

#include "engine/errors.h"
#include "engine/runtime/overflow_exception.h"
#include "extensions/numbers/integer_extensions.h"

namespace M = Extensions::MathUtil;

namespace {

TEST(MathUtil, GcdOfMagnitudesAndLcmWithSigns) {
    struct {
        // The gcd is positive or zero, while the lcm keeps the sign of the product: -12 / 6 * 18 =
        // -36. The pair 1836311903 and 1134903170 are neighbouring Fibonacci numbers, which make
        // Euclid's algorithm take the most steps for their size; their lcm wraps to 32 bits.
        int a, b, gcd, lcm;
    } cases[] = {
        {-12, 18, 6, -36},
        {12, 18, 6, 36},
        {18, 12, 6, 36},
        {4, 6, 2, 12},
        {0, 6, 6, 0},
        {6, 0, 6, 0},
        {0, 0, 0, 0},
        {-7, 0, 7, 0},
        {17, 5, 1, 85},
        {-4, -6, 2, 12},
        {INT_MIN, 6, 2, INT_MIN},  // -2^31 / 2 * 6 wraps
        {INT_MAX, INT_MAX, INT_MAX, INT_MAX},
        {1836311903, 1134903170, 1, -846734530},
        {INT_MIN, INT_MAX, 1, INT_MIN},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(M::GCD(c.a, c.b), c.gcd) << c.a << " " << c.b;
        EXPECT_EQ(M::LCM(c.a, c.b), c.lcm) << c.a << " " << c.b;
    }
    // 2^31 has no int: the platform's overflow error rather than a wrong sign.
    EXPECT_THROW(M::GCD(INT_MIN, 0), engine::OverflowException);
    EXPECT_THROW(M::GCD(INT_MIN, INT_MIN), engine::OverflowException);
    // The same pair makes GCD throw, so LCM must give 0 for a zero argument without passing on
    // that error.
    EXPECT_EQ(M::LCM(INT_MIN, 0), 0);
}

TEST(MathUtil, BoundedWavesProbabilityAndRemap) {
    // The wave swings around the middle of the bounds: 4 plus or minus 2 here, so a cosine of 1
    // gives 6 and a sine of 0 gives 4.
    EXPECT_FLOAT_EQ(M::BoundedCos(2, 6, 0), 6);
    EXPECT_FLOAT_EQ(M::BoundedCos(2, 6, std::numbers::pi_v<float>), 2);
    EXPECT_FLOAT_EQ(M::BoundedSin(2, 6, std::numbers::pi_v<float> / 2), 6);
    EXPECT_FLOAT_EQ(M::BoundedSin(2, 6, 0), 4);
    EXPECT_FLOAT_EQ(M::ProbabilityOr(0.5f, 0.5f), 0.75f);
    // Inputs are first held to the range 0 to 1: 2 counts as certain, and -1 as impossible, which
    // leaves 0.3.
    EXPECT_FLOAT_EQ(M::ProbabilityOr(2, 0.3f), 1);
    EXPECT_FLOAT_EQ(M::ProbabilityOr(-1, 0.3f), 0.3f);
    // The value to remap comes last here, whereas FloatExtensions::RemapTo takes it first.
    EXPECT_FLOAT_EQ(M::Remap(0, 10, 100, 200, 5), 150);
}

TEST(MathUtil, FibonacciIsExactWhereItFits) {
    // n gives F(n + 1): 1, 1, 2, 3, 5, 8, ..
    std::int64_t previous = 0, current = 1;
    // 45 is the last index that fits: it gives F(46) = 1836311903, and F(47) is above INT_MAX. The
    // 64-bit variables let the loop compute that next term without overflow.
    for (int n = 0; n <= 45; ++n) {
        EXPECT_EQ(M::NthFibonacci(n), current) << n;
        std::int64_t next = previous + current;
        previous = current;
        current = next;
    }
    // Negative indexes alternate in sign: F(-k) = (-1)^(k + 1) F(k).
    previous = 1, current = 0;  // F(1), F(0)
    // Runs the recurrence backwards, each new term being the one before last minus the last: 1 - 0
    // = 1, then 0 - 1 = -1. It ends at -47, which gives F(-46).
    for (int n = -1; n >= -47; --n) {
        EXPECT_EQ(M::NthFibonacci(n), current) << n;
        std::int64_t next = previous - current;
        previous = current;
        current = next;
    }
    // 46 and -48 are the first indexes on each side whose result does not fit an int.
    for (int bad : {46, -48, INT_MAX, INT_MIN}) {
        try {
            M::NthFibonacci(bad);
            ADD_FAILURE() << bad;
        } catch (const engine::ArgumentOutOfRangeException& e) {
            EXPECT_EQ(e.ParamName(), "n");
        }
    }
}

// The n-th prime exactly as the plain algorithm finds it: from the table entry (or 3), each odd
// number in turn tested by trial division. Targets sharing a start share one walk.
std::map<int, int> PlainNthPrimes(std::vector<int> ns) {
    // Sorting lets each walk move only forward, carrying i and count from one target to the next.
    // A repeated target finds count already right and takes no step.
    std::sort(ns.begin(), ns.end());
    std::map<int, int> found;
    std::size_t next = 0;
    while (next < ns.size()) {
        int n = ns[next];
        if (n < 2) {
            found[n] = 2;
            ++next;
            continue;
        }
        // 3 is the second prime, so the walk starts with two primes counted.
        std::int64_t start = 3, count = 2;
        if (n > 200000) {
            // Entry k is prime number 200000 * k + 1. For n = 400000, k is 1 and the walk starts
            // at prime 200001; n = 400001 moves on to entry 2.
            std::size_t k = static_cast<std::size_t>((n - 1) / 200000);
            start = M::primeListEvery200000.at(k);
            count = 200000 * static_cast<std::int64_t>(k) + 1;
        }
        // The last target that uses the same entry, such as 400000 for entry 1; larger ones get a
        // fresh start.
        const std::int64_t stretchEnd = n > 200000 ? count + 199999 : 200000;
        std::int64_t i = start;
        while (next < ns.size() && ns[next] <= stretchEnd) {
            // The walk stops near the top of the int range, so a target may stay out of reach;
            // count then falls short of it and the result is -1.
            while (count < ns[next] && i < 2147483644) {
                i += 2;
                // i may have just stepped past the limit, so it is checked again before being
                // tested and counted.
                if (i < 2147483644 && M::IsPrime(static_cast<int>(i))) ++count;
            }
            found[ns[next]] = count == ns[next] ? static_cast<int>(i) : -1;
            ++next;
        }
    }
    return found;
}

TEST(MathUtil, NthPrimeAgreesWithThePlainAlgorithmBelow300000) {
    std::vector<int> ns = {INT_MIN, -1,     0,      1,      2,      3,     4,
                           5,       6,      7,      100,    1000,   9999,  199999,
                           200000,  200001, 200002, 200003, 250000, 299999};
    // The fixed seed keeps the random targets the same from run to run with a given standard
    // library.
    std::mt19937 generator(20240611);
    std::uniform_int_distribution<int> below(2, 299999);
    for (int k = 0; k < 60; ++k) ns.push_back(below(generator));
    std::map<int, int> expected = PlainNthPrimes(ns);
    for (int n : ns) EXPECT_EQ(M::NthPrime(n), expected.at(n)) << n;
    EXPECT_EQ(M::NthPrime(6), 13);
    EXPECT_EQ(M::NthPrime(200001), 2750161);
}

TEST(MathUtil, PrimeTableHoldsEveryTwoHundredThousandthPrime) {
    ASSERT_EQ(M::primeListEvery200000.size(), 526u);
    EXPECT_EQ(M::primeListEvery200000[0], 2);
    EXPECT_EQ(M::primeListEvery200000[1], 2750161);
    EXPECT_EQ(M::primeListEvery200000[2], 5800139);
    EXPECT_EQ(M::primeListEvery200000[5], 15485867);  // the 1,000,001st prime
    EXPECT_EQ(M::primeListEvery200000[525], 2145390539);
    EXPECT_TRUE(std::is_sorted(M::primeListEvery200000.begin(), M::primeListEvery200000.end()));
    // Neighbouring entries are 200000 primes apart: the prime before an entry, counted from the
    // entry below it, is followed by the entry.
    for (std::size_t k : {1u, 2u, 97u, 262u, 400u, 524u}) {
        int last = M::NthPrime(200000 * static_cast<int>(k + 1));
        // NextPrime returns a prime input unchanged, so the search has to start one above last to
        // reach the following prime.
        EXPECT_EQ(Extensions::IntegerExtensions::NextPrime(last + 1),
                  M::primeListEvery200000[k + 1])
            << k;
    }
    for (int k = 0; k < 526; ++k) {
        EXPECT_TRUE(M::IsPrime(M::primeListEvery200000[static_cast<std::size_t>(k)])) << k;
    }
}

TEST(MathUtil, NthPrimeEndsAtTheSearchLimit) {
    // 2147483629 is the 105097564th prime; the next, 2^31 - 1, lies beyond the search's end.
    EXPECT_EQ(M::NthPrime(105097564), 2147483629);
    EXPECT_EQ(M::NthPrime(105097565), -1);
    // The table index is (n - 1) / 200000, which gives 525, the last entry, for this n and 526 for
    // the next.
    EXPECT_EQ(M::NthPrime(105200000), -1);  // the last n the table reaches
    EXPECT_EQ(M::NthPrime(105200001), -1);  // beyond the table: no 32-bit prime either
    EXPECT_EQ(M::NthPrime(INT_MAX), -1);
    EXPECT_EQ(M::NthPrime(105000001), 2145390539);
    EXPECT_EQ(M::NthPrime(1000000), 15485863);
    EXPECT_EQ(M::NthPrime(100000000), 2038074743);
}

TEST(MathUtil, ToBase10ReadsAnyRadix) {
    struct {
        std::u16string number;
        // Digits are not limited by the radix: G counts as 16, so 1G in base 16 is 16 + 16 = 32,
        // and 9 in base 2 stays 9.
        int radix, expected;
    } cases[] = {
        {u"ff", 16, 255},
        {u"FF", 16, 255},
        {u"-101", 2, -5},
        {u"", 10, 0},
        {u"1G", 16, 32},
        {u"9", 2, 9},
        {u"Z", 36, 35},
        {u"-", 10, 0},
        {u"7FFFFFFF", 16, INT_MAX},
        {u"-80000000", 16, INT_MIN},
        {u"80000000", 16, INT_MIN},  // wraps
        {u"100000000", 16, 0},       // wraps past 32 bits
        {u"\u0131", 36, 18},         // dotless i upper-cases to I
        {u"0042", 10, 42},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(M::ToBase10(c.number, c.radix), c.expected);
    }
    for (int radix = 2; radix <= 36; ++radix) {
        for (int value : {0, 1, -1, 12345, -987654, INT_MAX, INT_MIN}) {
            // Writing a value and reading it back must return it in every allowed radix, including
            // INT_MIN, whose magnitude has no int.
            EXPECT_EQ(M::ToBase10(Extensions::IntegerExtensions::ToBase(value, radix), radix),
                      value)
                << value << " in " << radix;
        }
    }
}

TEST(MathUtil, ToBase10RefusesBadRadixesAndCharacters) {
    for (int radix : {1, 37}) {
        try {
            M::ToBase10(u"1", radix);
            ADD_FAILURE() << radix;
        } catch (const engine::ArgumentException& e) {
            EXPECT_EQ(e.Message(), "The radix must be >= 2 and <= 36");
            EXPECT_EQ(e.ParamName(), "radix");
        }
    }
    // A minus sign is accepted only as the first character, and spaces are not skipped. The last
    // string is a surrogate pair, neither half of which is a digit or a letter.
    for (const std::u16string& bad :
         {std::u16string(u"1!"), std::u16string(u"1-"), std::u16string(u"--1"),
          std::u16string(u" 1"), std::u16string(u"\xD83D\xDE00")}) {
        try {
            M::ToBase10(bad, 10);
            ADD_FAILURE();
        } catch (const engine::ArgumentException& e) {
            EXPECT_EQ(e.Message(), "Invalid character in the arbitrary numeral system number");
            EXPECT_EQ(e.ParamName(), "number");
        }
    }
}

}  // namespace
