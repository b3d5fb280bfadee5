#pragma once
// The three text encodings of the library, in the platform's replacement behaviour: nothing
// fails; what an encoding cannot hold becomes "?" (ASCII) or U+FFFD (the Unicode forms).
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Extensions::TextDetail {

// Characters above U+007F become "?", one "?" for a valid surrogate pair.
std::vector<std::uint8_t> EncodeAscii(std::u16string_view s);
// A lone surrogate becomes U+FFFD.
std::vector<std::uint8_t> EncodeUtf8(std::u16string_view s);
// Little-endian code units, no byte-order mark; a lone surrogate becomes U+FFFD.
std::vector<std::uint8_t> EncodeUtf16Le(std::u16string_view s);

// Bytes above 0x7F become "?".
std::u16string DecodeAscii(std::span<const std::uint8_t> bytes);
// Each maximal ill-formed subsequence becomes one U+FFFD; a leading byte-order mark is kept.
std::u16string DecodeUtf8(std::span<const std::uint8_t> bytes);
// Pairs of bytes, low byte first; lone surrogates and an odd last byte become U+FFFD.
std::u16string DecodeUtf16Le(std::span<const std::uint8_t> bytes);

}  // namespace Extensions::TextDetail
