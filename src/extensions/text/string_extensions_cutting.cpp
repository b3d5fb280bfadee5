// Cutting texts and rearranging their characters.
#include <algorithm>

#include "extensions/text/string_extensions.h"

namespace Extensions::StringExtensions {
namespace {

// Copies the stretches between matches and puts the replacement in place of each match. The
// parameter what must not be empty: an empty match would leave from where it was and the loop
// would never end.
std::u16string ReplaceAll(std::u16string_view s, std::u16string_view what,
                          std::u16string_view with) {
    std::u16string result;
    result.reserve(s.size());
    std::size_t from = 0;
    for (std::size_t at = s.find(what); at != std::u16string_view::npos; at = s.find(what, from)) {
        result.append(s.substr(from, at - from));
        result.append(with);
        // The search goes on behind the match, so text that only comes together through the
        // replacement is not matched: removing "ab" from "aabb" leaves "ab".
        from = at + what.size();
    }
    result.append(s.substr(from));
    return result;
}

// Shared by both Truncate overloads, so that they fail with the same error.
[[noreturn]] void NegativeLength() {
    throw engine::ArgumentOutOfRangeException("Length cannot be less than zero.", "length");
}

}  // namespace

std::u16string DropFirst(std::u16string_view s) {
    return std::u16string(s.empty() ? s : s.substr(1));
}

std::u16string DropLast(std::u16string_view s) {
    return std::u16string(s.empty() ? s : s.substr(0, s.size() - 1));
}

std::u16string DropFirst(std::u16string_view s, int charCount) {
    // An empty text returns before the count is checked, so a negative charCount fails only for a
    // text that has characters.
    if (s.empty()) return {};
    if (charCount < 0) {
        throw engine::ArgumentOutOfRangeException("StartIndex cannot be less than zero.",
                                                  "startIndex");
    }
    const auto count = static_cast<std::size_t>(charCount);
    // A count at or past the end gives an empty text, which also keeps substr within its valid
    // range.
    return count >= s.size() ? std::u16string() : std::u16string(s.substr(count));
}

std::u16string DropLast(std::u16string_view s, int charCount) {
    if (s.empty()) return {};
    if (charCount < 0) {
        throw engine::ArgumentOutOfRangeException(
            "Index and length must refer to a location within the string.", "length");
    }
    const auto count = static_cast<std::size_t>(charCount);
    // The comparison must come first, as s.size() - count is unsigned and would wrap for a larger
    // count.
    return count >= s.size() ? std::u16string() : std::u16string(s.substr(0, s.size() - count));
}

std::u16string GetBefore(std::u16string_view s, std::u16string_view substring) {
    // The first occurrence counts here, while GetAfter looks for the last: for "a.b.c" and ".",
    // this gives "a" and GetAfter gives "c". Without a match both return an empty text.
    const std::size_t at = s.find(substring);
    return at == std::u16string_view::npos ? std::u16string() : std::u16string(s.substr(0, at));
}

std::u16string GetAfter(std::u16string_view s, std::u16string_view substring) {
    const std::size_t at = s.rfind(substring);
    if (at == std::u16string_view::npos) return {};
    return std::u16string(s.substr(at + substring.size()));
}

// Takes the widest span, from the first occurrence of first to the last one of second: "(a(b)c)"
// with "(" and ")" gives begin 1 and secondAt 6, hence the five characters "a(b)c".
std::u16string GetBetween(std::u16string_view s, std::u16string_view first,
                          std::u16string_view second) {
    const std::size_t firstAt = s.find(first);
    const std::size_t secondAt = s.rfind(second);
    if (firstAt == std::u16string_view::npos || secondAt == std::u16string_view::npos) return {};
    const std::size_t begin = firstAt + first.size();
    // Covers a second marker that lies before, overlaps or directly follows the first; without
    // this test the unsigned length below could wrap.
    if (secondAt <= begin) return {};
    return std::u16string(s.substr(begin, secondAt - begin));
}

std::u16string Truncate(std::u16string_view s, int charCount) {
    // Must precede the casts, which would turn a negative count into a huge one.
    if (charCount < 0) NegativeLength();
    if (s.size() < static_cast<std::size_t>(charCount)) return std::u16string(s);
    return std::u16string(s.substr(0, static_cast<std::size_t>(charCount)));
}

std::u16string Truncate(std::u16string_view s, int charCount, std::u16string_view suffix) {
    // A text shorter than charCount is returned unchanged and without the suffix, even when the
    // suffix alone would be longer than charCount.
    if (charCount >= 0 && s.size() < static_cast<std::size_t>(charCount)) {
        return std::u16string(s);
    }
    // The suffix counts towards charCount: "abcdefgh" cut to 5 with "..." keeps 5 - 3 = 2
    // characters and gives "ab...". The subtraction is signed so that a suffix that does not fit
    // shows up as a negative number.
    const long long kept =
        static_cast<long long>(charCount) - static_cast<long long>(suffix.size());
    if (kept < 0) NegativeLength();
    std::u16string result(s.substr(0, static_cast<std::size_t>(kept)));
    result += suffix;
    return result;
}

std::u16string Remove(std::u16string_view s, const std::vector<char16_t>& charList) {
    std::u16string result;
    result.reserve(s.size());
    for (char16_t c : s) {
        if (std::find(charList.begin(), charList.end(), c) == charList.end()) result.push_back(c);
    }
    return result;
}

std::u16string Remove(std::u16string_view s, const std::vector<std::u16string>& stringList) {
    std::u16string result(s);
    // The entries are applied in list order, each to the result of the one before, so order can
    // matter: removing "b" and then "ac" from "abc" leaves nothing, the reverse order leaves "ac".
    for (const std::u16string& text : stringList) {
        // ReplaceAll does not terminate on an empty search text.
        if (!text.empty()) result = ReplaceAll(result, text, u"");
    }
    return result;
}

std::u16string Reverse(std::u16string_view s) {
    return std::u16string(s.rbegin(), s.rend());
}

std::u16string SortCharacters(std::u16string_view s) {
    std::u16string result(s);
    // Orders by UTF-16 code value, not by language rules: "bA1" becomes "1Ab".
    std::sort(result.begin(), result.end());
    return result;
}

std::u16string SortCharacters(std::u16string_view s,
                              const std::function<int(char16_t, char16_t)>& comparer) {
    std::u16string result(s);
    // Characters for which comparer returns 0 keep their original order. A negative result puts a
    // before b, and comparer must be a consistent ordering, as std::stable_sort requires.
    std::stable_sort(result.begin(), result.end(),
                     [&](char16_t a, char16_t b) { return comparer(a, b) < 0; });
    return result;
}

std::u16string UnescapeBasic(std::u16string_view s) {
    return ReplaceAll(ReplaceAll(s, u"\\n", u"\n"), u"\\t", u"\t");
}

// Takes the characters at even indexes, then those at odd ones: "a1b2c" becomes "abc12".
std::u16string Deinterleave(std::u16string_view s) {
    std::u16string result;
    result.reserve(s.size());
    for (std::size_t i = 0; i < s.size(); i += 2) result.push_back(s[i]);
    for (std::size_t i = 1; i < s.size(); i += 2) result.push_back(s[i]);
    return result;
}

std::u16string Caesar(std::u16string_view source, std::int16_t shift) {
    std::u16string result;
    result.reserve(source.size());
    for (char16_t c : source) {
        int v = static_cast<int>(c) + shift;
        if (v > 65535) {
            v -= 65535;
        } else if (v < 0) {
            v += 65535;
        }
        result.push_back(static_cast<char16_t>(v));
    }
    return result;
}

}  // namespace Extensions::StringExtensions
