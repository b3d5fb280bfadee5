#pragma once
// The text of one item, as the item-list texts show it. Texts are UTF-16. A missing item gives
// "null". Strings are taken as they are (UTF-8 ones converted); bool gives "True" / "False";
// numbers give their invariant, shortest round-trip form ("1.5", "1E+20", "NaN", "Infinity");
// an enumeration gives its registered member name, else its number; a present pointer, smart
// pointer or optional gives the text of what it holds; a class gives its ToString() (UTF-16 or
// UTF-8) or, failing that, what operator<< writes.
#include <any>
#include <concepts>
#include <memory>
#include <optional>
#include <ostream>
#include <sstream>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "engine/runtime/enum_registry.h"
#include "engine/runtime/text_encoding.h"
#include "extensions/collections/item_traits.h"

namespace Extensions::Detail {

std::u16string NumberText(long long value);
std::u16string NumberText(unsigned long long value);
std::u16string NumberText(float value);
std::u16string NumberText(double value);
// The text of an untyped item: the common scalar and string types by value, any other type by
// its type name (as the platform's default text of an object is its type name).
std::u16string AnyText(const std::any& item);
// A type's readable (demangled) name.
std::string TypeName(const std::type_info& type);

template <typename T>
struct IsSmartPointer : std::false_type {};
template <typename T, typename D>
struct IsSmartPointer<std::unique_ptr<T, D>> : std::true_type {};
template <typename T>
struct IsSmartPointer<std::shared_ptr<T>> : std::true_type {};

template <typename T>
std::u16string ItemText(const T& item);

template <typename T>
std::u16string ItemTextOf(const T& item) {
    using U = std::remove_cvref_t<T>;
    if constexpr (std::is_same_v<U, std::u16string> || std::is_same_v<U, std::u16string_view>) {
        return std::u16string(item);
    } else if constexpr (std::is_same_v<U, std::string> || std::is_same_v<U, std::string_view>) {
        return engine::ToUtf16(item);
    } else if constexpr (std::is_same_v<U, const char16_t*> || std::is_same_v<U, char16_t*>) {
        return item ? std::u16string(item) : std::u16string(u"null");
    } else if constexpr (std::is_same_v<U, const char*> || std::is_same_v<U, char*>) {
        return item ? engine::ToUtf16(item) : std::u16string(u"null");
    } else if constexpr (std::is_same_v<U, char16_t>) {
        return std::u16string(1, item);
    } else if constexpr (std::is_same_v<U, char>) {
        return engine::ToUtf16(std::string_view(&item, 1));
    } else if constexpr (std::is_same_v<U, bool> ||
                         std::is_same_v<U, std::vector<bool>::reference>) {
        return item ? u"True" : u"False";
    } else if constexpr (std::is_enum_v<U>) {
        if (const engine::EnumMember* member = engine::EnumRegistry::Member(item)) {
            return engine::ToUtf16(member->name);
        }
        return NumberText(static_cast<long long>(item));
    } else if constexpr (std::is_integral_v<U> && std::is_signed_v<U>) {
        return NumberText(static_cast<long long>(item));
    } else if constexpr (std::is_integral_v<U>) {
        return NumberText(static_cast<unsigned long long>(item));
    } else if constexpr (std::is_floating_point_v<U>) {
        if constexpr (std::is_same_v<U, float>) {
            return NumberText(item);
        } else {
            return NumberText(static_cast<double>(item));
        }
    } else if constexpr (std::is_same_v<U, std::any>) {
        return AnyText(item);
    } else if constexpr (IsOptional<U>::value) {
        return item.has_value() ? ItemText(*item) : std::u16string(u"null");
    } else if constexpr (IsWeakPtr<U>::value) {
        auto locked = item.lock();
        return locked ? ItemText(*locked) : std::u16string(u"null");
    } else if constexpr (std::is_pointer_v<U> || IsSmartPointer<U>::value) {
        return item ? ItemText(*item) : std::u16string(u"null");
    } else if constexpr (std::is_null_pointer_v<U>) {
        return u"null";
    } else if constexpr (requires {
                             { item.ToString() } -> std::convertible_to<std::u16string>;
                         }) {
        return item.ToString();
    } else if constexpr (requires {
                             { item.ToString() } -> std::convertible_to<std::string>;
                         }) {
        return engine::ToUtf16(item.ToString());
    } else if constexpr (requires(std::ostream & os) { os << item; }) {
        std::ostringstream out;
        out << item;
        return engine::ToUtf16(out.str());
    } else {
        static_assert(sizeof(U) == 0,
                      "item type has no text: give it a ToString() member or an operator<<");
    }
}

template <typename T>
std::u16string ItemText(const T& item) {
    return ItemTextOf(item);
}

// Joins the items' texts: each followed by the separator, the last separator dropped, the whole
// between prefix and suffix.
template <typename Range>
std::u16string JoinItemTexts(const Range& items, std::u16string_view separator,
                             std::u16string_view prefix, std::u16string_view suffix) {
    std::u16string text(prefix);
    bool any = false;
    for (const auto& item : items) {
        text += ItemText(item);
        text += separator;
        any = true;
    }
    if (any) text.resize(text.size() - separator.size());
    text += suffix;
    return text;
}

}  // namespace Extensions::Detail
