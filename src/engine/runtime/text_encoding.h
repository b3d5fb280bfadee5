#pragma once
// UTF-8 <-> UTF-16 conversion. Malformed input becomes U+FFFD rather than failing, as the
// platform's decoders do.
#include <string>
#include <string_view>

namespace engine {

std::u16string ToUtf16(std::string_view utf8);
std::string ToUtf8(std::u16string_view utf16);

}  // namespace engine
