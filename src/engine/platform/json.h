#pragma once
// JSON of plain objects. A type takes part by declaring its serialisable fields, in order:
//
//     struct Progress { int level = 0; std::string name; std::vector<float> times; };
//     ENGINE_JSON_FIELDS(Progress, level, name, times)      // beside the type, same namespace
//
// (ENGINE_JSON_FRIEND_FIELDS inside the class body reaches private fields; a hand-written
// `auto JsonFieldsOf(const T*)` returning a tuple of JsonField can rename or add base fields.)
//
// Writing gives one object with the fields by name in declaration order, without indentation:
// {"level":3,"name":"x","times":[0.5]}. Reading matches fields by name: a field missing from the
// text keeps the value it had (its default), an unknown member is ignored, and a member of the
// wrong type, or a number that does not fit the field, raises JsonException naming the field.
//
// Field types: bool, integers and enumerations (as numbers), float and double, std::string,
// std::vector, std::optional (null when empty), std::map<std::string, T>, JsonValue (any JSON
// kept as is) and declared types, nested freely. Floats are written in their shortest form that
// reads back to the same float; a non-finite number is written as null and null reads back into a
// floating field as NaN.
#include <cmath>
#include <concepts>
#include <cstdint>
#include <limits>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/errors.h"
#include "engine/math/color.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector.h"

namespace engine {

// Keeps members in the order written, so objects come out in field order.
using JsonValue = nlohmann::ordered_json;

// A JSON text that cannot be read: invalid syntax, or a member that does not fit its field.
class JsonException : public ArgumentException {
  public:
    explicit JsonException(const std::string& message, std::string field = {})
        : ArgumentException(message), field_(std::move(field)) {}
    // The dotted path of the field at fault ("inner.items[2]"); empty for the text as a whole.
    const std::string& Field() const { return field_; }
    const char* KindName() const override { return "JsonException"; }

  private:
    std::string field_;
};

template <class Owner, class Member>
struct JsonField {
    const char* name;
    Member Owner::*member;
};

// A type whose fields are declared (found by argument-dependent lookup on a `const T*`).
template <class T>
concept JsonDeclared = requires(const T* p) {
    JsonFieldsOf(p);
};

template <class Base>
auto JsonFieldsOfBase() {
    return JsonFieldsOf(static_cast<const Base*>(nullptr));
}

namespace Json {

// Objects and arrays nest at most this deep in a text that Parse accepts.
inline constexpr int kMaxDepth = 256;

// Parses a whole JSON text (nothing may follow it), in time linear in its length: members keep
// the order written, and a key written twice in one object keeps its first place and its last
// value. Every failure, whatever its cause (invalid syntax, a number beyond a double, nesting
// deeper than kMaxDepth), raises JsonException naming the field where the parser stopped, when
// it stopped inside one.
JsonValue Parse(std::string_view text);
// Adds a member at the end of object without looking for the key (which the caller knows is
// new): building an object of n members this way costs n steps, where operator[] searches.
void AppendMember(JsonValue& object, std::string key, JsonValue value);
// Writes without indentation; malformed UTF-8 in strings is written as U+FFFD.
std::string Write(const JsonValue& value);

template <class T>
JsonValue ToValue(const T& value);
// Reads value into target; `field` names it in errors.
template <class T>
void FromValue(const JsonValue& value, T& target, const std::string& field = {});

// The JSON text of value, without indentation.
template <class T>
std::string ToJson(const T& value) {
    return Write(ToValue(value));
}

// A new T with the fields found in text; the others keep their defaults.
template <class T>
T FromJson(std::string_view text) {
    T target{};
    FromValue(Parse(text), target);
    return target;
}

// As FromJson, but a text that is empty, only white space, or `null` gives none.
template <class T>
std::optional<T> FromJsonOrNone(std::string_view text);

// Reads the fields found in text into an existing object; the others are left as they are.
template <class T>
void FromJsonOverwrite(std::string_view text, T& target) {
    FromValue(Parse(text), target);
}

}  // namespace Json

// ---- Implementation ---------------------------------------------------------------------------

namespace json_detail {

template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {};

template <class T>
struct IsOptional : std::false_type {};
template <class T>
struct IsOptional<std::optional<T>> : std::true_type {};

template <class T>
struct IsStringMap : std::false_type {};
template <class T, class C, class A>
struct IsStringMap<std::map<std::string, T, C, A>> : std::true_type {};

[[noreturn]] void ThrowWrongType(const std::string& field, const char* expected,
                                 const JsonValue& found);
[[noreturn]] void ThrowOutOfRange(const std::string& field, const JsonValue& found,
                                  const char* target);
std::string Member(const std::string& field, const char* name);
std::string Element(const std::string& field, std::size_t index);
// The shortest decimal that reads back as f, held in a double so it is written that way.
double ShortestFloat(float f);
bool IsBlankOrNull(std::string_view text);

template <class T>
constexpr const char* IntegerName() {
    if constexpr (std::is_signed_v<T>) {
        if constexpr (sizeof(T) == 1)
            return "an 8-bit integer";
        else if constexpr (sizeof(T) == 2)
            return "a 16-bit integer";
        else if constexpr (sizeof(T) == 4)
            return "a 32-bit integer";
        else
            return "a 64-bit integer";
    } else {
        if constexpr (sizeof(T) == 1)
            return "an unsigned 8-bit integer";
        else if constexpr (sizeof(T) == 2)
            return "an unsigned 16-bit integer";
        else if constexpr (sizeof(T) == 4)
            return "an unsigned 32-bit integer";
        else
            return "an unsigned 64-bit integer";
    }
}

template <class I>
void ReadInteger(const JsonValue& value, I& target, const std::string& field) {
    if (value.is_number_unsigned()) {
        auto v = value.get<std::uint64_t>();
        if (v > static_cast<std::uint64_t>(std::numeric_limits<I>::max()))
            ThrowOutOfRange(field, value, IntegerName<I>());
        target = static_cast<I>(v);
    } else if (value.is_number_integer()) {
        auto v = value.get<std::int64_t>();
        if constexpr (std::is_unsigned_v<I>) {
            if (v < 0) ThrowOutOfRange(field, value, IntegerName<I>());
            if (static_cast<std::uint64_t>(v) > std::numeric_limits<I>::max())
                ThrowOutOfRange(field, value, IntegerName<I>());
        } else {
            if (v < static_cast<std::int64_t>(std::numeric_limits<I>::min()) ||
                v > static_cast<std::int64_t>(std::numeric_limits<I>::max()))
                ThrowOutOfRange(field, value, IntegerName<I>());
        }
        target = static_cast<I>(v);
    } else {
        ThrowWrongType(field, "an integer", value);
    }
}

}  // namespace json_detail

namespace Json {

template <class T>
JsonValue ToValue(const T& value) {
    using namespace json_detail;
    if constexpr (std::is_same_v<T, JsonValue>) {
        return value;
    } else if constexpr (std::is_same_v<T, bool>) {
        return JsonValue(value);
    } else if constexpr (std::is_enum_v<T>) {
        return JsonValue(static_cast<std::underlying_type_t<T>>(value));
    } else if constexpr (std::is_integral_v<T>) {
        if constexpr (std::is_signed_v<T>)
            return JsonValue(static_cast<std::int64_t>(value));
        else
            return JsonValue(static_cast<std::uint64_t>(value));
    } else if constexpr (std::is_same_v<T, float>) {
        return std::isfinite(value) ? JsonValue(ShortestFloat(value)) : JsonValue(nullptr);
    } else if constexpr (std::is_floating_point_v<T>) {
        return std::isfinite(value) ? JsonValue(static_cast<double>(value)) : JsonValue(nullptr);
    } else if constexpr (std::is_convertible_v<const T&, std::string_view>) {
        return JsonValue(std::string(std::string_view(value)));
    } else if constexpr (IsOptional<T>::value) {
        return value ? ToValue(*value) : JsonValue(nullptr);
    } else if constexpr (IsVector<T>::value) {
        JsonValue out = JsonValue::array();
        for (const auto& item : value) out.push_back(ToValue(item));
        return out;
    } else if constexpr (IsStringMap<T>::value) {
        JsonValue out = JsonValue::object();
        // A map's keys are distinct: no search needed.
        for (const auto& [key, item] : value) AppendMember(out, key, ToValue(item));
        return out;
    } else if constexpr (JsonDeclared<T>) {
        JsonValue out = JsonValue::object();
        std::apply([&](const auto&... f) { ((out[f.name] = ToValue(value.*(f.member))), ...); },
                   JsonFieldsOf(static_cast<const T*>(nullptr)));
        return out;
    } else {
        static_assert(JsonDeclared<T>,
                      "no JSON form for this type: declare its fields with ENGINE_JSON_FIELDS");
    }
}

template <class T>
void FromValue(const JsonValue& value, T& target, const std::string& field) {
    using namespace json_detail;
    if constexpr (std::is_same_v<T, JsonValue>) {
        target = value;
    } else if constexpr (std::is_same_v<T, bool>) {
        if (!value.is_boolean()) ThrowWrongType(field, "a boolean", value);
        target = value.get<bool>();
    } else if constexpr (std::is_enum_v<T>) {
        std::underlying_type_t<T> raw{};
        ReadInteger(value, raw, field);
        target = static_cast<T>(raw);
    } else if constexpr (std::is_integral_v<T>) {
        ReadInteger(value, target, field);
    } else if constexpr (std::is_floating_point_v<T>) {
        if (value.is_null()) {
            target = std::numeric_limits<T>::quiet_NaN();
        } else if (value.is_number()) {
            double v = value.get<double>();
            if (std::is_same_v<T, float> && std::isfinite(v) &&
                std::fabs(v) > static_cast<double>(std::numeric_limits<float>::max()))
                ThrowOutOfRange(field, value, "a 32-bit float");
            target = static_cast<T>(v);
        } else {
            ThrowWrongType(field, "a number", value);
        }
    } else if constexpr (std::is_same_v<T, std::string>) {
        if (!value.is_string()) ThrowWrongType(field, "a string", value);
        target = value.get<std::string>();
    } else if constexpr (IsOptional<T>::value) {
        if (value.is_null()) {
            target.reset();
        } else {
            typename T::value_type item{};
            FromValue(value, item, field);
            target = std::move(item);
        }
    } else if constexpr (IsVector<T>::value) {
        if (!value.is_array()) ThrowWrongType(field, "an array", value);
        T items;
        items.reserve(value.size());
        for (std::size_t i = 0; i < value.size(); ++i) {
            typename T::value_type item{};
            FromValue(value[i], item, Element(field, i));
            items.push_back(std::move(item));
        }
        target = std::move(items);
    } else if constexpr (IsStringMap<T>::value) {
        if (!value.is_object()) ThrowWrongType(field, "an object", value);
        T items;
        for (const auto& [key, item] : value.items()) {
            typename T::mapped_type read{};
            FromValue(item, read, Member(field, key.c_str()));
            items.insert_or_assign(key, std::move(read));
        }
        target = std::move(items);
    } else if constexpr (JsonDeclared<T>) {
        if (!value.is_object()) ThrowWrongType(field, "an object", value);
        std::apply(
            [&](const auto&... f) {
                auto readOne = [&](const auto& one) {
                    auto found = value.find(one.name);
                    if (found != value.end())
                        FromValue(*found, target.*(one.member), Member(field, one.name));
                };
                (readOne(f), ...);
            },
            JsonFieldsOf(static_cast<const T*>(nullptr)));
    } else {
        static_assert(JsonDeclared<T>,
                      "no JSON form for this type: declare its fields with ENGINE_JSON_FIELDS");
    }
}

template <class T>
std::optional<T> FromJsonOrNone(std::string_view text) {
    if (json_detail::IsBlankOrNull(text)) return std::nullopt;
    return FromJson<T>(text);
}

}  // namespace Json

// The engine's math types, written as their components by name.
inline auto JsonFieldsOf(const Vector2*) {
    return std::make_tuple(JsonField<Vector2, float>{"x", &Vector2::x},
                           JsonField<Vector2, float>{"y", &Vector2::y});
}
inline auto JsonFieldsOf(const Vector3*) {
    return std::make_tuple(JsonField<Vector3, float>{"x", &Vector3::x},
                           JsonField<Vector3, float>{"y", &Vector3::y},
                           JsonField<Vector3, float>{"z", &Vector3::z});
}
inline auto JsonFieldsOf(const Vector4*) {
    return std::make_tuple(
        JsonField<Vector4, float>{"x", &Vector4::x}, JsonField<Vector4, float>{"y", &Vector4::y},
        JsonField<Vector4, float>{"z", &Vector4::z}, JsonField<Vector4, float>{"w", &Vector4::w});
}
inline auto JsonFieldsOf(const Quaternion*) {
    return std::make_tuple(JsonField<Quaternion, float>{"x", &Quaternion::x},
                           JsonField<Quaternion, float>{"y", &Quaternion::y},
                           JsonField<Quaternion, float>{"z", &Quaternion::z},
                           JsonField<Quaternion, float>{"w", &Quaternion::w});
}
inline auto JsonFieldsOf(const Color*) {
    return std::make_tuple(
        JsonField<Color, float>{"r", &Color::r}, JsonField<Color, float>{"g", &Color::g},
        JsonField<Color, float>{"b", &Color::b}, JsonField<Color, float>{"a", &Color::a});
}
inline auto JsonFieldsOf(const Color32*) {
    using C = Color32;
    return std::make_tuple(
        JsonField<C, std::uint8_t>{"r", &C::r}, JsonField<C, std::uint8_t>{"g", &C::g},
        JsonField<C, std::uint8_t>{"b", &C::b}, JsonField<C, std::uint8_t>{"a", &C::a});
}

}  // namespace engine

// ---- Field-list macros ------------------------------------------------------------------------

#define ENGINE_JSON_PARENS ()
#define ENGINE_JSON_EXPAND(...) \
    ENGINE_JSON_EXPAND3(ENGINE_JSON_EXPAND3(ENGINE_JSON_EXPAND3(ENGINE_JSON_EXPAND3(__VA_ARGS__))))
#define ENGINE_JSON_EXPAND3(...) \
    ENGINE_JSON_EXPAND2(ENGINE_JSON_EXPAND2(ENGINE_JSON_EXPAND2(ENGINE_JSON_EXPAND2(__VA_ARGS__))))
#define ENGINE_JSON_EXPAND2(...) \
    ENGINE_JSON_EXPAND1(ENGINE_JSON_EXPAND1(ENGINE_JSON_EXPAND1(ENGINE_JSON_EXPAND1(__VA_ARGS__))))
#define ENGINE_JSON_EXPAND1(...) __VA_ARGS__
#define ENGINE_JSON_FOR_EACH(Type, ...) \
    __VA_OPT__(ENGINE_JSON_EXPAND(ENGINE_JSON_FOR_EACH_STEP(Type, __VA_ARGS__)))
#define ENGINE_JSON_FOR_EACH_STEP(Type, field, ...) \
    ENGINE_JSON_FIELD_ENTRY(Type, field)            \
    __VA_OPT__(, ENGINE_JSON_FOR_EACH_AGAIN ENGINE_JSON_PARENS(Type, __VA_ARGS__))
#define ENGINE_JSON_FOR_EACH_AGAIN() ENGINE_JSON_FOR_EACH_STEP
#define ENGINE_JSON_FIELD_ENTRY(Type, field)           \
    ::engine::JsonField<Type, decltype(Type::field)> { \
#field, &Type::field                           \
    }

// Declares the serialisable fields of Type, by their own names; put it beside Type, in its
// namespace.
#define ENGINE_JSON_FIELDS(Type, ...)                                    \
    inline auto JsonFieldsOf(const Type*) {                              \
        return std::make_tuple(ENGINE_JSON_FOR_EACH(Type, __VA_ARGS__)); \
    }

// The same inside the body of Type, so private fields can take part.
#define ENGINE_JSON_FRIEND_FIELDS(Type, ...)                             \
    friend auto JsonFieldsOf(const Type*) {                              \
        return std::make_tuple(ENGINE_JSON_FOR_EACH(Type, __VA_ARGS__)); \
    }

// Fields of a type derived from a declared Base: the base's fields first, then its own.
#define ENGINE_JSON_DERIVED_FIELDS(Type, Base, ...)                                      \
    inline auto JsonFieldsOf(const Type*) {                                              \
        return std::tuple_cat(::engine::JsonFieldsOfBase<Base>(),                        \
                              std::make_tuple(ENGINE_JSON_FOR_EACH(Type, __VA_ARGS__))); \
    }
