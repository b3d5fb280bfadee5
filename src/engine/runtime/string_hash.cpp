#include "engine/runtime/string_hash.h"

#include "engine/runtime/text_encoding.h"

namespace engine {

std::int32_t StringHash(std::u16string_view text) {
    // Two interleaved djb2-style lanes over the 16-bit characters, combined at the end.
    std::uint32_t hash1 = 5381;
    std::uint32_t hash2 = hash1;
    std::size_t i = 0;
    for (; i + 1 < text.size(); i += 2) {
        hash1 = ((hash1 << 5) + hash1) ^ text[i];
        hash2 = ((hash2 << 5) + hash2) ^ text[i + 1];
    }
    if (i < text.size()) hash1 = ((hash1 << 5) + hash1) ^ text[i];
    return static_cast<std::int32_t>(hash1 + hash2 * 1566083941u);
}

std::int32_t StringHash(std::string_view utf8) {
    return StringHash(ToUtf16(utf8));
}

}  // namespace engine
