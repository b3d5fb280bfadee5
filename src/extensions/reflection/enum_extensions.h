#pragma once
// Descriptions, annotations and flag arithmetic of enumeration values, read from the members
// registered with engine::EnumRegistry.
//
// GetDescription and GetAttribute look a value up by its text form (its member's name): a value
// that is no single member (a combination of flags) names no member, so GetDescription gives its
// own text form back and GetAttribute gives nullptr.
#include <cstdint>
#include <initializer_list>
#include <limits>
#include <span>
#include <string>
#include <type_traits>

#include "engine/runtime/enum_registry.h"
#include "engine/runtime/overflow_exception.h"
#include "extensions/reflection/enum_util.h"

namespace Extensions::EnumExtensions {

namespace Detail {
// The registered member whose name is the value's text form, or nullptr.
const engine::EnumMember* MemberNamed(const engine::EnumInfo* info, const std::u16string& text);

// The value as an unsigned 64-bit number; a negative value does not fit (OverflowException).
template <typename E>
std::uint64_t ToUInt64(E value) {
    using U = std::underlying_type_t<E>;
    const U raw = static_cast<U>(value);
    if constexpr (std::is_signed_v<U>) {
        if (raw < 0)
            throw engine::OverflowException(
                "Value was either too large or too small for a UInt64.");
    }
    return static_cast<std::uint64_t>(raw);
}

template <typename U>
constexpr const char* OverflowMessage() {
    if constexpr (std::is_same_v<U, signed char>) {
        return "Value was either too large or too small for a signed byte.";
    } else if constexpr (std::is_same_v<U, unsigned char>) {
        return "Value was either too large or too small for an unsigned byte.";
    } else if constexpr (std::is_signed_v<U> && sizeof(U) == 2) {
        return "Value was either too large or too small for an Int16.";
    } else if constexpr (sizeof(U) == 2) {
        return "Value was either too large or too small for a UInt16.";
    } else if constexpr (std::is_signed_v<U> && sizeof(U) == 4) {
        return "Value was either too large or too small for an Int32.";
    } else if constexpr (sizeof(U) == 4) {
        return "Value was either too large or too small for a UInt32.";
    } else if constexpr (std::is_signed_v<U>) {
        return "Value was either too large or too small for an Int64.";
    } else {
        return "Value was either too large or too small for a UInt64.";
    }
}

// The number read back as a value of E, as parsing its decimal text would: a number beyond the
// underlying type raises OverflowException.
template <typename E>
E FromUInt64(std::uint64_t v) {
    using U = std::underlying_type_t<E>;
    if (v > static_cast<std::uint64_t>(std::numeric_limits<U>::max())) {
        throw engine::OverflowException(OverflowMessage<U>());
    }
    return static_cast<E>(static_cast<U>(v));
}
}  // namespace Detail

// The description of e's member; e's text form when the member has none or e is no member.
template <typename E>
requires std::is_enum_v<E> std::u16string GetDescription(E e) {
    const std::u16string text = EnumUtil::ToText(e);
    const engine::EnumMember* member = Detail::MemberNamed(engine::EnumRegistry::Find<E>(), text);
    if (member && !member->description.empty()) return engine::ToUtf16(member->description);
    return text;
}

// The first annotation of type T on e's member, or nullptr.
template <typename T, typename E>
requires std::is_enum_v<E>
const T* GetAttribute(E e) {
    const engine::EnumMember* member =
        Detail::MemberNamed(engine::EnumRegistry::Find<E>(), EnumUtil::ToText(e));
    return member ? member->GetAnnotation<T>() : nullptr;
}

// e with every bit of every flag set, the flags taken in order; with no flags, e.
template <typename E>
requires std::is_enum_v<E> E SetFlags(E e, std::span<const E> flags) {
    std::uint64_t v = Detail::ToUInt64(e);
    for (E flag : flags) v |= Detail::ToUInt64(flag);
    return Detail::FromUInt64<E>(v);
}
template <typename E>
requires std::is_enum_v<E> E SetFlags(E e, std::initializer_list<E> flags) {
    return SetFlags(e, std::span<const E>(flags.begin(), flags.size()));
}
template <typename E>
requires std::is_enum_v<E> E SetFlag(E e, E flag) {
    return SetFlags(e, {flag});
}

// e with every bit of every flag cleared; with no flags, e.
template <typename E>
requires std::is_enum_v<E> E ClearFlags(E e, std::span<const E> flags) {
    std::uint64_t v = Detail::ToUInt64(e);
    for (E flag : flags) v &= ~Detail::ToUInt64(flag);
    return Detail::FromUInt64<E>(v);
}
template <typename E>
requires std::is_enum_v<E> E ClearFlags(E e, std::initializer_list<E> flags) {
    return ClearFlags(e, std::span<const E>(flags.begin(), flags.size()));
}
template <typename E>
requires std::is_enum_v<E> E ClearFlag(E e, E flag) {
    return ClearFlags(e, {flag});
}

// Every bit of flag is set in e (a zero flag is always set).
template <typename E>
requires std::is_enum_v<E>
bool HasFlag(E e, E flag) {
    using U = std::underlying_type_t<E>;
    const U f = static_cast<U>(flag);
    return (static_cast<U>(e) & f) == f;
}
// Every bit of every flag is set in e (true for no flags).
template <typename E>
requires std::is_enum_v<E>
bool HasFlags(E e, std::span<const E> flags) {
    for (E flag : flags) {
        if (!HasFlag(e, flag)) return false;
    }
    return true;
}
template <typename E>
requires std::is_enum_v<E>
bool HasFlags(E e, std::initializer_list<E> flags) {
    return HasFlags(e, std::span<const E>(flags.begin(), flags.size()));
}

}  // namespace Extensions::EnumExtensions
