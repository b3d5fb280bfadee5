#pragma once
// Small character tests shared by the runtime's parsers (internal to the engine's runtime).
#include <cstdint>
#include <string_view>

namespace engine::detail {

// The platform's white-space class (Unicode Zs, Zl, Zp and the C0 controls tab to carriage
// return, plus U+0085).
constexpr bool IsWhiteSpace(char16_t c) {
    return (c >= 0x09 && c <= 0x0D) || c == 0x20 || c == 0x85 || c == 0xA0 || c == 0x1680 ||
           (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F ||
           c == 0x205F || c == 0x3000;
}

constexpr bool IsAsciiDigit(char16_t c) {
    return c >= u'0' && c <= u'9';
}

// Reads a run of ASCII digits at pos into value (saturating at cap + 1) and returns the number of
// digits read.
inline int ReadDigits(std::u16string_view s, std::size_t& pos, std::uint64_t& value,
                      std::uint64_t cap = 1'000'000'000'000'000ull) {
    int count = 0;
    value = 0;
    while (pos < s.size() && IsAsciiDigit(s[pos])) {
        if (value <= cap) value = value * 10 + static_cast<std::uint64_t>(s[pos] - u'0');
        ++pos;
        ++count;
    }
    if (value > cap) value = cap + 1;
    return count;
}

inline void SkipWhiteSpace(std::u16string_view s, std::size_t& pos) {
    while (pos < s.size() && IsWhiteSpace(s[pos])) ++pos;
}

}  // namespace engine::detail
