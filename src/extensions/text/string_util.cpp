/*
 * Compares texts by their characters and generates filler text. The comparisons work on their
 * arguments alone, whereas Placeholder draws from the one generator that r() holds for the whole
 * program. Each draw advances that shared state, so the filler depends on earlier draws and on any
 * reseeding through r().
 */
#include "extensions/text/string_util.h"

#include <algorithm>
#include <numeric>
#include <vector>

#include "engine/errors.h"
#include "extensions/text/unicode_text.h"

namespace Extensions::StringUtil {

engine::SystemRandom& r() {
    static engine::SystemRandom generator;
    return generator;
}

bool Anagram(std::u16string_view s1, std::u16string_view s2) {
    std::u16string a = TextDetail::UpperCase(s1);
    std::u16string b = TextDetail::UpperCase(s2);
    // Compared after upper-casing, and before the sorts, which are wasted on unequal lengths.
    if (a.size() != b.size()) return false;
    std::sort(a.begin(), a.end());
    std::sort(b.begin(), b.end());
    return a == b;
}

int EditDistance(std::u16string_view s, std::u16string_view t) {
    if (s.empty()) return static_cast<int>(t.size());
    if (t.empty()) return static_cast<int>(s.size());
    // Two rows of the (|s| + 1) x (|t| + 1) table suffice: each row reads only the one above.
    std::vector<int> previous(t.size() + 1);
    std::vector<int> current(t.size() + 1);
    // Row zero: building the first j characters of t from nothing takes j insertions.
    std::iota(previous.begin(), previous.end(), 0);
    for (std::size_t i = 1; i <= s.size(); ++i) {
        current[0] = static_cast<int>(i);
        for (std::size_t j = 1; j <= t.size(); ++j) {
            const int substitution = previous[j - 1] + (s[i - 1] == t[j - 1] ? 0 : 1);
            // The three candidates are deletion, insertion and substitution. For "ab" and "b" the
            // rows are [0, 1], [1, 1] and [2, 1], so the distance is 1.
            current[j] = std::min({previous[j] + 1, current[j - 1] + 1, substitution});
        }
        std::swap(previous, current);
    }
    // The swap has moved the finished row into previous.
    return previous[t.size()];
}

std::u16string Placeholder(int length, int wordCount) {
    if (length < 0) {
        throw engine::ArgumentOutOfRangeException("Non-negative number required.", "length");
    }
    engine::SystemRandom& random = r();
    std::u16string text(static_cast<std::size_t>(length), u' ');
    for (char16_t& c : text) c = static_cast<char16_t>(random.Next(48, 125));
    // Must precede the loop, which would otherwise index into an empty text.
    if (length == 0) return text;
    for (int k = 1; k < wordCount; ++k) {
        text[static_cast<std::size_t>(random.Next(0, length))] = u' ';
    }
    return text;
}

}  // namespace Extensions::StringUtil
