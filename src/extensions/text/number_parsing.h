#pragma once
// The platform's number parsers, which never throw: each answers whether the whole text is a
// number of its type and writes the value only on success. Digits are ASCII 0-9; white space is
// U+0009..U+000D and the blank.
#include <cstdint>
#include <string_view>

#include "engine/runtime/culture.h"
#include "extensions/text/number_styles.h"

namespace Extensions::TextDetail {

// The culture-dependent texts a number may contain, as a culture gives them (Of); the culture
// holds the one copy of every symbol, the invariant culture's included.
struct NumberSymbols {
    std::u16string_view decimalSeparator;
    std::u16string_view groupSeparator;
    std::u16string_view negativeSign;
    std::u16string_view positiveSign;
    std::u16string_view nanSymbol;
    std::u16string_view positiveInfinitySymbol;
    std::u16string_view negativeInfinitySymbol;

    // The symbols of a culture, which must outlive them.
    static NumberSymbols Of(const engine::Culture& culture);
};

// The integer style: "[ws][+|-]digits[ws]"; a value outside the type's range fails.
bool TryParseByte(std::u16string_view s, std::uint8_t& result);
bool TryParseInt32(std::u16string_view s, std::int32_t& result);
bool TryParseInt64(std::u16string_view s, std::int64_t& result);

// Floating-point text in the given styles and symbols: white space, signs, parentheses, group
// separators, decimal separator and an exponent ("e" or "E", optional sign, digits) as the styles
// allow, or the symbols for not-a-number and the infinities. The value is rounded to nearest;
// a value too large for the type fails, one too small for it gives zero. The hexadecimal and
// currency styles are not supported for floating point and fail.
bool TryParseSingle(std::u16string_view s, NumberStyles styles, const NumberSymbols& symbols,
                    float& result);
bool TryParseDouble(std::u16string_view s, NumberStyles styles, const NumberSymbols& symbols,
                    double& result);
// The same in a culture's symbols.
bool TryParseSingle(std::u16string_view s, NumberStyles styles, const engine::Culture& culture,
                    float& result);
bool TryParseDouble(std::u16string_view s, NumberStyles styles, const engine::Culture& culture,
                    double& result);

}  // namespace Extensions::TextDetail
