// Splitting texts into pieces and wrapping them into lines.
#include "engine/errors.h"
#include "extensions/text/string_extensions.h"
#include "extensions/text/text_split.h"
#include "extensions/text/unicode_text.h"

namespace Extensions::StringExtensions {
namespace {

// Trims after the split, when the split options have already been applied. A piece made only of
// blanks therefore becomes an empty entry and stays in the result, even under RemoveEmptyEntries.
std::vector<std::u16string> Trimmed(std::vector<std::u16string> pieces) {
    for (std::u16string& piece : pieces) piece = TextDetail::Trim(piece);
    return pieces;
}

}  // namespace

std::vector<std::u16string> SplitAndTrim(std::u16string_view s,
                                         const std::vector<char16_t>& separators) {
    return Trimmed(TextDetail::Split(s, std::span<const char16_t>(separators)));
}
std::vector<std::u16string> SplitAndTrim(std::u16string_view s,
                                         const std::vector<char16_t>& separators, int count) {
    return Trimmed(TextDetail::Split(s, std::span<const char16_t>(separators), count));
}
std::vector<std::u16string> SplitAndTrim(std::u16string_view s,
                                         const std::vector<char16_t>& separators,
                                         StringSplitOptions options) {
    // INT_MAX stands for no limit on the number of pieces, so that options can be given without a
    // count.
    return Trimmed(TextDetail::Split(s, std::span<const char16_t>(separators), INT_MAX, options));
}
std::vector<std::u16string> SplitAndTrim(std::u16string_view s,
                                         const std::vector<char16_t>& separators, int count,
                                         StringSplitOptions options) {
    return Trimmed(TextDetail::Split(s, std::span<const char16_t>(separators), count, options));
}
std::vector<std::u16string> SplitAndTrim(std::u16string_view s,
                                         const std::vector<std::u16string>& separators,
                                         StringSplitOptions options) {
    return Trimmed(
        TextDetail::Split(s, std::span<const std::u16string>(separators), INT_MAX, options));
}
std::vector<std::u16string> SplitAndTrim(std::u16string_view s,
                                         const std::vector<std::u16string>& separators, int count,
                                         StringSplitOptions options) {
    return Trimmed(
        TextDetail::Split(s, std::span<const std::u16string>(separators), count, options));
}

// Cuts at each character that satisfies predicate and drops that character. For "a,,b" cut at
// commas, None gives "a", "" and "b", while RemoveEmptyEntries gives "a" and "b". An empty text
// gives one empty piece or none at all.
std::vector<std::u16string> SplitByPredicate(std::u16string_view s,
                                             const std::function<bool(char16_t)>& predicate,
                                             StringSplitOptions options) {
    const bool keepEmpty = options != StringSplitOptions::RemoveEmptyEntries;
    std::vector<std::u16string> pieces;
    std::size_t start = 0;
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (!predicate(s[i])) continue;
        // The piece is s[start, i), so i == start means that nothing lies between two separators
        // or before the first.
        if (keepEmpty || i > start) pieces.emplace_back(s.substr(start, i - start));
        start = i + 1;
    }
    // No separator closes the last piece, so it is added here. After a trailing separator start
    // equals s.size(), which substr accepts and answers with an empty piece.
    if (keepEmpty || s.size() > start) pieces.emplace_back(s.substr(start));
    return pieces;
}

std::vector<std::u16string> SplitByPredicate(std::u16string_view s,
                                             const std::function<bool(char16_t)>& predicate) {
    return SplitByPredicate(s, predicate, StringSplitOptions::RemoveEmptyEntries);
}

std::vector<std::u16string> SplitWords(std::u16string_view s) {
    // The overload without options drops empty pieces, so a run such as ", " separates two words
    // without an empty one between them. The case styles rely on that.
    return SplitByPredicate(
        s, [](char16_t c) { return TextDetail::IsWhiteSpace(c) || TextDetail::IsPunctuation(c); });
}

std::vector<std::u16string> SplitLines(std::u16string_view s,
                                       StringSplitOptions stringSplitOptions) {
    // Only the line feed separates, so a carriage return before it stays at the end of its line.
    static const std::u16string kLineSeparator[] = {u"\n"};
    return TextDetail::Split(s, std::span<const std::u16string>(kLineSeparator), INT_MAX,
                             stringSplitOptions);
}

std::vector<std::u16string> SplitLines(std::u16string_view s) {
    return SplitLines(s, StringSplitOptions::RemoveEmptyEntries);
}

// Without separators the text is cut into chunks of fixed length; otherwise whole words are packed
// into lines. Either way no character is dropped, so joining the lines gives s again.
std::vector<std::u16string> Wrap(std::u16string_view s, int maximumLength,
                                 const std::vector<char16_t>& separators) {
    std::vector<std::u16string> lines;
    if (separators.empty()) {
        // Checked before the division below, which a length of zero would break.
        if (maximumLength < 1) {
            throw engine::ArgumentOutOfRangeException(
                "The maximum length must be greater than zero.", "maximumLength");
        }
        const auto chunk = static_cast<std::size_t>(maximumLength);
        // The last offset, (pieces - 1) * chunk, never exceeds s.size(), so substr stays valid.
        // For "abcd" and 3 this is 4 / 3 + 1 = 2 pieces, "abc" and "d"; an empty text gives one
        // empty line.
        const std::size_t pieces = s.size() / chunk + 1;
        lines.reserve(pieces);
        for (std::size_t k = 0; k < pieces; ++k) lines.emplace_back(s.substr(k * chunk, chunk));
        return lines;
    }
    // The words between separators, and the separator that followed each.
    std::vector<std::u16string_view> words;
    // Kept because separators may hold several characters and each must go back where it stood. It
    // has one entry fewer than words, since nothing follows the last word.
    std::u16string followers;
    std::size_t start = 0;
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (std::find(separators.begin(), separators.end(), s[i]) == separators.end()) continue;
        words.push_back(s.substr(start, i - start));
        followers.push_back(s[i]);
        start = i + 1;
    }
    words.push_back(s.substr(start));

    std::u16string line;
    for (std::size_t k = 0; k < words.size(); ++k) {
        // The + 1 reserves room for the separator, even for the last word, which has none. With
        // "aa bb cc" and 6, "bb" fits (3 + 2 + 1 = 6) but "cc" does not (6 + 2 + 1 = 9), giving
        // "aa bb " and "cc". A word longer than the maximum is not broken up.
        if (static_cast<long long>(line.size() + words[k].size()) + 1 > maximumLength) {
            lines.push_back(std::move(line));
            // A moved-from string has an unspecified value, so it must be cleared before it is
            // filled again.
            line.clear();
        }
        line += words[k];
        if (k < followers.size()) line.push_back(followers[k]);
    }
    lines.push_back(std::move(line));
    return lines;
}

std::vector<std::u16string> Wrap(std::u16string_view s, int maximumLength) {
    return Wrap(s, maximumLength, {u' '});
}

}  // namespace Extensions::StringExtensions
