#pragma once
// Operations on arrays of one particular element type: byte arrays decoded into text.
#include <cstdint>
#include <span>
#include <string>

#include "extensions/text/string_extensions.h"

namespace Extensions::SpecificArrayExtensions {

// The bytes decoded as UTF-16 little-endian; lone surrogates and an odd last byte become U+FFFD.
std::u16string ConvertToString(std::span<const std::uint8_t> array);
// The bytes decoded in encoding (ASCII: bytes above 0x7F become "?"; UTF-8: ill-formed sequences
// become U+FFFD). Another value fails with an invalid-operation error ("The encoding type is not
// valid.").
std::u16string ConvertToString(std::span<const std::uint8_t> array,
                               StringExtensions::EncodingTypes encoding);

}  // namespace Extensions::SpecificArrayExtensions
