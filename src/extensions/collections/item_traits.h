#pragma once
// What "a missing item" and "the default value" mean for the generic collection operations.
// Only item types that can be missing have a missing item: raw and smart pointers, std::optional,
// an untyped item (std::any) and anything comparable with nullptr. A weak pointer whose target is
// gone counts as missing, like a destroyed object. Value items are never missing.
#include <any>
#include <memory>
#include <optional>
#include <type_traits>

namespace Extensions::Detail {

template <typename T>
struct IsOptional : std::false_type {};
template <typename T>
struct IsOptional<std::optional<T>> : std::true_type {};

template <typename T>
struct IsWeakPtr : std::false_type {};
template <typename T>
struct IsWeakPtr<std::weak_ptr<T>> : std::true_type {};

template <typename T>
concept CanBeMissing = IsOptional<T>::value || IsWeakPtr<T>::value || std::is_same_v<T, std::any> ||
    std::is_pointer_v<T> || std::is_null_pointer_v<T> || requires(const T& item) {
    { item == nullptr } -> std::convertible_to<bool>;
};

template <typename T>
bool IsMissing(const T& item) {
    if constexpr (IsOptional<T>::value) {
        return !item.has_value();
    } else if constexpr (IsWeakPtr<T>::value) {
        return item.expired();
    } else if constexpr (std::is_same_v<T, std::any>) {
        return !item.has_value();
    } else if constexpr (std::is_null_pointer_v<T>) {
        return true;
    } else if constexpr (CanBeMissing<T>) {
        return item == nullptr;
    } else {
        return false;
    }
}

// No item: null for items that can be missing, zero for numbers, a value-initialised T otherwise.
template <typename T>
T DefaultValue() {
    return T{};
}

}  // namespace Extensions::Detail
