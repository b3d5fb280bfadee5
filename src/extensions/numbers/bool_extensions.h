/*
 * Stateless functions that choose their result by testing a single bool.
 */
#pragma once
// Truth values as numbers, texts or any pair of values.
#include <string>
#include <string_view>
#include <type_traits>

namespace Extensions::BoolExtensions {

constexpr bool Toggled(bool b) {
    return !b;
}
constexpr float ToFloat(bool b) {
    return b ? 1.0f : 0.0f;
}
constexpr int ToInt(bool b) {
    return b ? 1 : 0;
}
inline std::u16string ToCustomString(bool b, std::u16string_view trueText,
                                     std::u16string_view falseText) {
    return std::u16string(b ? trueText : falseText);
}
// Only trueValue decides T, because type_identity_t keeps falseValue out of deduction; Map(b,
// 1.5f, 0) therefore compiles with T = float and converts the 0.
template <typename T>
T Map(bool b, T trueValue, std::type_identity_t<T> falseValue) {
    return b ? trueValue : falseValue;
}

}  // namespace Extensions::BoolExtensions
