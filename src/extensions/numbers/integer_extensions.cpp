#include "extensions/numbers/integer_extensions.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string_view>

#include "engine/errors.h"
#include "extensions/collections/random_util.h"
#include "extensions/numbers/divide_by_zero_exception.h"
#include "extensions/numbers/rounding.h"

namespace Extensions::IntegerExtensions {

namespace {

using std::int64_t;

constexpr std::u16string_view kDigits = u"0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";

// Truncating division and remainder in 64 bits: int's smallest value divided by -1 has an answer.
int64_t Quotient(int64_t a, int64_t b) {
    // Integer division by zero is undefined in C++, so the check must come before the operator.
    if (b == 0) throw DivideByZeroException();
    return a / b;
}
int64_t Remainder(int64_t a, int64_t b) {
    if (b == 0) throw DivideByZeroException();
    return a % b;
}

// Results that do not fit wrap, as the platform's integer arithmetic does.
int Wrap(int64_t value) {
    // Keeps the low 32 bits: 2147483648 comes out as -2147483648.
    return static_cast<int>(static_cast<std::uint32_t>(value));
}

// 10^exponent, or 0 standing for "more than any int" from 10^10 on.
int64_t PowerOfTen(int exponent) {
    int64_t p = 1;
    for (int k = 0; k < exponent; ++k) {
        p *= 10;
        // Stops the loop early for large exponents, before p can overflow. 10^10 itself is still
        // returned, and any int divided by it gives 0 as well.
        if (p > 10'000'000'000) return 0;
    }
    return p;
}

// Even-numbered periods rise and odd ones fall. With m = 3, i = 4 gives q = 1 and r = 1, hence 3 -
// 1 = 2. Comparing q % 2 with 0 also works for negative q, where an odd q leaves -1.
int64_t PingPong(int64_t i, int64_t m) {
    int64_t q = Quotient(i, m);
    int64_t r = i - q * m;
    if (r < 0) r += m;
    return q % 2 == 0 ? r : m - r;
}

void AppendRoman(std::u16string& text, int64_t value) {
    struct Numeral {
        int64_t value;
        std::u16string_view text;
    };
    // Must stay in descending order, because the search takes the first entry that fits: 1994
    // becomes M, CM, XC, IV. The entry for 1 guarantees a match for every positive value.
    static constexpr Numeral kNumerals[] = {
        {1000, u"M"}, {900, u"CM"}, {500, u"D"}, {400, u"CD"}, {100, u"C"}, {90, u"XC"}, {50, u"L"},
        {40, u"XL"},  {10, u"X"},   {9, u"IX"},  {5, u"V"},    {4, u"IV"},  {1, u"I"},
    };
    while (value > 0) {
        if (value >= 4'000'000) {
            text += u"((";
            // The quotient is at most 2147 for an int's magnitude, so the nested call adds no
            // further brackets. The remainder goes round the loop again: 5500000 writes "((V))",
            // then 500000 writes "(D)".
            AppendRoman(text, value / 1'000'000);
            text += u"))";
            value %= 1'000'000;
        } else if (value >= 4000) {
            text += u"(";
            AppendRoman(text, value / 1000);
            text += u")";
            value %= 1000;
        } else {
            const Numeral* n = std::find_if(std::begin(kNumerals), std::end(kNumerals),
                                            [&](const Numeral& x) { return x.value <= value; });
            if (n == std::end(kNumerals)) throw engine::Exception("Unexpected error.");
            text += n->text;
            value -= n->value;
        }
    }
}

}  // namespace

int ClampTo(int i, int min, int max) {
    // std::clamp is undefined when its lower bound exceeds the upper, so the bounds are sorted
    // first.
    return std::clamp(i, std::min(min, max), std::max(min, max));
}

int ClampToPositive(int i) {
    return i <= 0 ? 0 : i;
}

bool InRange(int i, int min, int max) {
    return i >= std::min(min, max) && i <= std::max(min, max);
}

bool EqualsRange(int i, std::span<const int> integerList) {
    return std::find(integerList.begin(), integerList.end(), i) != integerList.end();
}

bool EqualsRange(int i, std::initializer_list<int> integerList) {
    return EqualsRange(i, std::span<const int>(integerList.begin(), integerList.size()));
}

bool IsEven(int i) {
    return (i & 1) == 0;
}
bool IsOdd(int i) {
    // Testing the low bit also works for negative numbers, where i % 2 would be -1.
    return (i & 1) == 1;
}

int DigitCount(int i) {
    int64_t magnitude = i < 0 ? -static_cast<int64_t>(i) : i;
    int count = 1;
    while (magnitude >= 10) {
        magnitude /= 10;
        ++count;
    }
    return count;
}

int GetDigit(int i, int from) {
    return GetDigits(i, from, 1);
}

int GetDigits(int i, int from, int digitCount) {
    if (from < 0) {
        throw engine::ArgumentOutOfRangeException("The digit position must not be negative.",
                                                  "from");
    }
    if (digitCount < 0) {
        throw engine::ArgumentOutOfRangeException("The digit count must not be negative.",
                                                  "digitCount");
    }
    // For i = 1234, from = 1 and digitCount = 2, the division by 10 gives 123 and the remainder by
    // 100 gives 23. A digitCount of 0 makes the modulus 1 and the result 0.
    int64_t divisor = PowerOfTen(from);
    if (divisor == 0) return 0;
    int64_t shifted = i / divisor;
    int64_t modulus = PowerOfTen(digitCount);
    return static_cast<int>(modulus == 0 ? shifted : shifted % modulus);
}

float DivideAsFloat(int i, float divisor) {
    return static_cast<float>(i) / divisor;
}

float ToFloat(int i) {
    return static_cast<float>(i);
}

int FitToMultiple(int i, int multiple) {
    // Truncation pulls both signs toward zero: with multiple 5, 17 gives 15 and -17 gives -15.
    return Wrap(multiple * Quotient(i, multiple));
}

int Mod(int i, int m) {
    int64_t r = Remainder(i, m);
    // Raised by m when its sign differs from m's, so that the result has the sign of m.
    if (r != 0 && ((r < 0) != (m < 0))) r += m;
    return static_cast<int>(r);
}

int PingPongMod(int i, int m) {
    return Wrap(PingPong(i, m));
}

int WrapTo(int i, int min, int max) {
    int64_t r = static_cast<int64_t>(max) - min;
    // Adding r before the second remainder lifts a negative offset into the range: 1 in [3, 8) has
    // offset -2, then 3, and gives 6. Remainder throws for min == max before the bare % r is
    // reached.
    return Wrap((Remainder(static_cast<int64_t>(i) - min, r) + r) % r + min);
}

int PingPongTo(int i, int min, int max) {
    return Wrap(min + PingPong(i, static_cast<int64_t>(max) - min));
}

int ApplyPercentage(int i, float percentage) {
    // float holds 24 significant bits, so an i beyond 16777216 may lose its low digits here.
    float value = static_cast<float>(i) * (percentage * 0.01f);
    return Detail::RoundHalfEvenTo<int>(value);
}

bool IsPrime(int i) {
    return RandomUtil::IsPrime(i);
}

int NextPrime(int i) {
    if (i < 2) return 2;
    // Widened because i + 1000 can exceed int. The limit is exclusive, and a prime i is returned
    // itself.
    int64_t limit = static_cast<int64_t>(i) + 1000;
    if (limit > INT32_MAX) limit = 2147483646;
    for (int64_t j = IsOdd(i) ? i : static_cast<int64_t>(i) + 1; j < limit; j += 2) {
        if (IsPrime(static_cast<int>(j))) return static_cast<int>(j);
    }
    return -1;
}

int PreviousPrime(int i) {
    if (i <= 2) return -1;
    if (i == 3) return 2;
    if (i <= 5) return 3;
    // i is at least 6 here, so the subtraction cannot overflow. The loop visits only odd numbers,
    // which is why 2 is answered above.
    int lower = std::max(i - 1000, 2);
    for (int j = IsOdd(i) ? i : i - 1; j > lower; j -= 2) {
        if (IsPrime(j)) return j;
    }
    return -1;
}

std::vector<int> GetPrimeFactors(int i) {
    if (i < 1) {
        throw engine::ArgumentOutOfRangeException("Only numbers of 1 or more have prime factors.",
                                                  "i");
    }
    std::vector<int> factors;
    // Relies on the check above: 0 would stay even and loop forever.
    while (i % 2 == 0) {
        factors.push_back(2);
        i /= 2;
    }
    // j * j in 64 bits: near int's end it would overflow.
    for (int64_t j = 3; j * j <= i;) {
        // j stays put after a hit to collect repeated factors, and a composite j never divides
        // because its smaller factors are already gone. 60 gives 2, 2, 3, and the 5 left over is
        // appended after the loop.
        if (i % j == 0) {
            factors.push_back(static_cast<int>(j));
            i /= static_cast<int>(j);
        } else {
            j += 2;
        }
    }
    if (i > 1) factors.push_back(i);
    return factors;
}

std::u16string ToBase(int i, int radix) {
    if (radix < 2 || radix > 36) {
        throw engine::ArgumentException("The specified radix must be between 2 and 36.");
    }
    if (i == 0) return u"0";
    // Widened first: the magnitude of int's smallest value does not fit in int.
    int64_t magnitude = i < 0 ? -static_cast<int64_t>(i) : i;
    std::u16string text;
    while (magnitude > 0) {
        // Digits come out lowest first, so the sign is appended last and the reversal puts it in
        // front: -10 in radix 2 builds "0101-" and returns "-1010".
        text.push_back(kDigits[static_cast<std::size_t>(magnitude % radix)]);
        magnitude /= radix;
    }
    if (i < 0) text.push_back(u'-');
    std::reverse(text.begin(), text.end());
    return text;
}

std::u16string ToRomanNumeral(int i) {
    if (i == 0) return u"Z";
    std::u16string text;
    if (i < 0) text = u"-";
    // The smallest int has no magnitude of its own type: it is "-" alone.
    if (i == std::numeric_limits<int>::min()) return text;
    AppendRoman(text, i < 0 ? -i : i);
    return text;
}

}  // namespace Extensions::IntegerExtensions
