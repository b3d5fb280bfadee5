#include "engine/runtime/number_format.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "compat/charconv.h"
#include "engine/errors.h"
#include "engine/runtime/culture.h"

namespace engine::detail {

namespace {

constexpr const char* kBadSpecifier = "Format specifier was invalid.";
// The largest precision accepted in a standard format. The platform goes to 999,999,999; texts
// of that size from outside input would exhaust memory, so the limit is that of an alignment.
constexpr int kMaxPrecision = 999'999;

// Significant digits that float and double values are rounded to before a custom format.
constexpr int kDoubleCustomDigits = 15;
constexpr int kSingleCustomDigits = 7;
// The least number of digits before "G" switches to exponent form for float and double.
constexpr int kDoubleGeneralDigits = 15;
constexpr int kSingleGeneralDigits = 7;

// A decimal value 0.d1d2d3... x 10^scale. Digits carry no trailing zeros; zero has none.
struct Number {
    // ASCII digits with no leading zero: 1234.5 is "12345" with scale 4, and 0.05 is "5" with
    // scale -1.
    std::string digits;
    // The count of digits before the decimal point; zero or less when the value is below 1.
    int scale = 0;
    bool negative = false;
    // Decides what happens to the sign when rounding leaves nothing: a floating value keeps it, an
    // integer loses it.
    bool floating = false;
};

// Tells RoundNumber what to do with the first dropped digit. Cutting 2.5 to no decimals gives 3
// with HalfUp and 2 with TiesToEven.
enum class Rounding {
    HalfUp,      // a 5 rounds away from zero (integers, custom formats)
    TiesToEven,  // exact digits: a lone 5 rounds to the even neighbour (float standard formats)
};

// The scale counts from the left end, so dropping zeros on the right does not change it: "1200"
// with scale 4 becomes "12" with scale 4. RoundNumber relies on this form when it looks for digits
// after a 5.
void TrimTrailingZeros(Number& n) {
    while (!n.digits.empty() && n.digits.back() == '0') n.digits.pop_back();
    if (n.digits.empty()) n.scale = 0;
}

Number FromInteger(std::uint64_t magnitude, bool negative) {
    Number n;
    n.negative = negative && magnitude != 0;
    if (magnitude != 0) {
        n.digits = std::to_string(magnitude);
        // Must be set before trimming, while the string still has one digit for each integer
        // place.
        n.scale = static_cast<int>(n.digits.size());
        TrimTrailingZeros(n);
    }
    return n;
}

// Digits from a value printed in scientific form ("d.ddde+XX").
void ParseScientific(std::string_view text, Number& n) {
    const std::size_t e = text.find('e');
    for (std::size_t i = 0; i < e; ++i) {
        if (text[i] != '.') n.digits += text[i];
    }
    int exponent = 0;
    compat::from_chars(text.data() + e + 1 + (text[e + 1] == '+' ? 1 : 0),
                       text.data() + text.size(), exponent);
    n.scale = exponent + 1;
    TrimTrailingZeros(n);
}

// The value correctly rounded to a number of decimals (a tie, which only an exactly representable
// value can make, goes to the even digit).
Number FixedDigits(double value, int decimals) {
    Number n;
    n.floating = true;
    n.negative = std::signbit(value);
    if (value == 0) return n;
    std::string buffer(static_cast<std::size_t>(decimals) + 320, '\0');
    const auto result = compat::to_chars(buffer.data(), buffer.data() + buffer.size(),
                                         std::fabs(value), compat::chars_format::fixed, decimals);
    const std::string_view text(buffer.data(),
                                static_cast<std::size_t>(result.ptr - buffer.data()));
    const std::size_t point = text.find('.');
    int scale = static_cast<int>(point == std::string_view::npos ? text.size() : point);
    for (char c : text) {
        if (c == '.') continue;
        if (n.digits.empty() && c == '0') {
            --scale;
            continue;
        }
        n.digits += c;
    }
    n.scale = scale;
    TrimTrailingZeros(n);
    return n;
}

// The value correctly rounded to a number of significant digits (a tie, which only an exactly
// representable value can make, goes to the even digit).
Number SignificantDigits(double value, int digits) {
    Number n;
    n.floating = true;
    n.negative = std::signbit(value);
    if (value == 0) return n;
    std::string buffer(static_cast<std::size_t>(digits) + 32, '\0');
    const auto result =
        compat::to_chars(buffer.data(), buffer.data() + buffer.size(), std::fabs(value),
                         compat::chars_format::scientific, digits - 1);
    ParseScientific(
        std::string_view(buffer.data(), static_cast<std::size_t>(result.ptr - buffer.data())), n);
    return n;
}

// The shortest digits that read back as the same value.
template <class T>
Number ShortestDigits(T value) {
    Number n;
    n.floating = true;
    n.negative = std::signbit(value);
    if (value == 0) return n;
    char buffer[64];
    const auto result = compat::to_chars(buffer, buffer + sizeof buffer, std::fabs(value),
                                         compat::chars_format::scientific);
    ParseScientific(std::string_view(buffer, static_cast<std::size_t>(result.ptr - buffer)), n);
    return n;
}

// Keeps the digits before position pos (counted from the first digit), rounding the rest.
void RoundNumber(Number& n, int pos, Rounding mode) {
    // A pos at or past the end drops nothing. A negative pos lies before the first digit by more
    // than one place, so the value becomes zero without any rounding up: 0.0006 cut to two
    // decimals has scale -3 and pos -1.
    auto& d = n.digits;
    const int size = static_cast<int>(d.size());
    int i = 0;
    while (i < pos && i < size) ++i;
    bool up = false;
    // False when there is nothing to drop, or when pos is negative and i stayed at 0.
    if (i == pos && i < size) {
        const char digit = d[static_cast<std::size_t>(i)];
        if (mode == Rounding::HalfUp) {
            up = digit >= '5';
        } else if (digit != '5') {
            up = digit > '5';
        } else if (i + 1 < size) {
            up = true;  // more than half: trailing zeros are trimmed, so any digit left is not 0
        } else {
            // Exactly half: round up only if the last kept digit is odd. With no kept digit the
            // neighbour is 0, which is even, so 0.5 becomes 0.
            up = i > 0 && (d[static_cast<std::size_t>(i - 1)] - '0') % 2 == 1;
        }
    }
    // Trailing nines turn to zeros and are dropped as the carry moves left: "1996" cut to three
    // digits becomes "2" with scale 4, which is 2000.
    if (up) {
        while (i > 0 && d[static_cast<std::size_t>(i - 1)] == '9') --i;
        if (i > 0) {
            ++d[static_cast<std::size_t>(i - 1)];
        } else {
            // The carry ran off the left end: "996" with scale 3, cut to two digits, becomes "1"
            // with scale 4, which is 1000.
            ++n.scale;
            d = "1";
            i = 1;
        }
    } else {
        while (i > 0 && d[static_cast<std::size_t>(i - 1)] == '0') --i;
    }
    d.resize(static_cast<std::size_t>(i));
    // Nothing is left, so the value takes the form used for zero: no digits and scale 0.
    if (i == 0) {
        // Integers have no negative zero; floating values keep their sign.
        if (!n.floating) n.negative = false;
        n.scale = 0;
    }
}

// A letter and up to nine digits is a standard format; anything else is custom (letter 0).
char16_t ParseStandard(std::u16string_view format, int& precision) {
    // -1 tells the caller that no precision was given, which differs from an explicit 0.
    precision = -1;
    if (format.empty()) return u'G';
    const char16_t c = format[0];
    if (!((c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z'))) return 0;
    std::int64_t value = 0;
    std::size_t i = 1;
    while (i < format.size() && format[i] >= u'0' && format[i] <= u'9') {
        // Throws when another digit follows a value that already has nine digits. This happens
        // before the rest of the text is seen, so it also hits a text that would have turned out
        // to be custom.
        if (value >= 100'000'000) throw FormatException(kBadSpecifier);
        value = value * 10 + (format[i] - u'0');
        ++i;
    }
    // Something other than digits follows the letter, as in "F2x", so the whole text is a custom
    // pattern.
    if (i != format.size()) return 0;
    if (i > 1) {
        if (value > kMaxPrecision) throw FormatException(kBadSpecifier);
        precision = static_cast<int>(value);
    }
    return c;
}

// Writes the exponent letter, a sign and at least minDigits digits: 5 with three digits and a
// positive sign gives "E+005". A negative value gets its sign whatever positiveSign says.
void AppendExponent(std::u16string& out, const Culture& culture, int value, char16_t expChar,
                    int minDigits, bool positiveSign) {
    out += expChar;
    if (value < 0) {
        out += culture.NegativeSign();
        value = -value;
    } else if (positiveSign) {
        out += culture.PositiveSign();
    }
    const std::string digits = std::to_string(value);
    for (int k = static_cast<int>(digits.size()); k < minDigits; ++k) out += u'0';
    for (char ch : digits) out += static_cast<char16_t>(ch);
}

// Integer and fraction digits with an optional grouping of the integer part.
void AppendFixed(std::u16string& out, const Number& n, int decimals, const Culture& culture,
                 bool grouped) {
    // The caller must have rounded n to these decimals already; digits beyond them are left out
    // without rounding.
    const std::string& d = n.digits;
    std::size_t idx = 0;
    int digPos = n.scale;
    // Supplies zeros once the digits run out, which restores trimmed ones: "12" with scale 4 is
    // written as 1200.
    auto next = [&]() -> char16_t {
        return idx < d.size() ? static_cast<char16_t>(d[idx++]) : u'0';
    };
    if (digPos > 0) {
        std::u16string integer;
        for (int k = 0; k < digPos; ++k) integer += next();
        const std::vector<int>& sizes = culture.NumberGroupSizes();
        if (grouped && !sizes.empty() && sizes[0] > 0) {
            // Separator positions counted from the right, the last group size repeating
            // (a trailing 0 stops the grouping).
            std::vector<std::size_t> cuts;
            std::size_t total = 0;
            // For 1234567 a single size of 3 gives cuts at 3 and 6, so "1,234,567" with a comma;
            // sizes 3 and 2 give cuts at 3 and 5, so "12,34,567".
            for (std::size_t g = 0;; ++g) {
                const int size = sizes[std::min(g, sizes.size() - 1)];
                if (size <= 0) break;
                total += static_cast<std::size_t>(size);
                // Stopping at equality keeps a separator from appearing before the first digit.
                if (total >= integer.size()) break;
                cuts.push_back(total);
            }
            const std::u16string& sep = culture.NumberGroupSeparator();
            std::u16string grouped_;
            for (std::size_t k = 0; k < integer.size(); ++k) {
                // Counts the digits still to be written, including this one, to match cuts
                // measured from the right.
                const std::size_t fromRight = integer.size() - k;
                if (k > 0 && std::find(cuts.begin(), cuts.end(), fromRight) != cuts.end())
                    grouped_ += sep;
                grouped_ += integer[k];
            }
            out += grouped_;
        } else {
            out += integer;
        }
    } else {
        out += u'0';
    }
    if (decimals > 0) {
        out += culture.NumberDecimalSeparator();
        // A negative scale means zeros between the point and the first digit, and they use up
        // decimals: 0.05 with two decimals writes one zero, then the 5.
        if (digPos < 0) {
            const int zeros = std::min(-digPos, decimals);
            out.append(static_cast<std::size_t>(zeros), u'0');
            decimals -= zeros;
        }
        while (decimals-- > 0) out += next();
    }
}

void AppendGeneral(std::u16string& out, const Number& n, int maxDigits, const Culture& culture,
                   char16_t expChar) {
    int digPos = n.scale;
    bool scientific = false;
    if (digPos > maxDigits || digPos < -3) {
        // In exponent form one digit goes before the point; the true magnitude moves to the
        // exponent, taken from n.scale below.
        digPos = 1;
        scientific = true;
    }
    const std::string& d = n.digits;
    std::size_t idx = 0;
    if (digPos > 0) {
        do {
            out += idx < d.size() ? static_cast<char16_t>(d[idx++]) : u'0';
        } while (--digPos > 0);
    } else {
        out += u'0';
    }
    // The point is written only if something follows it, so whole numbers end without one.
    if (idx < d.size() || digPos < 0) {
        out += culture.NumberDecimalSeparator();
        while (digPos < 0) {
            out += u'0';
            ++digPos;
        }
        while (idx < d.size()) out += static_cast<char16_t>(d[idx++]);
    }
    if (scientific) AppendExponent(out, culture, n.scale - 1, expChar, 2, true);
}

// Writes one digit, then exactly precision decimals padded with zeros, then an exponent of at
// least three digits. 1234.5 rounded to "123" with scale 4 gives "1.23E+003".
void AppendScientific(std::u16string& out, const Number& n, int precision, const Culture& culture,
                      char16_t expChar) {
    const std::string& d = n.digits;
    std::size_t idx = 0;
    out += idx < d.size() ? static_cast<char16_t>(d[idx++]) : u'0';
    if (precision > 0) {
        out += culture.NumberDecimalSeparator();
        for (int k = 0; k < precision; ++k)
            out += idx < d.size() ? static_cast<char16_t>(d[idx++]) : u'0';
    }
    // Zero has scale 0, which would give an exponent of -1, so it is set to 0 directly.
    AppendExponent(out, culture, d.empty() ? 0 : n.scale - 1, expChar, 3, true);
}

// The standard formats shared by integers and floating values (all but D, X, B and R).
std::u16string StandardNumber(Number n, char16_t fmt, int precision, const Culture& culture,
                              Rounding mode, int generalDigits) {
    // n is a private copy, since the cases below round and rescale it. The sign is read after
    // rounding, because rounding an integer to zero clears it.
    std::u16string out;
    switch (fmt) {
        case u'C':
        case u'c': {
            if (precision < 0) precision = culture.CurrencyDecimalDigits();
            // scale + precision is the number of digits to keep, integer and decimal places
            // together: 1234.567 with two decimals keeps six, which gives 1234.57.
            RoundNumber(n, n.scale + precision, mode);
            std::u16string body = culture.CurrencyPrefix();
            AppendFixed(body, n, precision, culture, true);
            body += culture.CurrencySuffix();
            if (!n.negative) return body;
            // The invariant culture writes negative amounts in parentheses.
            if (culture.IsInvariant()) return u"(" + body + u")";
            return culture.NegativeSign() + body;
        }
        case u'F':
        case u'f':
        case u'N':
        case u'n': {
            if (precision < 0) precision = culture.NumberDecimalDigits();
            RoundNumber(n, n.scale + precision, mode);
            if (n.negative) out += culture.NegativeSign();
            AppendFixed(out, n, precision, culture, fmt == u'N' || fmt == u'n');
            return out;
        }
        case u'E':
        case u'e': {
            if (precision < 0) precision = 6;
            // One more digit than the precision, for the digit before the point.
            RoundNumber(n, precision + 1, mode);
            if (n.negative) out += culture.NegativeSign();
            AppendScientific(out, n, precision, culture, fmt);
            return out;
        }
        case u'G':
        case u'g': {
            // The limit that AppendGeneral compares with the scale. An integer 12345 with "G2" is
            // cut to "12" and its scale 5 exceeds 2, so it shows as "1.2E+04".
            int maxDigits = precision;
            if (precision < 1) {
                // Default precision: the digits as they are (shortest round trip for floating
                // values).
                maxDigits = std::max(static_cast<int>(n.digits.size()), generalDigits);
            } else {
                RoundNumber(n, precision, mode);
            }
            if (n.negative) out += culture.NegativeSign();
            AppendGeneral(out, n, maxDigits, culture, fmt == u'G' ? u'E' : u'e');
            return out;
        }
        case u'P':
        case u'p': {
            if (precision < 0) precision = culture.PercentDecimalDigits();
            // Multiplies by 100 by moving the point, with no arithmetic on the digits. Zero is
            // left out because its scale must stay 0.
            if (!n.digits.empty()) n.scale += 2;
            RoundNumber(n, n.scale + precision, mode);
            if (n.negative) out += culture.NegativeSign();
            out += culture.PercentPrefix();
            AppendFixed(out, n, precision, culture, true);
            out += culture.PercentSuffix();
            return out;
        }
        default:
            throw FormatException(kBadSpecifier);
    }
}

// Index of the start of section k (0, 1 or 2) of a custom format, or 0 when it is missing or
// empty.
std::size_t FindSection(std::u16string_view format, int section) {
    // Scans for the separator that opens the wanted section. In "0.0;(0.0);zero" section 1 starts
    // at 4 and section 2 at 10. A result of 0 sends the caller to the first section.
    if (section == 0) return 0;
    std::size_t src = 0;
    while (src < format.size()) {
        const char16_t ch = format[src++];
        switch (ch) {
            case u'\'':
            case u'"':
                // A semicolon inside quotes is literal and separates nothing; an unclosed quote
                // runs to the end of the format.
                while (src < format.size() && format[src++] != ch) {
                }
                break;
            case u'\\':
                if (src < format.size()) ++src;
                break;
            case u';':
                if (--section != 0) break;
                // A separator followed at once by another, or by the end of the text, marks an
                // empty section.
                if (src < format.size() && format[src] != u';') return src;
                return 0;
            default:
                break;
        }
    }
    return 0;
}

// Works in two passes over one section of the pattern. The first counts placeholders and finds the
// point, scaling and grouping, so that n can be rounded; the second writes literals and digits. n
// is changed on the way.
std::u16string CustomNumber(Number& n, std::u16string_view format, const Culture& culture) {
    // Zero takes the third section, a negative value the second and the rest the first, before any
    // rounding.
    std::size_t section = FindSection(format, n.digits.empty() ? 2 : n.negative ? 1 : 0);
    // Positions are counted in digit placeholders from the left. "#,##0.00" ends the scan with
    // digitCount 6, decimalPos 4, firstDigit 3 (placeholders before the first '0') and lastDigit 6
    // (placeholders up to the last '0').
    int digitCount, decimalPos, firstDigit, lastDigit, thousandPos, thousandCount, scaleAdjust;
    bool scientific, thousandSeps;
    const std::size_t len = format.size();
    // Runs a second time only if rounding gives zero and another section applies. The digits are
    // then empty, so that pass ends the loop.
    while (true) {
        digitCount = 0;
        decimalPos = -1;
        firstDigit = 0x7FFFFFFF;
        lastDigit = 0;
        scientific = false;
        thousandPos = -1;
        thousandCount = 0;
        thousandSeps = false;
        scaleAdjust = 0;
        std::size_t src = section;
        char16_t ch;
        while (src < len && (ch = format[src++]) != u';') {
            switch (ch) {
                case u'#':
                    ++digitCount;
                    break;
                case u'0':
                    if (firstDigit == 0x7FFFFFFF) firstDigit = digitCount;
                    ++digitCount;
                    lastDigit = digitCount;
                    break;
                case u'.':
                    if (decimalPos < 0) decimalPos = digitCount;
                    break;
                case u',':
                    // Commas count only after a placeholder and before the point. Adjacent ones
                    // add up in thousandCount; a comma at a new position shows that the earlier
                    // one was for grouping.
                    if (digitCount > 0 && decimalPos < 0) {
                        if (thousandPos >= 0) {
                            if (thousandPos == digitCount) {
                                ++thousandCount;
                                break;
                            }
                            thousandSeps = true;
                        }
                        thousandPos = digitCount;
                        thousandCount = 1;
                    }
                    break;
                case u'%':
                    scaleAdjust += 2;
                    break;
                case u'\u2030':
                    scaleAdjust += 3;
                    break;
                case u'\'':
                case u'"':
                    while (src < len && format[src++] != ch) {
                    }
                    break;
                case u'\\':
                    if (src < len) ++src;
                    break;
                case u'E':
                case u'e':
                    // An exponent needs a '0' after the letter, with or without a sign between;
                    // otherwise the letter is literal. Its zeros are skipped here so that they are
                    // not counted as digit placeholders.
                    if ((src < len && format[src] == u'0') ||
                        (src + 1 < len && (format[src] == u'+' || format[src] == u'-') &&
                         format[src + 1] == u'0')) {
                        while (++src < len && format[src] == u'0') {
                        }
                        scientific = true;
                    }
                    break;
                default:
                    break;
            }
        }
        if (decimalPos < 0) decimalPos = digitCount;
        if (thousandPos >= 0) {
            // "#,##0," uses both meanings: the first comma groups and the last, next to the end of
            // the integer part, divides. 1234567 becomes 1235 and is written as "1,235" with a
            // comma separator.
            if (thousandPos == decimalPos) {
                scaleAdjust -= thousandCount * 3;  // trailing commas divide by 1000 each
            } else {
                thousandSeps = true;
            }
        }
        if (!n.digits.empty()) {
            n.scale += scaleAdjust;
            // In exponent form each placeholder takes one significant digit. Otherwise the integer
            // digits and the decimal placeholders are kept: 12.345 with "0.00" keeps 2 + 2 digits
            // and becomes 12.35.
            const int pos = scientific ? digitCount : n.scale + digitCount - decimalPos;
            RoundNumber(n, pos, Rounding::HalfUp);
            if (n.digits.empty()) {
                // Rounded to zero: the zero section, if any, takes over.
                const std::size_t zeroSection = FindSection(format, 2);
                // Without a third section this is 0, so a value from the negative section moves to
                // the first. The comparison prevents an endless repeat.
                if (zeroSection != section) {
                    section = zeroSection;
                    continue;
                }
            }
        } else {
            if (!n.floating) n.negative = false;
            n.scale = 0;
        }
        break;
    }

    // From here positions are relative to the point: the units digit is 1, the first decimal 0,
    // the second -1. For "#,##0.00" firstDigit becomes 1 and lastDigit -2.
    firstDigit = firstDigit < decimalPos ? decimalPos - firstDigit : 0;
    lastDigit = lastDigit > decimalPos ? decimalPos - lastDigit : 0;
    int digPos, adjust;
    if (scientific) {
        digPos = decimalPos;
        adjust = 0;
    } else {
        // digPos is the position of the next digit to write. adjust is positive when the value has
        // more integer digits than placeholders (1234 with "0" gives 3) and negative when it has
        // fewer (7 with "000" gives -2).
        digPos = std::max(n.scale, decimalPos);
        adjust = n.scale - decimalPos;
    }

    // Positions (digits left of the point) after which a group separator goes.
    std::vector<int> separators;
    const std::u16string& groupSeparator = culture.NumberGroupSeparator();
    if (thousandSeps && !groupSeparator.empty()) {
        const std::vector<int>& sizes = culture.NumberGroupSizes();
        std::size_t index = 0;
        int total = sizes.empty() ? 0 : sizes[0];
        int size = total;
        // Leaves out placeholders that the value does not reach; zeros forced by a '0' are counted
        // again through firstDigit in the next line.
        const int totalDigits = digPos + (adjust < 0 ? adjust : 0);
        const int numDigits = std::max(firstDigit, totalDigits);
        // Records group ends from the right, the last size repeating; a size of 0 stops the
        // grouping.
        while (numDigits > total && size != 0) {
            separators.push_back(total);
            if (index + 1 < sizes.size()) size = sizes[++index];
            total += size;
        }
    }
    // The list grows from right to left but is used from left to right, so reading starts at its
    // end.
    int separatorIndex = static_cast<int>(separators.size()) - 1;

    std::u16string out;
    // The second section must write its own sign: "0;(0)" shows -5 as "(5)".
    if (n.negative && section == 0) out += culture.NegativeSign();

    const std::string& d = n.digits;
    std::size_t cur = 0;
    bool decimalWritten = false;
    // Must run after a digit is written and before digPos is lowered, because it tests the
    // position of that digit.
    auto groupAfter = [&] {
        if (thousandSeps && digPos > 1 && separatorIndex >= 0 &&
            digPos == separators[static_cast<std::size_t>(separatorIndex)] + 1) {
            out += groupSeparator;
            --separatorIndex;
        }
    };
    std::size_t src = section;
    char16_t ch;
    while (src < len && (ch = format[src++]) != u';') {
        // 1234 with "0-0" writes 12 here, then 3, the dash and 4, so "123-4". A point triggers
        // this too, so ".00" still shows the integer part of 12.5.
        if (adjust > 0 && (ch == u'#' || ch == u'0' || ch == u'.')) {
            // Integer digits beyond the placeholders all go before the first one.
            while (adjust > 0) {
                out += cur < d.size() ? static_cast<char16_t>(d[cur++]) : u'0';
                groupAfter();
                --digPos;
                --adjust;
            }
        }
        switch (ch) {
            case u'#':
            case u'0': {
                char16_t digit;
                // The value has no digit this far left. A zero is written from the first '0'
                // onward and nothing for an earlier '#'. This also yields the zeros after the
                // point in 0.05.
                if (adjust < 0) {
                    ++adjust;
                    digit = digPos <= firstDigit ? u'0' : 0;
                } else {
                    // When the digits run out, zeros go on up to the last '0' and later '#' marks
                    // stay empty: 2.5 with "0.0#" gives "2.5".
                    digit = cur < d.size()       ? static_cast<char16_t>(d[cur++])
                            : digPos > lastDigit ? u'0'
                                                 : 0;
                }
                if (digit != 0) {
                    out += digit;
                    groupAfter();
                }
                --digPos;
                break;
            }
            case u'.':
                if (digPos != 0 || decimalWritten) break;
                // The point needs a '0' after it or digits still to come, so 3 with "0.##" ends as
                // "3".
                if (lastDigit < 0 || (decimalPos < digitCount && cur < d.size())) {
                    out += culture.NumberDecimalSeparator();
                    decimalWritten = true;
                }
                break;
            case u'\u2030':
                out += culture.PerMilleSymbol();
                break;
            case u'%':
                out += culture.PercentSymbol();
                break;
            // Commas took effect in the first pass and are not written themselves.
            case u',':
                break;
            case u'\'':
            case u'"':
                while (src < len && format[src] != ch) out += format[src++];
                if (src < len) ++src;
                break;
            case u'\\':
                if (src < len) out += format[src++];
                break;
            case u'E':
            case u'e': {
                bool positiveSign = false;
                int minDigits = 0;
                if (scientific) {
                    if (src < len && format[src] == u'0') {
                        ++minDigits;
                    } else if (src + 1 < len && format[src] == u'+' && format[src + 1] == u'0') {
                        positiveSign = true;
                    } else if (src + 1 < len && format[src] == u'-' && format[src + 1] == u'0') {
                        // "E-0": a sign only for negative exponents.
                    } else {
                        out += ch;
                        break;
                    }
                    while (++src < len && format[src] == u'0') ++minDigits;
                    if (minDigits > 10) minDigits = 10;
                    // decimalPos digits stand before the point, so the exponent is what remains of
                    // the scale: 12345 with "0.00E+0" has scale 5 and decimalPos 1, which gives
                    // "1.23E+4".
                    const int exponent = d.empty() ? 0 : n.scale - decimalPos;
                    AppendExponent(out, culture, exponent, ch, minDigits, positiveSign);
                    // Only the first exponent is filled in; later ones are copied as literal text.
                    scientific = false;
                } else {
                    out += ch;
                    // The sign and zeros are copied here because the main loop would take the
                    // zeros for digit placeholders.
                    if (src < len) {
                        if (format[src] == u'+' || format[src] == u'-') out += format[src++];
                        while (src < len && format[src] == u'0') out += format[src++];
                    }
                }
                break;
            }
            default:
                out += ch;
                break;
        }
    }
    return out;
}

// Takes bits from the low end, one for binary or four for hexadecimal, pads with zeros and then
// reverses. The loop runs at least once, so zero gives "0"; a minDigits of -1 adds no padding.
std::u16string DigitsInRadix(std::uint64_t value, int bits, const char* alphabet, int minDigits) {
    std::u16string out;
    const std::uint64_t mask = (1u << bits) - 1;
    do {
        out += static_cast<char16_t>(alphabet[value & mask]);
        value >>= bits;
    } while (value != 0);
    while (static_cast<int>(out.size()) < minDigits) out += u'0';
    std::reverse(out.begin(), out.end());
    return out;
}

// Picks the digit source by format, then leaves the layout to CustomNumber or StandardNumber.
template <class T>
std::u16string FormatFloating(T value, std::u16string_view format, const Culture& culture,
                              int customDigits, int generalDigits) {
    // NaN and the infinities return before the format is parsed, so even an invalid format raises
    // no error for them.
    if (std::isnan(value)) return culture.NaNSymbol();
    if (std::isinf(value)) {
        return value < 0 ? culture.NegativeInfinitySymbol() : culture.PositiveInfinitySymbol();
    }
    int precision = -1;
    const char16_t fmt = ParseStandard(format, precision);
    if (fmt == 0) {
        // Limiting the digits first hides binary noise: 0.1 + 0.2 is cut to 15 digits and so
        // becomes 0.3 before the pattern rounds it.
        Number n = SignificantDigits(static_cast<double>(value), customDigits);
        return CustomNumber(n, format, culture);
    }
    switch (fmt) {
        case u'R':
        case u'r':
            // Maps 'R' to 'G' and 'r' to 'g', keeping the case of the exponent letter. A precision
            // after the letter is ignored.
            return StandardNumber(ShortestDigits(value), static_cast<char16_t>(u'G' + (fmt - u'R')),
                                  -1, culture, Rounding::TiesToEven, generalDigits);
        case u'G':
        case u'g':
            // "G0" is treated like "G". The value keeps its own type here, so a float shows the
            // shortest digits of a float.
            if (precision < 1) {
                return StandardNumber(ShortestDigits(value), fmt, -1, culture, Rounding::TiesToEven,
                                      generalDigits);
            }
            break;
        case u'D':
        case u'd':
        case u'X':
        case u'x':
        case u'B':
        case u'b':
            throw FormatException(kBadSpecifier);
        default:
            break;
    }
    // Digits correctly rounded where the format cuts them.
    const double v = static_cast<double>(value);
    // Each case asks for exactly the digits that StandardNumber will keep, so its rounding has
    // nothing left to do. The default precisions must therefore agree in both functions.
    Number n;
    switch (fmt) {
        case u'F':
        case u'f':
        case u'N':
        case u'n':
            n = FixedDigits(v, precision < 0 ? culture.NumberDecimalDigits() : precision);
            break;
        case u'C':
        case u'c':
            n = FixedDigits(v, precision < 0 ? culture.CurrencyDecimalDigits() : precision);
            break;
        case u'P':
        case u'p':
            // Percentages show the value times 100: two decimals more of the value itself.
            n = FixedDigits(v, (precision < 0 ? culture.PercentDecimalDigits() : precision) + 2);
            break;
        case u'E':
        case u'e':
            n = SignificantDigits(v, (precision < 0 ? 6 : precision) + 1);
            break;
        case u'G':
        case u'g':
            // The precision is at least 1 here, since smaller ones have already returned.
            n = SignificantDigits(v, precision);
            break;
        default:
            throw FormatException(kBadSpecifier);
    }
    return StandardNumber(n, fmt, precision, culture, Rounding::TiesToEven, generalDigits);
}

}  // namespace

// byteWidth is the size of the original integer type and matters only for the hexadecimal and
// binary forms. The value arrives as a magnitude and a sign, so the full range of both signed and
// unsigned types fits.
std::u16string FormatInteger(std::uint64_t magnitude, bool negative, int byteWidth,
                             std::u16string_view format, const Culture& culture) {
    int precision = -1;
    const char16_t fmt = ParseStandard(format, precision);
    if (fmt == 0) {
        Number n = FromInteger(magnitude, negative);
        return CustomNumber(n, format, culture);
    }
    switch (fmt) {
        case u'G':
        case u'g':
            // With a precision, "G" may need rounding and an exponent and goes on to
            // StandardNumber; without one it is written like "D".
            if (precision >= 1) break;
            [[fallthrough]];
        case u'D':
        case u'd': {
            std::u16string out;
            if (negative && magnitude != 0) out += culture.NegativeSign();
            const std::string digits = std::to_string(magnitude);
            // The precision counts digits and not the sign: -42 with "D5" gives a minus sign and
            // "00042".
            for (int k = static_cast<int>(digits.size()); k < precision; ++k) out += u'0';
            for (char c : digits) out += static_cast<char16_t>(c);
            return out;
        }
        case u'X':
        case u'x':
        case u'B':
        case u'b': {
            // Negative values show their two's complement in the width of their type.
            std::uint64_t bits = negative ? 0 - magnitude : magnitude;
            // Cuts the value to the type's width, so -1 in one byte shows as "FF". Eight bytes
            // need no mask, and a shift by 64 bits would be undefined.
            if (byteWidth < 8) bits &= (std::uint64_t{1} << (byteWidth * 8)) - 1;
            if (fmt == u'B' || fmt == u'b') return DigitsInRadix(bits, 1, "01", precision);
            return DigitsInRadix(bits, 4, fmt == u'X' ? "0123456789ABCDEF" : "0123456789abcdef",
                                 precision);
        }
        case u'R':
        case u'r':
            throw FormatException(kBadSpecifier);
        default:
            break;
    }
    // The 0 for generalDigits has no effect, because "G" without a precision has already returned
    // above.
    return StandardNumber(FromInteger(magnitude, negative), fmt, precision, culture,
                          Rounding::HalfUp, 0);
}

std::u16string FormatDouble(double value, std::u16string_view format, const Culture& culture) {
    return FormatFloating(value, format, culture, kDoubleCustomDigits, kDoubleGeneralDigits);
}

// Passes the float on without widening it, so that ShortestDigits works on the float itself.
std::u16string FormatSingle(float value, std::u16string_view format, const Culture& culture) {
    return FormatFloating(value, format, culture, kSingleCustomDigits, kSingleGeneralDigits);
}

}  // namespace engine::detail
