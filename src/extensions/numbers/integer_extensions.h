#pragma once
// Operations on 32-bit integers. Division and remainder truncate toward zero unless an operation
// says otherwise; a zero divisor raises DivideByZeroException. Intermediate results are computed
// wide enough that no operation overflows on the way to a result that fits.
#include <initializer_list>
#include <span>
#include <string>
#include <vector>

namespace Extensions::IntegerExtensions {

// i limited to the closed range between min and max, in either order.
int ClampTo(int i, int min, int max);
// 0 for i <= 0, else i.
int ClampToPositive(int i);
// i lies in the closed range between min and max, in either order.
bool InRange(int i, int min, int max);
// i equals an element of the list.
bool EqualsRange(int i, std::span<const int> integerList);
bool EqualsRange(int i, std::initializer_list<int> integerList);
bool IsEven(int i);
bool IsOdd(int i);

// Characters of the decimal text of i without a minus sign (0 has 1 digit).
int DigitCount(int i);
// (i / 10^from) mod 10, truncating: negative numbers give negative digits. A negative from raises
// ArgumentOutOfRangeException ("from").
int GetDigit(int i, int from);
// (i / 10^from) mod 10^digitCount; negative from or digitCount raise ArgumentOutOfRangeException.
int GetDigits(int i, int from, int digitCount);

float DivideAsFloat(int i, float divisor);
float ToFloat(int i);
// The multiple of multiple toward zero: multiple * (i / multiple).
int FitToMultiple(int i, int multiple);
// i mod m with the sign of m (a negative remainder is raised by m).
int Mod(int i, int m);
// Folds i into [0, m]: 0, 1, .., m - 1, m, m - 1, .., 1, 0, 1, .. (m is reached once a period).
int PingPongMod(int i, int m);
// i wrapped into [min, max).
int WrapTo(int i, int min, int max);
// min + PingPongMod(i, max - min): i is a phase counted from 0, not a value in the range.
int PingPongTo(int i, int min, int max);
// i * (percentage * 0.01) in float, rounded to the nearest int (halves to even); results outside
// int saturate, not-a-number gives 0.
int ApplyPercentage(int i, float percentage);

// Trial division by 6k - 1 and 6k + 1 (as RandomUtil::IsPrime).
bool IsPrime(int i);
// 2 for i < 2; else the first odd prime from i (i + 1 when even) below i + 1000 (below 2147483646
// when that overflows); -1 when the window holds none.
int NextPrime(int i);
// -1 for i <= 2, 2 for 3, 3 for 4 and 5; else the first odd prime downward from i (i - 1 when
// even) above the larger of i - 1000 and 2; -1 when the window holds none.
int PreviousPrime(int i);
// The prime factors of i >= 1 in ascending order with repetition (1 has none). i < 1 raises
// ArgumentOutOfRangeException ("i").
std::vector<int> GetPrimeFactors(int i);

// The text of i in radix 2..36, digits "0-9A-Z", "-" before negative values (the smallest int
// included). Another radix raises ArgumentException.
std::u16string ToBase(int i, int radix);
// The Roman numeral of i: "Z" for 0, "-" before negative values, "(..)" for thousands from 4000
// and "((..))" for millions from 4000000: 4000 is "(IV)", 5500000 is "((V))(D)".
std::u16string ToRomanNumeral(int i);

}  // namespace Extensions::IntegerExtensions
