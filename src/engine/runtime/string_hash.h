#pragma once
// The runtime's 32-bit string hash. Deterministic across runs and machines (unlike a randomised
// hash), because row layouts and the storage scramble are seeded from it.
#include <cstdint>
#include <string_view>

namespace engine {

std::int32_t StringHash(std::u16string_view text);
// The hash of the UTF-16 form of a UTF-8 text.
std::int32_t StringHash(std::string_view utf8);

}  // namespace engine
