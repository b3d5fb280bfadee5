#pragma once
// A field's value as read from an object, with the exact run-time kind that a field dump tells
// apart: nothing (a missing reference), an unsigned byte, a 32- or 64-bit integer, a float, a
// double, a text, a collection, or anything else (truth values, characters, other integer
// widths, enumeration values, other objects).
//
// FieldValue::Of maps C++ values to those kinds: pointers, smart pointers, std::optional and
// handles read as what they point to (nothing when empty); std::any, the general object, reads as
// what it holds; std::string and std::u16string are texts; any other sized range is a collection.
#include <any>
#include <cstdint>
#include <memory>
#include <optional>
#include <ranges>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

#include "engine/core/handle.h"
#include "engine/runtime/text_encoding.h"

namespace Extensions {

class FieldValue {
  public:
    enum class Kind { Null, Byte, Int32, Int64, Single, Double, String, Collection, Other };

    static FieldValue Null() { return FieldValue(Kind::Null); }
    static FieldValue Collection() { return FieldValue(Kind::Collection); }
    static FieldValue Other() { return FieldValue(Kind::Other); }
    static FieldValue Byte(std::uint8_t v) { return FieldValue(Kind::Byte, v); }
    static FieldValue Int32(std::int32_t v) { return FieldValue(Kind::Int32, v); }
    static FieldValue Int64(std::int64_t v) { return FieldValue(Kind::Int64, v); }
    static FieldValue Single(float v) { return FieldValue(Kind::Single, v); }
    static FieldValue Double(double v) { return FieldValue(Kind::Double, v); }
    static FieldValue String(std::u16string v) { return FieldValue(Kind::String, std::move(v)); }

    template <typename T>
    static FieldValue Of(const T& value);

    Kind kind() const { return kind_; }
    std::uint8_t AsByte() const { return std::get<std::uint8_t>(value_); }
    std::int32_t AsInt32() const { return std::get<std::int32_t>(value_); }
    std::int64_t AsInt64() const { return std::get<std::int64_t>(value_); }
    float AsSingle() const { return std::get<float>(value_); }
    double AsDouble() const { return std::get<double>(value_); }
    const std::u16string& AsString() const { return std::get<std::u16string>(value_); }

  private:
    using Storage = std::variant<std::monostate, std::uint8_t, std::int32_t, std::int64_t, float,
                                 double, std::u16string>;
    explicit FieldValue(Kind kind, Storage value = {}) : kind_(kind), value_(std::move(value)) {}
    static FieldValue OfAny(const std::any& value);

    Kind kind_ = Kind::Null;
    Storage value_;
};

namespace Detail {

// Holders that may be empty: smart pointers and std::optional.
template <typename T>
inline constexpr bool kIsNullableHolder = false;
template <typename T>
inline constexpr bool kIsNullableHolder<std::shared_ptr<T>> = true;
template <typename T, typename D>
inline constexpr bool kIsNullableHolder<std::unique_ptr<T, D>> = true;
template <typename T>
inline constexpr bool kIsNullableHolder<std::optional<T>> = true;

template <typename T>
inline constexpr bool kIsTextPointer =
    std::is_pointer_v<T> && (std::is_same_v<std::remove_cv_t<std::remove_pointer_t<T>>, char> ||
                             std::is_same_v<std::remove_cv_t<std::remove_pointer_t<T>>, char16_t>);

template <typename T>
inline constexpr bool kIsCharacter =
    std::is_same_v<T, char> || std::is_same_v<T, char8_t> || std::is_same_v<T, char16_t> ||
    std::is_same_v<T, char32_t> || std::is_same_v<T, wchar_t>;

}  // namespace Detail

template <typename T>
FieldValue FieldValue::Of(const T& value) {
    using U = std::remove_cvref_t<T>;
    if constexpr (std::is_same_v<U, FieldValue>) {
        return value;
    } else if constexpr (std::is_same_v<U, std::any>) {
        return OfAny(value);
    } else if constexpr (std::is_same_v<U, std::nullptr_t>) {
        return Null();
    } else if constexpr (Detail::kIsTextPointer<U>) {
        if (!value) return Null();
        if constexpr (std::is_same_v<std::remove_cv_t<std::remove_pointer_t<U>>, char16_t>) {
            return String(std::u16string(value));
        } else {
            return String(engine::ToUtf16(value));
        }
    } else if constexpr (std::is_pointer_v<U> || Detail::kIsNullableHolder<U>) {
        if (!value) return Null();
        return Of(*value);
    } else if constexpr (std::is_base_of_v<engine::HandleBase, U>) {
        // A live engine object is an object like any other; a destroyed one reads as missing.
        return value.GetObject() ? Other() : Null();
    } else if constexpr (std::is_same_v<U, bool> || Detail::kIsCharacter<U> || std::is_enum_v<U>) {
        return Other();
    } else if constexpr (std::is_same_v<U, std::uint8_t>) {
        return Byte(value);
    } else if constexpr (std::is_integral_v<U> && std::is_signed_v<U> && sizeof(U) == 4) {
        return Int32(static_cast<std::int32_t>(value));
    } else if constexpr (std::is_integral_v<U> && std::is_signed_v<U> && sizeof(U) == 8) {
        return Int64(static_cast<std::int64_t>(value));
    } else if constexpr (std::is_integral_v<U>) {
        return Other();
    } else if constexpr (std::is_same_v<U, float>) {
        return Single(value);
    } else if constexpr (std::is_same_v<U, double>) {
        return Double(value);
    } else if constexpr (std::is_convertible_v<const U&, std::u16string_view>) {
        return String(std::u16string(std::u16string_view(value)));
    } else if constexpr (std::is_convertible_v<const U&, std::string_view>) {
        return String(engine::ToUtf16(std::string_view(value)));
    } else if constexpr (std::ranges::sized_range<const U&>) {
        return Collection();
    } else {
        return Other();
    }
}

}  // namespace Extensions
