#include "extensions/text/number_parsing.h"

#include <cmath>
#include <limits>
#include <string>

#include "compat/charconv.h"

namespace Extensions::TextDetail {
namespace {

bool IsWhite(char16_t c) {
    return c == 0x20 || (c >= 0x09 && c <= 0x0D);
}
bool IsAsciiDigit(char16_t c) {
    return c >= u'0' && c <= u'9';
}

// An empty symbol must not match, or the digit loop could accept an empty group separator without
// advancing and never end. at may equal the length, where substr gives an empty view; beyond it
// substr throws.
bool Matches(std::u16string_view s, std::size_t at, std::u16string_view symbol) {
    return !symbol.empty() && s.substr(at, symbol.size()) == symbol;
}

// The integer style; digits past the 64-bit magnitude mark an overflow instead of wrapping.
bool ParseInteger(std::u16string_view s, std::int64_t min, std::int64_t max, std::int64_t& result) {
    std::size_t i = 0;
    const std::size_t n = s.size();
    while (i < n && IsWhite(s[i])) ++i;
    bool negative = false;
    if (i < n && (s[i] == u'-' || s[i] == u'+')) {
        negative = s[i] == u'-';
        ++i;
    }
    const std::size_t firstDigit = i;
    constexpr std::uint64_t kMax = std::numeric_limits<std::uint64_t>::max();
    std::uint64_t magnitude = 0;
    bool overflow = false;
    while (i < n && IsAsciiDigit(s[i])) {
        const auto digit = static_cast<std::uint64_t>(s[i] - u'0');
        // Tests whether magnitude * 10 + digit fits before computing it. With magnitude
        // 1844674407370955161, a digit 5 just reaches the 64-bit maximum and is taken, while a 6
        // lowers the bound by one and sets overflow.
        if (overflow || magnitude > (kMax - digit) / 10) {
            overflow = true;
        } else {
            magnitude = magnitude * 10 + digit;
        }
        ++i;
    }
    // Empty text, white space alone and a bare sign end here.
    if (i == firstDigit) return false;
    while (i < n && IsWhite(s[i])) ++i;
    if (i != n || overflow) return false;
    // "-0" is zero even for unsigned types. The smallest value's magnitude exceeds the largest.
    const std::uint64_t limit = !negative  ? static_cast<std::uint64_t>(max)
                                : min >= 0 ? 0
                                           : static_cast<std::uint64_t>(-(min + 1)) + 1;
    // For int32 the limit is 2147483647, or 2147483648 after a minus. The latter is built from min
    // + 1 because negating the smallest 64-bit value itself would overflow. For a byte, "-5" meets
    // limit 0 and fails.
    if (magnitude > limit) return false;
    // Negation in unsigned arithmetic, which wraps to the smallest value without overflow.
    result =
        negative ? static_cast<std::int64_t>(0 - magnitude) : static_cast<std::int64_t>(magnitude);
    return true;
}

// A scanned decimal number: value = digits x 10^exponent, digits without leading zeros.
struct DecimalText {
    bool negative = false;
    // Empty after a successful scan means the value is zero.
    std::string digits;
    std::int64_t exponent = 0;
};

// Works from left to right through lead, digits, exponent and trailer, and succeeds only if the
// whole text is used up. out must arrive freshly constructed, since digits are appended and
// negative is only ever set, not cleared; after a failure its content is partial.
bool ScanDecimal(std::u16string_view s, NumberStyles styles, const NumberSymbols& sym,
                 DecimalText& out) {
    std::size_t i = 0;
    const std::size_t n = s.size();
    bool signSeen = false;
    bool parenthesis = false;

    if (HasStyle(styles, NumberStyles::AllowLeadingWhite)) {
        while (i < n && IsWhite(s[i])) ++i;
    }
    if (HasStyle(styles, NumberStyles::AllowLeadingSign)) {
        // The longer sign first, in case one sign begins the other.
        const bool negativeFirst = sym.negativeSign.size() >= sym.positiveSign.size();
        if (negativeFirst && Matches(s, i, sym.negativeSign)) {
            out.negative = signSeen = true;
            i += sym.negativeSign.size();
        } else if (Matches(s, i, sym.positiveSign)) {
            signSeen = true;
            i += sym.positiveSign.size();
        } else if (!negativeFirst && Matches(s, i, sym.negativeSign)) {
            out.negative = signSeen = true;
            i += sym.negativeSign.size();
        }
    }
    // A leading sign rules out parentheses, so "-(5)" fails.
    if (!signSeen && HasStyle(styles, NumberStyles::AllowParentheses) && i < n && s[i] == u'(') {
        parenthesis = true;
        out.negative = true;
        ++i;
    }

    bool anyDigit = false;
    bool pointSeen = false;
    std::int64_t fractionDigits = 0;
    while (i < n) {
        const char16_t c = s[i];
        if (IsAsciiDigit(c)) {
            anyDigit = true;
            if (pointSeen) ++fractionDigits;
            // Leading zeros are not stored but still count as fraction digits: "0.05" leaves
            // digits "5" and fractionDigits 2.
            if (c != u'0' || !out.digits.empty()) {
                out.digits.push_back(static_cast<char>(c));
            }
            ++i;
        } else if (!pointSeen && HasStyle(styles, NumberStyles::AllowDecimalPoint) &&
                   Matches(s, i, sym.decimalSeparator)) {
            pointSeen = true;
            i += sym.decimalSeparator.size();
        } else if (!pointSeen && anyDigit && HasStyle(styles, NumberStyles::AllowThousands) &&
                   Matches(s, i, sym.groupSeparator)) {
            // Group sizes are not checked, so "1,2,3" reads as 123. The decimal separator is
            // tested first and wins if both symbols are the same text.
            i += sym.groupSeparator.size();
        } else {
            break;
        }
    }
    // The flag is needed beside out.digits, which stays empty for "0" although that is a number.
    if (!anyDigit) return false;

    std::int64_t exponent = 0;
    if (HasStyle(styles, NumberStyles::AllowExponent) && i < n && (s[i] == u'e' || s[i] == u'E')) {
        // j looks ahead while i stays on the "e" until an exponent digit is found.
        std::size_t j = i + 1;
        bool negativeExponent = false;
        if (Matches(s, j, sym.positiveSign)) {
            j += sym.positiveSign.size();
        } else if (Matches(s, j, sym.negativeSign)) {
            negativeExponent = true;
            j += sym.negativeSign.size();
        }
        if (j < n && IsAsciiDigit(s[j])) {
            // Saturate far beyond any representable magnitude; the text length cannot undo it.
            constexpr std::int64_t kCap = 1'000'000'000'000;
            while (j < n && IsAsciiDigit(s[j])) {
                // exponent is below kCap before each step, so it stays under 10^13 and cannot
                // overflow. Further digits are consumed without being counted.
                if (exponent < kCap) exponent = exponent * 10 + (s[j] - u'0');
                ++j;
            }
            if (negativeExponent) exponent = -exponent;
            i = j;
        }
        // Otherwise the "e" is no exponent and stays as text, which then fails below.
    }

    // White space and a sign may come in either order here. signSeen carries over from the lead,
    // so "-5-" fails.
    while (i < n) {
        if (HasStyle(styles, NumberStyles::AllowTrailingWhite) && IsWhite(s[i])) {
            ++i;
        } else if (!signSeen && !parenthesis && HasStyle(styles, NumberStyles::AllowTrailingSign) &&
                   Matches(s, i, sym.negativeSign)) {
            out.negative = signSeen = true;
            i += sym.negativeSign.size();
        } else if (!signSeen && !parenthesis && HasStyle(styles, NumberStyles::AllowTrailingSign) &&
                   Matches(s, i, sym.positiveSign)) {
            signSeen = true;
            i += sym.positiveSign.size();
        } else if (parenthesis && s[i] == u')') {
            parenthesis = false;
            ++i;
        } else {
            break;
        }
    }
    if (i != n || parenthesis) return false;

    // Trailing zeros of the significant digits move into the exponent.
    std::size_t end = out.digits.size();
    while (end > 0 && out.digits[end - 1] == '0') --end;
    const auto trailingZeros = static_cast<std::int64_t>(out.digits.size() - end);
    out.digits.resize(end);
    // "12.50e3" arrives with digits "1250", two fraction digits and one trailing zero: "125" with
    // exponent 3 - 2 + 1 = 2, which is 12500.
    out.exponent = exponent - fractionDigits + trailingZeros;
    return true;
}

// Recognises the symbols for not-a-number and the infinities, compared exactly, case included.
// Surrounding white space is dropped whatever the styles say.
bool MatchesSpecial(std::u16string_view s, const NumberSymbols& sym, double& value) {
    std::size_t begin = 0;
    std::size_t end = s.size();
    while (begin < end && IsWhite(s[begin])) ++begin;
    while (end > begin && IsWhite(s[end - 1])) --end;
    std::u16string_view t = s.substr(begin, end - begin);
    auto is = [&](std::u16string_view text, std::u16string_view symbol) {
        return !symbol.empty() && text == symbol;
    };
    if (is(t, sym.positiveInfinitySymbol)) {
        value = std::numeric_limits<double>::infinity();
        return true;
    }
    if (is(t, sym.negativeInfinitySymbol)) {
        value = -std::numeric_limits<double>::infinity();
        return true;
    }
    if (is(t, sym.nanSymbol)) {
        value = std::numeric_limits<double>::quiet_NaN();
        return true;
    }
    // A sign may also stand before the not-a-number symbol, and the positive sign before positive
    // infinity: by default "-NaN" and "+Infinity" both parse.
    for (std::u16string_view sign : {sym.positiveSign, sym.negativeSign}) {
        if (sign.empty() || t.substr(0, sign.size()) != sign) continue;
        std::u16string_view rest = t.substr(sign.size());
        if (is(rest, sym.nanSymbol)) {
            value = std::numeric_limits<double>::quiet_NaN();
            return true;
        }
        if (sign == sym.positiveSign && is(rest, sym.positiveInfinitySymbol)) {
            value = std::numeric_limits<double>::infinity();
            return true;
        }
    }
    return false;
}

template <typename T>
bool ParseFloating(std::u16string_view s, NumberStyles styles, const NumberSymbols& sym,
                   T& result) {
    if (HasStyle(styles, NumberStyles::AllowHexSpecifier) ||
        HasStyle(styles, NumberStyles::AllowCurrencySymbol)) {
        return false;
    }
    DecimalText number;
    if (!ScanDecimal(s, styles, sym, number)) {
        double special = 0;
        if (!MatchesSpecial(s, sym, special)) return false;
        result = static_cast<T>(special);
        return true;
    }
    const T zero = number.negative ? -T(0) : T(0);
    if (number.digits.empty()) {
        result = zero;
        return true;
    }
    // Order of magnitude: the value lies in [10^(order-1), 10^order).
    const auto order = static_cast<std::int64_t>(number.digits.size()) + number.exponent;
    if (order > 400) return false;
    if (order < -400) {
        result = zero;
        return true;
    }
    std::string text = number.digits;
    text += 'e';
    text += std::to_string(number.exponent);
    T value{};
    const auto [ptr, ec] = compat::from_chars(text.data(), text.data() + text.size(), value);
    if (ec == std::errc::result_out_of_range) {
        if (order > 0) return false;
        result = zero;
        return true;
    }
    if (ec != std::errc() || ptr != text.data() + text.size()) return false;
    result = number.negative ? -value : value;
    return true;
}

}  // namespace

NumberSymbols NumberSymbols::Of(const engine::Culture& culture) {
    // The values are matched by position and share one type, so their order must follow the fields
    // of NumberSymbols; the compiler would not notice a swap.
    return NumberSymbols{culture.NumberDecimalSeparator(),
                         culture.NumberGroupSeparator(),
                         culture.NegativeSign(),
                         culture.PositiveSign(),
                         culture.NaNSymbol(),
                         culture.PositiveInfinitySymbol(),
                         culture.NegativeInfinitySymbol()};
}

bool TryParseByte(std::u16string_view s, std::uint8_t& result) {
    std::int64_t value = 0;
    if (!ParseInteger(s, 0, 255, value)) return false;
    // The range was checked in 64 bits, so the narrowing loses nothing.
    result = static_cast<std::uint8_t>(value);
    return true;
}

bool TryParseInt32(std::u16string_view s, std::int32_t& result) {
    std::int64_t value = 0;
    if (!ParseInteger(s, std::numeric_limits<std::int32_t>::min(),
                      std::numeric_limits<std::int32_t>::max(), value)) {
        return false;
    }
    result = static_cast<std::int32_t>(value);
    return true;
}

bool TryParseInt64(std::u16string_view s, std::int64_t& result) {
    // result can be passed straight through because ParseInteger writes it only on success.
    return ParseInteger(s, std::numeric_limits<std::int64_t>::min(),
                        std::numeric_limits<std::int64_t>::max(), result);
}

bool TryParseSingle(std::u16string_view s, NumberStyles styles, const NumberSymbols& symbols,
                    float& result) {
    // T is deduced as float, so the text is rounded once, directly to float; going through double
    // could round twice.
    return ParseFloating(s, styles, symbols, result);
}

bool TryParseDouble(std::u16string_view s, NumberStyles styles, const NumberSymbols& symbols,
                    double& result) {
    return ParseFloating(s, styles, symbols, result);
}

}  // namespace Extensions::TextDetail

namespace Extensions::TextDetail {

bool TryParseSingle(std::u16string_view s, NumberStyles styles, const engine::Culture& culture,
                    float& result) {
    // The temporary symbols last until the call returns, which is long enough because only a
    // number is kept.
    return ParseFloating(s, styles, NumberSymbols::Of(culture), result);
}

bool TryParseDouble(std::u16string_view s, NumberStyles styles, const engine::Culture& culture,
                    double& result) {
    return ParseFloating(s, styles, NumberSymbols::Of(culture), result);
}

}  // namespace Extensions::TextDetail
