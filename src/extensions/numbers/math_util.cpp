#include "extensions/numbers/math_util.h"

#include <unicode/uchar.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/errors.h"
#include "engine/runtime/overflow_exception.h"
#include "extensions/collections/random_util.h"
#include "extensions/numbers/float_extensions.h"

namespace Extensions::MathUtil {

namespace {

using std::int64_t;

constexpr int kTableStride = 200000;
// Odd candidates of the n-th prime search stay below this.
constexpr int64_t kSearchEnd = 2147483644;
// Odd numbers per sieve segment: 128 KiB of flags, which stay in the cache while marked.
constexpr int64_t kSegment = 1 << 17;

// The odd primes up to the square root of int's range, by a plain sieve.
const std::vector<int>& BasePrimes() {
    static const std::vector<int> primes = [] {
        constexpr int limit = 46341;  // 46341^2 > 2^31
        std::vector<bool> composite(limit + 1);
        std::vector<int> odd;
        for (int p = 3; p <= limit; p += 2) {
            if (composite[static_cast<std::size_t>(p)]) continue;
            odd.push_back(p);
            for (int64_t m = static_cast<int64_t>(p) * p; m <= limit; m += 2 * p) {
                composite[static_cast<std::size_t>(m)] = true;
            }
        }
        return odd;
    }();
    return primes;
}

// The remaining-th prime above the odd number start, below kSearchEnd; -1 if the search ends
// first. A segmented sieve over the odd numbers: it finds the same primes as testing each odd
// number in turn, in a few milliseconds for any stretch between two table entries.
int OddPrimeAfter(int64_t start, int64_t remaining) {
    const std::vector<int>& base = BasePrimes();
    std::vector<std::uint8_t> composite(kSegment);
    for (int64_t low = start + 2; low < kSearchEnd; low += 2 * kSegment) {
        // Segment: the odd numbers low + 2t for t in [0, size).
        int64_t size = std::min(kSegment, (kSearchEnd - low + 1) / 2);
        int64_t high = low + 2 * size;
        std::fill(composite.begin(), composite.end(), std::uint8_t{0});
        for (int p : base) {
            int64_t first = static_cast<int64_t>(p) * p;
            if (first >= high) break;
            if (first < low) {
                first = (low + p - 1) / p * p;
                if (first % 2 == 0) first += p;
            }
            for (int64_t t = (first - low) / 2; t < size; t += p) {
                composite[static_cast<std::size_t>(t)] = 1;
            }
        }
        auto end = composite.begin() + size;
        int64_t primes = size - std::count(composite.begin(), end, std::uint8_t{1});
        if (primes < remaining) {
            remaining -= primes;
            continue;
        }
        for (int64_t t = 0; t < size; ++t) {
            if (composite[static_cast<std::size_t>(t)] == 0 && --remaining == 0) {
                return static_cast<int>(low + 2 * t);
            }
        }
    }
    return -1;
}

constexpr std::u16string_view kDigits = u"0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";

}  // namespace

int GCD(int a, int b) {
    int64_t x = a < 0 ? -static_cast<int64_t>(a) : a;
    int64_t y = b < 0 ? -static_cast<int64_t>(b) : b;
    int64_t result = 1;
    if (x == 0) {
        result = y;
    } else if (y == 0) {
        result = x;
    } else {
        if (x < y) std::swap(x, y);
        for (int step = 0; step < 1000; ++step) {
            int64_t r = x % y;
            if (r == 0) {
                result = y;
                break;
            }
            x = y;
            y = r;
        }
    }
    if (result > INT32_MAX) {
        throw engine::OverflowException(
            "Negating the minimum value of a twos complement number is invalid.");
    }
    return static_cast<int>(result);
}

int LCM(int a, int b) {
    if (a == 0 || b == 0) return 0;
    int64_t lcm = (static_cast<int64_t>(a) / GCD(a, b)) * b;
    return static_cast<int>(static_cast<std::uint32_t>(lcm));
}

float BoundedCos(float min, float max, float value) {
    return (min + max) * 0.5f + (max - min) * 0.5f * std::cos(value);
}

float BoundedSin(float min, float max, float value) {
    return (min + max) * 0.5f + (max - min) * 0.5f * std::sin(value);
}

float ProbabilityOr(float a, float b) {
    a = FloatExtensions::ClampToUnit(a);
    b = FloatExtensions::ClampToUnit(b);
    return a + (1 - a) * b;
}

float Remap(float sourceMin, float sourceMax, float targetMin, float targetMax, float value) {
    return FloatExtensions::RemapTo(value, sourceMin, sourceMax, targetMin, targetMax);
}

int NthFibonacci(int n) {
    if (n < -47 || n > 45) {
        throw engine::ArgumentOutOfRangeException(
            "The Fibonacci number fits in 32 bits only for n from -47 to 45.", "n");
    }
    double value = (std::pow(1.618033988749895, n + 1) - std::pow(-0.6180339887498948, n + 1)) *
                   0.4472135954999579;
    return static_cast<int>(value);
}

int NthPrime(int n) {
    if (n < 2) return 2;
    int start = 3;
    int64_t count = 2;
    if (n > kTableStride) {
        auto k = static_cast<std::size_t>((n - 1) / kTableStride);
        // Past the table's end the n-th prime lies beyond int's range.
        if (k >= primeListEvery200000.size()) return -1;
        start = primeListEvery200000[k];
        count = static_cast<int64_t>(kTableStride) * static_cast<int64_t>(k) + 1;
    }
    if (count == n) return start;
    return OddPrimeAfter(start, n - count);
}

bool IsPrime(int i) {
    return RandomUtil::IsPrime(i);
}

int ToBase10(std::u16string_view number, int radix) {
    if (radix < 2 || radix > 36) {
        throw engine::ArgumentException("The radix must be >= 2 and <= 36", "radix");
    }
    // Unsigned arithmetic: the sum and the place value wrap as int arithmetic does.
    std::uint32_t sum = 0;
    std::uint32_t place = 1;
    for (std::size_t k = number.size(); k-- > 0;) {
        // Culture-free upper case: the reading must not depend on the current culture.
        UChar32 upper = u_toupper(number[k]);
        if (k == 0 && upper == u'-') return static_cast<int>(0u - sum);
        std::size_t digit = upper <= 0xFFFF ? kDigits.find(static_cast<char16_t>(upper))
                                            : std::u16string_view::npos;
        if (digit == std::u16string_view::npos) {
            throw engine::ArgumentException(
                "Invalid character in the arbitrary numeral system number", "number");
        }
        sum += static_cast<std::uint32_t>(digit) * place;
        place *= static_cast<std::uint32_t>(radix);
    }
    return static_cast<int>(sum);
}

}  // namespace Extensions::MathUtil
