// Comparing texts.
#include <algorithm>

#include "extensions/text/string_extensions.h"
#include "extensions/text/string_util.h"
#include "extensions/text/unicode_text.h"

namespace Extensions::StringExtensions {

bool EqualsIgnoreCase(std::u16string_view s, std::u16string_view other) {
    return TextDetail::UpperCase(s) == TextDetail::UpperCase(other);
}

bool ContainsIgnoreCase(std::u16string_view s, std::u16string_view substring) {
    // An empty substring is found at position 0, so it counts as contained in any text.
    return TextDetail::UpperCase(s).find(TextDetail::UpperCase(substring)) != std::u16string::npos;
}

bool EqualsRange(std::u16string_view s, const std::vector<std::u16string>& stringList) {
    return std::find(stringList.begin(), stringList.end(), s) != stringList.end();
}

bool IsPalindrome(std::u16string_view s) {
    if (s.size() < 2) return true;
    const std::u16string upper = TextDetail::UpperCase(s);
    // Half the length is enough, and the middle character of an odd length needs no partner:
    // "Level" becomes "LEVEL", 5 / 2 = 2 pairs. The length is taken from the upper-cased text, the
    // one being compared.
    return std::equal(upper.begin(), upper.begin() + static_cast<std::ptrdiff_t>(upper.size() / 2),
                      upper.rbegin());
}

bool IsLengthInRange(std::u16string_view s, int lowerBound, int upperBound) {
    // Signed, so that a negative lowerBound compares as negative instead of turning into a huge
    // unsigned value. Both bounds are inclusive.
    const auto length = static_cast<long long>(s.size());
    return lowerBound <= length && length <= upperBound;
}

int EditDistanceTo(std::u16string_view s, std::u16string_view t) {
    return StringUtil::EditDistance(s, t);
}

}  // namespace Extensions::StringExtensions
