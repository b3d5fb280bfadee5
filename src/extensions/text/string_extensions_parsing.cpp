// Parsing texts into numbers and arrays, and the numeric-text test.
#include <unicode/uregex.h>

#include <climits>
#include <memory>

#include "extensions/text/number_parsing.h"
#include "extensions/text/string_extensions.h"
#include "extensions/text/text_split.h"
#include "extensions/text/unicode_text.h"

namespace Extensions::StringExtensions {
namespace {

// The float and double parsers in the shape TryParseDec calls.
bool ParseSingle(std::u16string_view s, NumberStyles styles, const engine::Culture& culture,
                 float& result) {
    return TextDetail::TryParseSingle(s, styles, culture, result);
}
bool ParseDouble(std::u16string_view s, NumberStyles styles, const engine::Culture& culture,
                 double& result) {
    return TextDetail::TryParseDouble(s, styles, culture, result);
}

// Splits s, trims each piece and hands it to parse together with fallbackValue. Each piece adds
// exactly one value, so the values stay in step with the pieces even where one cannot be parsed.
template <typename T>
std::vector<T> ParseArray(std::u16string_view s, std::u16string_view separator, T fallbackValue,
                          T (*parse)(std::u16string_view, T)) {
    // The Split overload for texts takes a span over owned strings, so the separator is copied
    // into an array that outlives the call.
    const std::u16string separators[] = {std::u16string(separator)};
    std::vector<std::u16string> pieces =
        separator.empty() ? TextDetail::Split(s, std::span<const char16_t>())
                          : TextDetail::Split(s, std::span<const std::u16string>(separators));
    std::vector<T> values;
    values.reserve(pieces.size());
    for (const std::u16string& piece : pieces) {
        values.push_back(parse(TextDetail::Trim(piece), fallbackValue));
    }
    return values;
}

// Lets unique_ptr close the pattern when its thread ends.
struct RegexCloser {
    void operator()(URegularExpression* regex) const { uregex_close(regex); }
};

// The language of "^-?[0-9]*\.?[0-9]+$", written so that it cannot backtrack: the literal form
// takes time quadratic in the length of a long run of digits that fails to match. Unix lines make
// "$" match at the end or before a final line feed, as the platform's regular expressions do.
URegularExpression* NumericPattern() {
    // One pattern per thread, compiled on first use: the object also holds the text and the match
    // state, so threads must not share it. If the initializer throws, the variable stays
    // uninitialized and the next call tries again.
    thread_local std::unique_ptr<URegularExpression, RegexCloser> pattern = [] {
        UErrorCode status = U_ZERO_ERROR;
        UParseError parseError{};
        // The -1 tells ICU that the pattern ends at its null terminator. Accepted are "7", "-1.5"
        // and ".5"; not accepted are "", "5.", "+5" and digits other than 0 to 9.
        URegularExpression* regex = uregex_open(u"^-?(?:[0-9]+(?:\\.[0-9]+)?|\\.[0-9]+)$", -1,
                                                UREGEX_UNIX_LINES, &parseError, &status);
        if (U_FAILURE(status)) {
            throw engine::InvalidOperationException(
                std::string("The numeric pattern does not compile: ") + u_errorName(status));
        }
        return std::unique_ptr<URegularExpression, RegexCloser>(regex);
    }();
    return pattern.get();
}

}  // namespace

// ToByte and IsByte name the same parser, as do the pairs below. Change it in both, or the test
// and the conversion will disagree on what is valid.
std::uint8_t ToByte(std::u16string_view s, std::uint8_t fallbackValue) {
    return TryParse<std::uint8_t>(s, &TextDetail::TryParseByte, fallbackValue);
}
bool IsByte(std::u16string_view s) {
    return IsParseable<std::uint8_t>(s, &TextDetail::TryParseByte);
}

// The result alone does not show whether parsing failed, as the text may hold the fallback value
// itself; IsInt tells the two apart.
std::int32_t ToInt(std::u16string_view s, std::int32_t fallbackValue) {
    return TryParse<std::int32_t>(s, &TextDetail::TryParseInt32, fallbackValue);
}
bool IsInt(std::u16string_view s) {
    return IsParseable<std::int32_t>(s, &TextDetail::TryParseInt32);
}

std::int64_t ToLong(std::u16string_view s, std::int64_t fallbackValue) {
    return TryParse<std::int64_t>(s, &TextDetail::TryParseInt64, fallbackValue);
}
bool IsLong(std::u16string_view s) {
    return IsParseable<std::int64_t>(s, &TextDetail::TryParseInt64);
}

float ToFloat(std::u16string_view s, float fallbackValue) {
    return TryParseDec<float>(s, &ParseSingle, fallbackValue);
}
bool IsFloat(std::u16string_view s) {
    return IsParseableDec<float>(s, &ParseSingle);
}

double ToDouble(std::u16string_view s, double fallbackValue) {
    return TryParseDec<double>(s, &ParseDouble, fallbackValue);
}
bool IsDouble(std::u16string_view s) {
    return IsParseableDec<double>(s, &ParseDouble);
}

engine::TimeSpan ToTimeSpan(std::u16string_view s, engine::TimeSpan fallbackValue) {
    return engine::TimeSpan::TryParse(s).value_or(fallbackValue);
}
bool IsTimeSpan(std::u16string_view s) {
    return engine::TimeSpan::TryParse(s).has_value();
}

engine::DateTime ToDateTime(std::u16string_view s) {
    // This fallback is also a valid date, so a caller who needs to notice failure should use
    // IsDateTime or pass a fallback of its own.
    return ToDateTime(s, engine::DateTime(2000, 1, 1));
}
engine::DateTime ToDateTime(std::u16string_view s, engine::DateTime fallbackValue) {
    // The invariant culture keeps the result independent of the culture settings of the machine.
    return engine::DateTime::TryParse(s, engine::Culture::Invariant()).value_or(fallbackValue);
}
bool IsDateTime(std::u16string_view s) {
    return engine::DateTime::TryParse(s, engine::Culture::Invariant()).has_value();
}

std::vector<std::int32_t> ToIntArray(std::u16string_view s, std::u16string_view separator,
                                     std::int32_t fallbackValue) {
    // The type argument is spelled out because T cannot be deduced from a lambda; once T is known,
    // the captureless lambda converts to the function pointer.
    return ParseArray<std::int32_t>(
        s, separator, fallbackValue,
        [](std::u16string_view piece, std::int32_t fallback) { return ToInt(piece, fallback); });
}

std::vector<float> ToFloatArray(std::u16string_view s, std::u16string_view separator,
                                float fallbackValue) {
    return ParseArray<float>(
        s, separator, fallbackValue,
        [](std::u16string_view piece, float fallback) { return ToFloat(piece, fallback); });
}

bool IsNumeric(std::u16string_view input) {
    // ICU takes the length as a 32-bit signed number, so a longer text is reported as not numeric
    // rather than having its length cut by the cast.
    if (input.size() > static_cast<std::size_t>(INT32_MAX)) return false;
    URegularExpression* regex = NumericPattern();
    UErrorCode status = U_ZERO_ERROR;
    // ICU refers to the caller's characters without copying them. A failure stays in status, and
    // the find below then does nothing and returns false.
    uregex_setText(regex, input.data(), static_cast<int32_t>(input.size()), &status);
    const bool found = uregex_find(regex, 0, &status) != 0;
    // Release the text, which the caller owns.
    UErrorCode resetStatus = U_ZERO_ERROR;
    // A separate status is needed: ICU functions return at once when handed a failed one, so
    // reusing status would skip the release after an error. For the same reason the release comes
    // before the throw.
    uregex_setText(regex, u"", 0, &resetStatus);
    if (U_FAILURE(status)) {
        throw engine::InvalidOperationException(std::string("The numeric test failed: ") +
                                                u_errorName(status));
    }
    return found;
}

}  // namespace Extensions::StringExtensions
