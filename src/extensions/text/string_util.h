#pragma once
// Text helpers that extend no particular text: anagrams, edit distance and placeholder text.
#include <string>
#include <string_view>

#include "engine/runtime/system_random.h"

namespace Extensions::StringUtil {

// The generator of Placeholder: the runtime's seeded generator, created on first use and seeded
// from the clock. Tests may reseed it by assigning a seeded generator.
engine::SystemRandom& r();

// Both texts, invariant upper-cased and with their characters sorted, are equal; every character
// counts, blanks too.
bool Anagram(std::u16string_view s1, std::u16string_view s2);

// The Levenshtein distance with unit costs for insertion, deletion and substitution; the length
// of the other text when one is empty.
int EditDistance(std::u16string_view s, std::u16string_view t);

// length characters drawn uniformly from the codes 48 ("0") to 124 ("|"), then wordCount - 1
// blanks put at uniform positions (positions may repeat, so fewer blanks may result; an empty text
// takes none). A negative length fails with an argument-out-of-range error for "length".
std::u16string Placeholder(int length, int wordCount);

}  // namespace Extensions::StringUtil
