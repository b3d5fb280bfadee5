#pragma once
// How the generic containers of this library treat their items the way the platform treats
// objects: whether an item can be missing, its own equality test, its hash code, its text and
// the name of its type. An item can be missing only when its type can hold none (raw and smart
// pointers, std::optional); a pointer's item is what it points to.
#include <concepts>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>

#include "engine/errors.h"
#include "engine/runtime/enum_registry.h"
#include "engine/runtime/string_hash.h"
#include "engine/runtime/text_encoding.h"
#include "extensions/collections/item_traits.h"  // IsMissing: one meaning of a missing item

namespace Extensions::Detail {

// The platform's message for using a missing object as if it were there.
inline constexpr const char* kMissingObjectMessage =
    "Object reference not set to an instance of an object.";

template <typename T>
struct NullableTraits : std::false_type {};
template <typename T>
struct NullableTraits<T*> : std::true_type {
    using Pointee = T;
};
template <typename T>
struct NullableTraits<std::shared_ptr<T>> : std::true_type {
    using Pointee = T;
};
template <typename T, typename D>
struct NullableTraits<std::unique_ptr<T, D>> : std::true_type {
    using Pointee = T;
};
template <typename T>
struct NullableTraits<std::optional<T>> : std::true_type {
    using Pointee = T;
};

template <typename T>
inline constexpr bool kIsNullable = NullableTraits<std::remove_cvref_t<T>>::value;

template <typename T>
inline constexpr bool kIsOptional = false;
template <typename T>
inline constexpr bool kIsOptional<std::optional<T>> = true;

// A raw pointer to characters is a text (possibly missing), not a pointer to one character.
template <typename T>
inline constexpr bool kIsCharPointer =
    std::is_pointer_v<T> && (std::is_same_v<std::remove_cv_t<std::remove_pointer_t<T>>, char16_t> ||
                             std::is_same_v<std::remove_cv_t<std::remove_pointer_t<T>>, char>);

// Throws the missing-object error when the item is missing; used where the platform would call a
// method on the item itself.
template <typename T>
void ThrowIfMissing(const T& item) {
    if (IsMissing(item)) throw engine::MissingObjectException(kMissingObjectMessage);
}

// The item's own equality test. Missing items equal only missing items; a pointer compares what
// it points to when that type has an equality operator (an "overridden Equals"), and otherwise
// compares identity.
template <typename T>
bool ItemEquals(const T& a, const T& b) {
    if constexpr (kIsCharPointer<T>) {
        if (!a || !b) return !a && !b;
        return std::basic_string_view(a) == std::basic_string_view(b);
    } else if constexpr (kIsNullable<T>) {
        if (!a || !b) return !a && !b;
        using Pointee = typename NullableTraits<std::remove_cvref_t<T>>::Pointee;
        if constexpr (std::equality_comparable<Pointee>) {
            return *a == *b;
        } else {
            return a == b;
        }
    } else {
        return a == b;
    }
}

// The equality test called on a that the platform would make as a.Equals(b): a missing a fails
// with the missing-object error.
template <typename T>
bool ItemEqualsOn(const T& a, const T& b) {
    ThrowIfMissing(a);
    return ItemEquals(a, b);
}

template <typename T>
concept HasGetHashCode = requires(const T& t) {
    { t.GetHashCode() } -> std::convertible_to<std::int32_t>;
};
template <typename T>
concept StdHashable = requires(const T& t) {
    { std::hash<T>{}(t) } -> std::convertible_to<std::size_t>;
};

std::int32_t FloatHashCode(float value);
std::int32_t DoubleHashCode(double value);

// The platform's hash codes for its own kinds of value: an int is itself, wider integers fold
// their halves, texts use the runtime's deterministic string hash, and a missing item gives 0.
template <typename T>
std::int32_t ItemHashCode(const T& item) {
    using U = std::remove_cvref_t<T>;
    if constexpr (kIsCharPointer<U>) {
        if (!item) return 0;
        return engine::StringHash(std::basic_string_view(item));
    } else if constexpr (kIsNullable<U>) {
        if (!item) return 0;
        using Pointee = typename NullableTraits<U>::Pointee;
        // Keeps step with ItemEquals: value equality hashes the value, identity hashes the address.
        if constexpr (std::equality_comparable<Pointee> || kIsOptional<U>) {
            return ItemHashCode(*item);
        } else {
            return ItemHashCode(reinterpret_cast<std::uintptr_t>(&*item));
        }
    } else if constexpr (HasGetHashCode<U>) {
        return static_cast<std::int32_t>(item.GetHashCode());
    } else if constexpr (std::is_same_v<U, bool>) {
        return item ? 1 : 0;
    } else if constexpr (std::is_same_v<U, char16_t>) {
        return static_cast<std::int32_t>(static_cast<std::uint32_t>(item) |
                                         (static_cast<std::uint32_t>(item) << 16));
    } else if constexpr (std::is_enum_v<U>) {
        return ItemHashCode(static_cast<std::underlying_type_t<U>>(item));
    } else if constexpr (std::is_integral_v<U>) {
        if constexpr (sizeof(U) <= 4) {
            return static_cast<std::int32_t>(item);
        } else {
            const auto bits = static_cast<std::uint64_t>(item);
            return static_cast<std::int32_t>(static_cast<std::uint32_t>(bits) ^
                                             static_cast<std::uint32_t>(bits >> 32));
        }
    } else if constexpr (std::is_same_v<U, float>) {
        return FloatHashCode(item);
    } else if constexpr (std::is_same_v<U, double>) {
        return DoubleHashCode(item);
    } else if constexpr (std::is_convertible_v<const U&, std::u16string_view>) {
        return engine::StringHash(std::u16string_view(item));
    } else if constexpr (std::is_convertible_v<const U&, std::string_view>) {
        return engine::StringHash(std::string_view(item));
    } else {
        static_assert(StdHashable<U>, "the item type has no hash code");
        const auto h = static_cast<std::uint64_t>(std::hash<U>{}(item));
        return static_cast<std::int32_t>(static_cast<std::uint32_t>(h) ^
                                         static_cast<std::uint32_t>(h >> 32));
    }
}

std::u16string IntegerText(std::int64_t value);
std::u16string UnsignedText(std::uint64_t value);
// Shortest text that reads back as the same number; "E" exponents, "NaN", "Infinity".
std::u16string FloatText(float value);
std::u16string DoubleText(double value);
// The platform's full name of a type ("Extensions.GraphNode"), for objects with no text of their
// own, and its short name ("GraphNode", "Int32", "String").
std::u16string FullTypeName(const std::type_info& type);
std::u16string ShortTypeName(const std::type_info& type);

template <typename T>
concept HasU16ToString = requires(const T& t) {
    { t.ToString() } -> std::convertible_to<std::u16string>;
};
template <typename T>
concept HasUtf8ToString = requires(const T& t) {
    { t.ToString() } -> std::convertible_to<std::string>;
};

// The item's text as the platform's default ToString gives it: numbers in the invariant form,
// texts as they are, booleans as "True" and "False", enumeration members by name, a missing item
// as "null", any other object by its own ToString or else its type's full name.
template <typename T>
std::u16string DefaultText(const T& item) {
    using U = std::remove_cvref_t<T>;
    if constexpr (kIsCharPointer<U>) {
        if (!item) return u"null";
        if constexpr (std::is_convertible_v<const U&, std::u16string_view>) {
            return std::u16string(item);
        } else {
            return engine::ToUtf16(item);
        }
    } else if constexpr (kIsNullable<U>) {
        if (!item) return u"null";
        return DefaultText(*item);
    } else if constexpr (std::is_convertible_v<const U&, std::u16string_view>) {
        return std::u16string(std::u16string_view(item));
    } else if constexpr (std::is_convertible_v<const U&, std::string_view>) {
        return engine::ToUtf16(std::string_view(item));
    } else if constexpr (HasU16ToString<U>) {
        return std::u16string(item.ToString());
    } else if constexpr (HasUtf8ToString<U>) {
        return engine::ToUtf16(std::string(item.ToString()));
    } else if constexpr (std::is_same_v<U, bool>) {
        return item ? u"True" : u"False";
    } else if constexpr (std::is_same_v<U, char16_t>) {
        return std::u16string(1, item);
    } else if constexpr (std::is_enum_v<U>) {
        if (const engine::EnumMember* member = engine::EnumRegistry::Member(item)) {
            return engine::ToUtf16(member->name);
        }
        return DefaultText(static_cast<std::underlying_type_t<U>>(item));
    } else if constexpr (std::is_integral_v<U> && std::is_signed_v<U>) {
        return IntegerText(static_cast<std::int64_t>(item));
    } else if constexpr (std::is_integral_v<U>) {
        return UnsignedText(static_cast<std::uint64_t>(item));
    } else if constexpr (std::is_same_v<U, float>) {
        return FloatText(item);
    } else if constexpr (std::is_floating_point_v<U>) {
        return DoubleText(static_cast<double>(item));
    } else {
        return FullTypeName(typeid(U));
    }
}

// The short name of the item type, as the platform's type names read: "Int32", "String",
// "Single"; a pointer names what it points to.
template <typename T>
std::u16string TypeName() {
    using U = std::remove_cvref_t<T>;
    if constexpr (kIsCharPointer<U>) {
        return u"String";
    } else if constexpr (kIsOptional<U>) {
        return u"Nullable`1";
    } else if constexpr (kIsNullable<U>) {
        return TypeName<typename NullableTraits<U>::Pointee>();
    } else if constexpr (std::is_same_v<U, std::u16string> || std::is_same_v<U, std::string> ||
                         std::is_same_v<U, std::u16string_view> ||
                         std::is_same_v<U, std::string_view>) {
        return u"String";
    } else if constexpr (std::is_same_v<U, bool>) {
        return u"Boolean";
    } else if constexpr (std::is_same_v<U, char16_t>) {
        return u"Char";
    } else if constexpr (std::is_same_v<U, float>) {
        return u"Single";
    } else if constexpr (std::is_same_v<U, double>) {
        return u"Double";
    } else if constexpr (std::is_integral_v<U>) {
        constexpr bool s = std::is_signed_v<U>;
        if constexpr (sizeof(U) == 1) return s ? u"SByte" : u"Byte";
        if constexpr (sizeof(U) == 2) return s ? u"Int16" : u"UInt16";
        if constexpr (sizeof(U) == 4) return s ? u"Int32" : u"UInt32";
        return s ? u"Int64" : u"UInt64";
    } else {
        return ShortTypeName(typeid(U));
    }
}

}  // namespace Extensions::Detail
