#pragma once
// Operations on texts of 16-bit characters: forgiving parsing with fallback values, encodings and
// digests, case changes and case styles, cutting, splitting, wrapping and comparisons. Positions
// and lengths count 16-bit characters. "Invariant" case changes use ICU's root rules; the forms
// taking a culture use the culture's.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/errors.h"
#include "engine/runtime/culture.h"
#include "engine/runtime/date_time.h"
#include "engine/runtime/enum_registry.h"
#include "engine/runtime/text_encoding.h"
#include "engine/runtime/time_span.h"
#include "extensions/text/number_styles.h"
#include "extensions/text/string_split_options.h"

namespace Extensions::StringExtensions {

// ---- Parsing ---------------------------------------------------------------------------------
// No operation of this family throws on bad text: the To forms give the fallback value (0 when
// none is given), the Is forms answer whether the To form would parse.

// A parser answering whether the text was parsed, writing the value only then.
template <typename T>
using ParsingFunc = std::function<bool(std::u16string_view, T&)>;

// parsingFunc's value on success, else defaultValue.
template <typename T>
T TryParse(std::u16string_view s, const std::type_identity_t<ParsingFunc<T>>& parsingFunc,
           T defaultValue) {
    T value = defaultValue;
    return parsingFunc(s, value) ? value : defaultValue;
}
template <typename T>
bool IsParseable(std::u16string_view s, const std::type_identity_t<ParsingFunc<T>>& parsingFunc) {
    T value{};
    return parsingFunc(s, value);
}

// A parser of numbers in a number style and a culture.
template <typename T>
using ParsingFuncDec =
    std::function<bool(std::u16string_view, NumberStyles, const engine::Culture&, T&)>;

// As TryParse and IsParseable, calling parsingFunc with the float style (NumberStyles::Float)
// and the invariant culture.
template <typename T>
T TryParseDec(std::u16string_view s, const std::type_identity_t<ParsingFuncDec<T>>& parsingFunc,
              T defaultValue) {
    T value = defaultValue;
    return parsingFunc(s, NumberStyles::Float, engine::Culture::Invariant(), value) ? value
                                                                                    : defaultValue;
}
template <typename T>
bool IsParseableDec(std::u16string_view s,
                    const std::type_identity_t<ParsingFuncDec<T>>& parsingFunc) {
    T value{};
    return parsingFunc(s, NumberStyles::Float, engine::Culture::Invariant(), value);
}

// The integer style: "[ws][+|-]digits[ws]" with ASCII digits, white space U+0009..U+000D and the
// blank; a value outside the type's range does not parse.
std::uint8_t ToByte(std::u16string_view s, std::uint8_t fallbackValue = 0);
bool IsByte(std::u16string_view s);
std::int32_t ToInt(std::u16string_view s, std::int32_t fallbackValue = 0);
bool IsInt(std::u16string_view s);
std::int64_t ToLong(std::u16string_view s, std::int64_t fallbackValue = 0);
bool IsLong(std::u16string_view s);

// The float style in the invariant culture: "[ws][+|-]digits[.digits][(e|E)[+|-]digits][ws]"
// (digits may be missing on one side of the point), or "NaN", "Infinity", "-Infinity". A comma
// is no decimal separator. Rounded to nearest; too large a value does not parse, too small a
// value gives 0.
float ToFloat(std::u16string_view s, float fallbackValue = 0.0f);
bool IsFloat(std::u16string_view s);
double ToDouble(std::u16string_view s, double fallbackValue = 0.0);
bool IsDouble(std::u16string_view s);

// The platform's time-span text "[ws][-]{ d | [d.]hh:mm[:ss[.fffffff]] }[ws]" (hours 0-23, minutes
// and seconds 0-59, a fraction of 1 to 7 digits) or a bare day count. Falls back to the zero span.
engine::TimeSpan ToTimeSpan(std::u16string_view s, engine::TimeSpan fallbackValue = {});
bool IsTimeSpan(std::u16string_view s);

// A date and time in the invariant culture ("MM/dd/yyyy[ H:mm[:ss[.fffffff]]][ AM|PM]", or ISO
// 8601 "yyyy-MM-dd[THH:mm[:ss]][Z|+hh:mm]"), with no style options. Falls back to 1 January 2000,
// 00:00:00.
engine::DateTime ToDateTime(std::u16string_view s);
engine::DateTime ToDateTime(std::u16string_view s, engine::DateTime fallbackValue);
bool IsDateTime(std::u16string_view s);

// s cut at every occurrence of separator (empty pieces kept), each piece trimmed of white space
// and parsed with ToInt or ToFloat and the fallback: "1, x,3" at "," gives 1, 0, 3. An empty
// separator separates at white space, as the platform's split does with no separator.
std::vector<std::int32_t> ToIntArray(std::u16string_view s, std::u16string_view separator,
                                     std::int32_t fallbackValue = 0);
std::vector<float> ToFloatArray(std::u16string_view s, std::u16string_view separator,
                                float fallbackValue = 0.0f);

// Whether input is an optional minus, digits, an optional point and at least one digit at the end
// (the regular expression "^-?[0-9]*\.?[0-9]+$"): 12, -0.5 and .5 are, 1. and 1e3 are not. As
// with the platform's regular expressions, "$" also matches before a final line feed.
bool IsNumeric(std::u16string_view input);

// The member of the registered enumeration T (engine::EnumRegistry) whose name is exactly s (case
// counts; no numbers, no white space). Unknown names fail with an argument error ("Requested
// value '...' was not found."); an unregistered T with an invalid-operation error.
template <typename T>
T ToEnum(std::u16string_view s) {
    static_assert(std::is_enum_v<T>, "ToEnum parses enumeration members");
    if (engine::EnumRegistry::Find<T>() == nullptr) {
        throw engine::InvalidOperationException(
            "The enumeration type has no registered members to parse.");
    }
    const std::string name = engine::ToUtf8(s);
    if (auto value = engine::EnumRegistry::Parse<T>(name)) return *value;
    throw engine::ArgumentException("Requested value '" + name + "' was not found.");
}
// The member named s, else fallbackValue (also for an unregistered T).
template <typename T>
T ToEnum(std::u16string_view s, T fallbackValue) {
    static_assert(std::is_enum_v<T>, "ToEnum parses enumeration members");
    return engine::EnumRegistry::Parse<T>(engine::ToUtf8(s)).value_or(fallbackValue);
}
template <typename T>
bool IsEnum(std::u16string_view s) {
    static_assert(std::is_enum_v<T>, "IsEnum parses enumeration members");
    return engine::EnumRegistry::Parse<T>(engine::ToUtf8(s)).has_value();
}

// ---- Encodings and digests -------------------------------------------------------------------

enum class EncodingTypes : int {
    ASCII = 0,  // characters above U+007F become "?"
    UTF8 = 1,   // lone surrogates become U+FFFD
    UTF16 = 2,  // little-endian, no byte-order mark; lone surrogates become U+FFFD
};

inline const bool kEncodingTypesRegistered = engine::EnumRegistry::Register<EncodingTypes>(
    "Extensions.StringExtensions.EncodingTypes",
    {{"ASCII", 0, "", {}}, {"UTF8", 1, "", {}}, {"UTF16", 2, "", {}}});

// The UTF-8 bytes of s.
std::vector<std::uint8_t> ToByteArray(std::u16string_view s);
// The bytes of s in encoding; another value fails with an invalid-operation error ("The encoding
// type is not valid.").
std::vector<std::uint8_t> ToByteArray(std::u16string_view s, EncodingTypes encoding);

// Digests of the encoded text (UTF-8 unless told), 16 and 32 bytes.
std::vector<std::uint8_t> MD5(std::u16string_view s);
std::vector<std::uint8_t> MD5(std::u16string_view s, EncodingTypes encodingType);
std::vector<std::uint8_t> SHA256(std::u16string_view s);
std::vector<std::uint8_t> SHA256(std::u16string_view s, EncodingTypes encodingType);
// The digests as text, two upper-case hexadecimal digits per byte in byte order.
std::u16string MD5AsString(std::u16string_view s);
std::u16string MD5AsString(std::u16string_view s, EncodingTypes encodingType);
std::u16string SHA256AsString(std::u16string_view s);
std::u16string SHA256AsString(std::u16string_view s, EncodingTypes encodingType);

// ---- Case -------------------------------------------------------------------------------------

// Empty s unchanged; else the first character upper-cased (invariant) and the rest unchanged.
std::u16string Capitalize(std::u16string_view s);
// With the culture's rules (Turkish upper-cases "i" to "İ").
std::u16string Capitalize(std::u16string_view s, const engine::Culture& cultureInfo);
// As Capitalize, and the rest lower-cased.
std::u16string CapitalizeStrict(std::u16string_view s);
std::u16string CapitalizeStrict(std::u16string_view s, const engine::Culture& cultureInfo);
// Every upper-case letter lower-cased and every lower-case letter upper-cased (invariant, one
// character for one); other characters stay.
std::u16string InvertCase(std::u16string_view s);
// s lower-cased, title-cased and cut into words (SplitWords); the first word lower-cased, every
// other word through CapitalizeStrict, joined: "hello big world" gives "helloBigWorld".
std::u16string ToCamelCase(std::u16string_view s);
// As ToCamelCase with every word through CapitalizeStrict: "HelloBigWorld".
std::u16string ToPascalCase(std::u16string_view s);
// Empty s unchanged; else the first character upper-cased, then each lower-case letter copied and
// any other character replaced by a blank and the character lower-cased: "helloWorld" gives
// "Hello world", "ABC" gives "A b c".
std::u16string ToRegularCase(std::u16string_view s);

// ---- Cutting ----------------------------------------------------------------------------------

// Empty s unchanged; else without its first or last character.
std::u16string DropFirst(std::u16string_view s);
std::u16string DropLast(std::u16string_view s);
// Empty s unchanged; the empty text when charCount >= length; else without charCount leading or
// trailing characters. A negative charCount fails with an argument-out-of-range error.
std::u16string DropFirst(std::u16string_view s, int charCount);
std::u16string DropLast(std::u16string_view s, int charCount);
// The text before the first occurrence of substring; empty when it does not occur.
std::u16string GetBefore(std::u16string_view s, std::u16string_view substring);
// The text after the last occurrence of substring; empty when it does not occur or ends s.
std::u16string GetAfter(std::u16string_view s, std::u16string_view substring);
// The text from the end of the first occurrence of first to the last occurrence of second; empty
// when either does not occur or nothing lies between them.
std::u16string GetBetween(std::u16string_view s, std::u16string_view first,
                          std::u16string_view second);
// s unchanged when shorter than charCount, else its first charCount characters. A negative
// charCount fails with an argument-out-of-range error.
std::u16string Truncate(std::u16string_view s, int charCount);
// s unchanged when shorter than charCount, else its first charCount - length(suffix) characters
// and suffix (so a text of exactly charCount characters is shortened too). A suffix longer than
// charCount on a text to shorten fails with an argument-out-of-range error for "length".
std::u16string Truncate(std::u16string_view s, int charCount, std::u16string_view suffix);
// s without any of the characters of charList.
std::u16string Remove(std::u16string_view s, const std::vector<char16_t>& charList);
// s with every occurrence of each text of stringList deleted, one text after the other in list
// order, scanning left to right without overlap. Empty texts delete nothing.
std::u16string Remove(std::u16string_view s, const std::vector<std::u16string>& stringList);
// The 16-bit characters in reverse order.
std::u16string Reverse(std::u16string_view s);
// The characters sorted by code.
std::u16string SortCharacters(std::u16string_view s);
// The characters sorted by comparer (negative, zero or positive as a is before, beside or after
// b); equal characters keep their order.
std::u16string SortCharacters(std::u16string_view s,
                              const std::function<int(char16_t, char16_t)>& comparer);
// Every backslash-n becomes a line feed, then every backslash-t a tab.
std::u16string UnescapeBasic(std::u16string_view s);
// The characters at even positions in order, then those at odd positions: "abcdefg" gives
// "acegbdf".
std::u16string Deinterleave(std::u16string_view s);
// Each character's code plus shift, brought back into range by 65535 (not 65536): above 65535
// minus 65535, below 0 plus 65535. So the character 65535 shifted by 1 is the character 1.
std::u16string Caesar(std::u16string_view source, std::int16_t shift);

// ---- Splitting --------------------------------------------------------------------------------
// The platform's split of s (at most count pieces, empty pieces kept or removed, white space as
// the separators when none are given), then white space trimmed from both ends of every piece.
// A negative count fails with an argument-out-of-range error for "count".

std::vector<std::u16string> SplitAndTrim(std::u16string_view s,
                                         const std::vector<char16_t>& separators);
std::vector<std::u16string> SplitAndTrim(std::u16string_view s,
                                         const std::vector<char16_t>& separators, int count);
std::vector<std::u16string> SplitAndTrim(std::u16string_view s,
                                         const std::vector<char16_t>& separators,
                                         StringSplitOptions options);
std::vector<std::u16string> SplitAndTrim(std::u16string_view s,
                                         const std::vector<char16_t>& separators, int count,
                                         StringSplitOptions options);
std::vector<std::u16string> SplitAndTrim(std::u16string_view s,
                                         const std::vector<std::u16string>& separators,
                                         StringSplitOptions options);
std::vector<std::u16string> SplitAndTrim(std::u16string_view s,
                                         const std::vector<std::u16string>& separators, int count,
                                         StringSplitOptions options);

// Every character for which predicate answers true ends the current piece and is dropped; the
// text after the last one is the last piece. Empty pieces are removed unless options keep them.
std::vector<std::u16string> SplitByPredicate(std::u16string_view s,
                                             const std::function<bool(char16_t)>& predicate,
                                             StringSplitOptions options);
std::vector<std::u16string> SplitByPredicate(std::u16string_view s,
                                             const std::function<bool(char16_t)>& predicate);
// Pieces between white-space and punctuation characters, empty ones removed.
std::vector<std::u16string> SplitWords(std::u16string_view s);
// Pieces between line feeds (the platform's line separator).
std::vector<std::u16string> SplitLines(std::u16string_view s,
                                       StringSplitOptions stringSplitOptions);
std::vector<std::u16string> SplitLines(std::u16string_view s);

// Lines of words: s is cut at every separator character (empty words kept); a word goes onto the
// current line unless line length + word length + 1 > maximumLength, which starts a new line
// first; each word keeps the separator that followed it. "aa bb cc" at 5 gives "aa ", "bb ",
// "cc"; a first word too long for an empty line gives an empty first line. With no separators,
// fixed chunks of maximumLength characters, length / maximumLength + 1 of them, the last holding
// the rest (empty when the length divides evenly); there, a maximumLength below 1 fails with an
// argument-out-of-range error for "maximumLength".
std::vector<std::u16string> Wrap(std::u16string_view s, int maximumLength,
                                 const std::vector<char16_t>& separators);
// Wrap with the blank as the only separator.
std::vector<std::u16string> Wrap(std::u16string_view s, int maximumLength);

// ---- Comparisons ------------------------------------------------------------------------------

// Equal after invariant upper-casing of both.
bool EqualsIgnoreCase(std::u16string_view s, std::u16string_view other);
// Contains after invariant upper-casing of both.
bool ContainsIgnoreCase(std::u16string_view s, std::u16string_view substring);
// s equals one of the texts exactly.
bool EqualsRange(std::u16string_view s, const std::vector<std::u16string>& stringList);
// True for texts shorter than 2; else whether the invariant upper-cased text reads the same from
// both ends, every character counted.
bool IsPalindrome(std::u16string_view s);
// lowerBound <= length <= upperBound.
bool IsLengthInRange(std::u16string_view s, int lowerBound, int upperBound);
// The Levenshtein distance (StringUtil::EditDistance).
int EditDistanceTo(std::u16string_view s, std::u16string_view t);

}  // namespace Extensions::StringExtensions
