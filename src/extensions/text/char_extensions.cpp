/*
 * Classifies, converts and repeats single UTF-16 units. Case changes and character classes are
 * handed to TextDetail, the culture forms adding the culture's ICU locale; the vowel and consonant
 * tests and the repetition are worked out here.
 */
#include "extensions/text/char_extensions.h"

#include "engine/errors.h"
#include "extensions/text/unicode_text.h"

namespace Extensions::CharExtensions {

char16_t ToLower(char16_t c) {
    return TextDetail::LowerChar(c);
}
char16_t ToUpper(char16_t c) {
    return TextDetail::UpperChar(c);
}
char16_t ToLower(char16_t c, const engine::Culture& culture) {
    return TextDetail::LowerChar(c, culture.IcuLocale().c_str());
}
char16_t ToUpper(char16_t c, const engine::Culture& culture) {
    return TextDetail::UpperChar(c, culture.IcuLocale().c_str());
}

bool IsVowel(char16_t c) {
    return kVowels.find(c) != std::u16string_view::npos;
}
bool IsConsonant(char16_t c) {
    // A digit such as "7" is no vowel either, so the letter test is what keeps it out.
    return IsLetter(c) && !IsVowel(c);
}

bool IsDigit(char16_t c) {
    return TextDetail::IsDigit(c);
}
bool IsLetter(char16_t c) {
    return TextDetail::IsLetter(c);
}
bool IsLetterOrDigit(char16_t c) {
    return TextDetail::IsLetterOrDigit(c);
}
bool IsLower(char16_t c) {
    return TextDetail::IsLower(c);
}
bool IsUpper(char16_t c) {
    return TextDetail::IsUpper(c);
}
bool IsWhitespace(char16_t c) {
    return TextDetail::IsWhiteSpace(c);
}

std::u16string Repeat(char16_t c, int count) {
    // This must precede the cast to size_t, which would turn -1 into the largest size. A count of
    // 0 gives the empty text.
    if (count < 0) {
        throw engine::ArgumentOutOfRangeException("Count cannot be less than zero.", "count");
    }
    return std::u16string(static_cast<std::size_t>(count), c);
}

}  // namespace Extensions::CharExtensions
