#pragma once
// Operations on single 16-bit characters: case changes, the platform's Unicode character classes
// and vowels. A surrogate half belongs to no letter or digit class.
#include <string>
#include <string_view>

#include "engine/runtime/culture.h"

namespace Extensions::CharExtensions {

// The vowels: the five plain lower-case vowels, then with acute, grave, diaeresis and circumflex
// accents. Upper-case letters are not among them.
inline constexpr std::u16string_view kVowels = u"aeiouáéíóúàèìòùäëïöüâêîôû";

// Invariant case changes, one character for one: "ß" stays "ß".
char16_t ToLower(char16_t c);
char16_t ToUpper(char16_t c);
// The culture's case change when it gives one character (Turkish "i" upper-cases to "İ"), else
// the invariant one.
char16_t ToLower(char16_t c, const engine::Culture& culture);
char16_t ToUpper(char16_t c, const engine::Culture& culture);

// c is one of kVowels (so "E" is not).
bool IsVowel(char16_t c);
// c is a letter and no vowel (so "E" is).
bool IsConsonant(char16_t c);

bool IsDigit(char16_t c);          // general category Nd
bool IsLetter(char16_t c);         // Lu, Ll, Lt, Lm, Lo
bool IsLetterOrDigit(char16_t c);  // a letter or Nd
bool IsLower(char16_t c);          // Ll
bool IsUpper(char16_t c);          // Lu
bool IsWhitespace(char16_t c);     // the Unicode White_Space characters

// count copies of c; a negative count fails with an argument-out-of-range error for "count".
std::u16string Repeat(char16_t c, int count);

}  // namespace Extensions::CharExtensions
