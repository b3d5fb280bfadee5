#pragma once
// Case mapping and character classes of 16-bit text through ICU. A locale id of "" is ICU's root
// locale, the culture-independent (invariant) rules. Used by the text operations; not a public
// static class of the library.
#include <string>
#include <string_view>

namespace Extensions::TextDetail {

inline constexpr const char* kInvariantLocale = "";

// Full case mappings (a text may change length, "ß" upper-cases to "SS").
std::u16string UpperCase(std::u16string_view s, const char* localeId = kInvariantLocale);
std::u16string LowerCase(std::u16string_view s, const char* localeId = kInvariantLocale);
// Every word's first cased letter title-cased and the rest of the word lower-cased, at the
// locale's word boundaries.
std::u16string TitleCase(std::u16string_view s, const char* localeId = kInvariantLocale);

// One character's case change: the locale's mapping when it gives one character (Turkish "I" gives
// dotless "ı"), else the simple, culture-independent mapping (so "ß" stays "ß").
char16_t UpperChar(char16_t c, const char* localeId = kInvariantLocale);
char16_t LowerChar(char16_t c, const char* localeId = kInvariantLocale);

// The platform's Unicode general categories of one 16-bit character.
bool IsLetter(char16_t c);         // Lu, Ll, Lt, Lm, Lo
bool IsDigit(char16_t c);          // Nd
bool IsLetterOrDigit(char16_t c);  // L* or Nd
bool IsLower(char16_t c);          // Ll
bool IsUpper(char16_t c);          // Lu
bool IsWhiteSpace(char16_t c);     // the White_Space property: Zs, Zl, Zp, U+0009..U+000D, U+0085
bool IsPunctuation(char16_t c);    // Pc, Pd, Ps, Pe, Pi, Pf, Po

// s without the white space (IsWhiteSpace) at both ends.
std::u16string Trim(std::u16string_view s);

}  // namespace Extensions::TextDetail
