/*
 * Splits text in two stages: the separators are first located as a list of cuts, then the pieces
 * between the cuts are copied out. Both public forms settle the trivial cases and check the
 * arguments before searching, and differ only in how they find cuts. They share one cutting
 * routine, which relies on the cuts being in ascending order without overlap and on count being at
 * least 2.
 */
#include "extensions/text/text_split.h"

#include <algorithm>

#include "engine/errors.h"
#include "extensions/text/unicode_text.h"

namespace Extensions::TextDetail {
namespace {

struct Cut {
    std::size_t position;
    std::size_t length;
};

// Count is checked before options, so when both are bad the error names "count".
void CheckArguments(int count, StringSplitOptions options) {
    if (count < 0) {
        throw engine::ArgumentOutOfRangeException("Count cannot be less than zero.", "count");
    }
    if (options != StringSplitOptions::None && options != StringSplitOptions::RemoveEmptyEntries) {
        throw engine::ArgumentException(
            "Illegal enum value: " + std::to_string(static_cast<int>(options)) + ".", "options");
    }
}

std::vector<Cut> WhiteSpaceCuts(std::u16string_view s) {
    std::vector<Cut> cuts;
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (IsWhiteSpace(s[i])) cuts.push_back({i, 1});
    }
    return cuts;
}

// EarlyResult must have run first: with a count of 0, maxPieces - 1 would wrap round to a huge
// value.
std::vector<std::u16string> SplitAt(std::u16string_view s, const std::vector<Cut>& cuts, int count,
                                    StringSplitOptions options) {
    // An empty text reaches this line only when empty pieces are kept, and then gives one empty
    // piece.
    if (cuts.empty()) return {std::u16string(s)};
    std::vector<std::u16string> pieces;
    const auto maxPieces = static_cast<std::size_t>(count);
    std::size_t current = 0;
    if (options == StringSplitOptions::None) {
        // One piece is held back for the rest of the text: "a,b,c" with count 2 uses one cut and
        // gives "a" and "b,c".
        const std::size_t used = std::min(cuts.size(), maxPieces - 1);
        pieces.reserve(used + 1);
        for (std::size_t k = 0; k < used; ++k) {
            pieces.emplace_back(s.substr(current, cuts[k].position - current));
            current = cuts[k].position + cuts[k].length;
        }
        pieces.emplace_back(s.substr(current));
        return pieces;
    }
    for (std::size_t k = 0; k < cuts.size() && current < s.size(); ++k) {
        if (cuts[k].position > current) {
            pieces.emplace_back(s.substr(current, cuts[k].position - current));
        }
        current = cuts[k].position + cuts[k].length;
        // For "a,,b,c" with count 2, "a" fills the quota and current is 2. The cut at 2 touches it
        // and is skipped, moving current to 3, so the last piece is "b,c" and not ",b,c".
        if (pieces.size() == maxPieces - 1) {
            // The rest becomes the last piece; skip the empty pieces that would begin it.
            while (k + 1 < cuts.size() && cuts[k + 1].position == current) {
                ++k;
                current += cuts[k].length;
            }
            break;
        }
    }
    // After a trailing separator current equals the text's size and nothing is added, so a text
    // made only of separators gives no pieces.
    if (current < s.size()) pieces.emplace_back(s.substr(current));
    return pieces;
}

// The early answers shared by both forms; true when result holds the answer.
bool EarlyResult(std::u16string_view s, int count, StringSplitOptions options,
                 std::vector<std::u16string>& result) {
    CheckArguments(count, options);
    // This test comes before the one for a count of 1, so an empty text gives no piece even then
    // when empty pieces are removed.
    if (count == 0 || (options == StringSplitOptions::RemoveEmptyEntries && s.empty())) {
        result.clear();
        return true;
    }
    if (count == 1) {
        result = {std::u16string(s)};
        return true;
    }
    return false;
}

}  // namespace

std::vector<std::u16string> Split(std::u16string_view s, std::span<const char16_t> separators,
                                  int count, StringSplitOptions options) {
    std::vector<std::u16string> result;
    if (EarlyResult(s, count, options, result)) return result;
    if (separators.empty()) return SplitAt(s, WhiteSpaceCuts(s), count, options);
    std::vector<Cut> cuts;
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (std::find(separators.begin(), separators.end(), s[i]) != separators.end()) {
            cuts.push_back({i, 1});
        }
    }
    return SplitAt(s, cuts, count, options);
}

std::vector<std::u16string> Split(std::u16string_view s, std::span<const std::u16string> separators,
                                  int count, StringSplitOptions options) {
    std::vector<std::u16string> result;
    if (EarlyResult(s, count, options, result)) return result;
    // Only an empty list falls back to white space. A list holding nothing but empty texts finds
    // no cuts and returns the text whole.
    if (separators.empty()) return SplitAt(s, WhiteSpaceCuts(s), count, options);
    std::vector<Cut> cuts;
    for (std::size_t i = 0; i < s.size();) {
        std::size_t matched = 0;
        for (const std::u16string& separator : separators) {
            // List order matters: "a--b" with "-" before "--" gets two cuts and an empty middle
            // piece, while "--" first gets one cut. Near the end substr returns a shorter view,
            // which cannot equal the separator.
            if (!separator.empty() && s.substr(i, separator.size()) == separator) {
                matched = separator.size();
                break;
            }
        }
        if (matched > 0) {
            cuts.push_back({i, matched});
            // Jumping past the match keeps cuts from overlapping: "aaa" with separator "aa" is cut
            // once, at 0.
            i += matched;
        } else {
            ++i;
        }
    }
    return SplitAt(s, cuts, count, options);
}

}  // namespace Extensions::TextDetail
