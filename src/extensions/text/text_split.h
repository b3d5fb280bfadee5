#pragma once
// The platform's split of a text at separator characters or separator texts.
//
// At most count pieces: a negative count fails with an argument-out-of-range error for "count";
// a count of 0, or an empty text when empty pieces are removed, gives no piece; a count of 1, or a
// text with no separator, gives the text alone. Otherwise the text is cut at the separators in
// order and the last piece holds the rest of the text, separators included. Removing empty pieces,
// the empty pieces do not count towards count, nor do empty pieces right after the last cut.
// With no separators given (an empty list), the white-space characters separate. Separator texts
// are matched at each position in list order, the first that matches wins; empty ones never
// match. An options value other than the two defined fails with an argument error for "options".
#include <climits>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "extensions/text/string_split_options.h"

namespace Extensions::TextDetail {

std::vector<std::u16string> Split(std::u16string_view s, std::span<const char16_t> separators,
                                  int count = INT_MAX,
                                  StringSplitOptions options = StringSplitOptions::None);
std::vector<std::u16string> Split(std::u16string_view s, std::span<const std::u16string> separators,
                                  int count = INT_MAX,
                                  StringSplitOptions options = StringSplitOptions::None);

}  // namespace Extensions::TextDetail
