#pragma once
// The members of an enumeration registered with engine::EnumRegistry, and its text forms.
#include <cstdint>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/errors.h"
#include "engine/runtime/enum_registry.h"
#include "engine/runtime/text_encoding.h"

namespace Extensions::EnumUtil {

namespace Detail {
// The members of an enumeration of unknown type: its registration, or InvalidOperationException.
const engine::EnumInfo& Registration(const engine::EnumInfo* info);
// The text form of a value: the member's name; for a flags enumeration the names of the members
// that make up the value, from the smallest, joined by ", " (the zero member's name for 0); the
// decimal number when no such text exists.
std::u16string Text(const engine::EnumInfo* info, std::int64_t value, bool isUnsigned);

template <typename E>
std::int64_t Raw(E value) {
    return static_cast<std::int64_t>(static_cast<std::underlying_type_t<E>>(value));
}
}  // namespace Detail

// The number of registered members. An enumeration that is not registered raises
// InvalidOperationException.
template <typename E>
requires std::is_enum_v<E>
int ItemCount() {
    return static_cast<int>(Detail::Registration(engine::EnumRegistry::Find<E>()).members.size());
}

// The registered members' values in declaration order.
template <typename E>
requires std::is_enum_v<E> std::vector<E> ItemList() {
    std::vector<E> out;
    for (const auto& m : Detail::Registration(engine::EnumRegistry::Find<E>()).members) {
        out.push_back(static_cast<E>(m.value));
    }
    return out;
}

// The value's text form, as the platform's ToString gives it.
template <typename E>
requires std::is_enum_v<E> std::u16string ToText(E value) {
    return Detail::Text(engine::EnumRegistry::Find<E>(), Detail::Raw(value),
                        std::is_unsigned_v<std::underlying_type_t<E>>);
}

}  // namespace Extensions::EnumUtil
