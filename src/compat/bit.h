#pragma once
// std::bit_cast, which libc++ 13 (Emscripten 3.1) lacks; both compilers have the builtin.
#include <bit>
#include <type_traits>

namespace compat {

template <class To, class From>
requires(sizeof(To) == sizeof(From) && std::is_trivially_copyable_v<To> &&
         std::is_trivially_copyable_v<From>) constexpr To bit_cast(const From& from) noexcept {
    return __builtin_bit_cast(To, from);
}

}  // namespace compat
