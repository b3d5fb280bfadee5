#pragma once
// The names of C++ types as the platform's type information spells them: full names
// ("System.Int32", "System.Collections.Generic.List`1[System.String]", "Game.Player") and short
// names ("Player"). Types registered with TypeRegistry or engine::EnumRegistry use their
// registered names; other class types are named after their C++ namespaces and class name.
#include <any>
#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/core/handle.h"
#include "engine/runtime/enum_registry.h"
#include "engine/runtime/text_encoding.h"

namespace Extensions::TypeNames {

// The registered full name of a type, or its name from the C++ spelling.
std::u16string FullNameOf(const std::type_info& type);
// The registered short name of a type, or the last part of its C++ name.
std::u16string ShortNameOf(const std::type_info& type);

// The fallback for types without a specialization. An enumeration is sought in EnumRegistry first;
// one not found there goes on to FullNameOf like a class.
template <typename T>
struct NameOf {
    static std::u16string Full() {
        if constexpr (std::is_enum_v<T>) {
            if (const engine::EnumInfo* info = engine::EnumRegistry::Find<T>()) {
                return engine::ToUtf16(info->typeName);
            }
        }
        return FullNameOf(typeid(T));
    }
};

// Dropping the outer const lets `const int` reach the entry for int. For `const Player*` the
// pointer entry passes `const Player` back here, where its const goes too.
template <typename T>
std::u16string FullName() {
    return NameOf<std::remove_cv_t<T>>::Full();
}

// Full specializations with fixed text, so these types never reach the registries. long and long
// long each need an entry because C++ treats them as distinct types even at equal width.
#define EXTENSIONS_BUILTIN_TYPE_NAME(Type, Text)      \
    template <>                                       \
    struct NameOf<Type> {                             \
        static std::u16string Full() { return Text; } \
    };
EXTENSIONS_BUILTIN_TYPE_NAME(bool, u"System.Boolean")
EXTENSIONS_BUILTIN_TYPE_NAME(char16_t, u"System.Char")
EXTENSIONS_BUILTIN_TYPE_NAME(char, u"System.Char")
EXTENSIONS_BUILTIN_TYPE_NAME(signed char, u"System.SByte")
EXTENSIONS_BUILTIN_TYPE_NAME(unsigned char, u"System.Byte")
EXTENSIONS_BUILTIN_TYPE_NAME(short, u"System.Int16")
EXTENSIONS_BUILTIN_TYPE_NAME(unsigned short, u"System.UInt16")
EXTENSIONS_BUILTIN_TYPE_NAME(int, u"System.Int32")
EXTENSIONS_BUILTIN_TYPE_NAME(unsigned int, u"System.UInt32")
EXTENSIONS_BUILTIN_TYPE_NAME(long, u"System.Int64")
EXTENSIONS_BUILTIN_TYPE_NAME(unsigned long, u"System.UInt64")
EXTENSIONS_BUILTIN_TYPE_NAME(long long, u"System.Int64")
EXTENSIONS_BUILTIN_TYPE_NAME(unsigned long long, u"System.UInt64")
EXTENSIONS_BUILTIN_TYPE_NAME(float, u"System.Single")
EXTENSIONS_BUILTIN_TYPE_NAME(double, u"System.Double")
EXTENSIONS_BUILTIN_TYPE_NAME(std::u16string, u"System.String")
EXTENSIONS_BUILTIN_TYPE_NAME(std::string, u"System.String")
EXTENSIONS_BUILTIN_TYPE_NAME(const char16_t*, u"System.String")
EXTENSIONS_BUILTIN_TYPE_NAME(const char*, u"System.String")
EXTENSIONS_BUILTIN_TYPE_NAME(std::any, u"System.Object")
#undef EXTENSIONS_BUILTIN_TYPE_NAME

template <typename T, typename A>
struct NameOf<std::vector<T, A>> {
    // The allocator is left out. A vector of vectors of int gives
    // "System.Collections.Generic.List`1[System.Collections.Generic.List`1[System.Int32]]".
    static std::u16string Full() {
        return u"System.Collections.Generic.List`1[" + FullName<T>() + u"]";
    }
};
template <typename T, std::size_t N>
struct NameOf<std::array<T, N>> {
    // The length N is not part of the name: three floats and four floats both give
    // "System.Single[]".
    static std::u16string Full() { return FullName<T>() + u"[]"; }
};
template <typename K, typename V, typename C, typename A>
struct NameOf<std::map<K, V, C, A>> {
    static std::u16string Full() {
        return u"System.Collections.Generic.Dictionary`2[" + FullName<K>() + u"," + FullName<V>() +
               u"]";
    }
};
// Borrows the name of the ordered map, so both kinds with std::string keys and int values give
// "System.Collections.Generic.Dictionary`2[System.String,System.Int32]".
template <typename K, typename V, typename H, typename E, typename A>
struct NameOf<std::unordered_map<K, V, H, E, A>> {
    static std::u16string Full() { return NameOf<std::map<K, V>>::Full(); }
};
template <typename T, typename C, typename A>
struct NameOf<std::set<T, C, A>> {
    static std::u16string Full() {
        return u"System.Collections.Generic.HashSet`1[" + FullName<T>() + u"]";
    }
};
template <typename T, typename H, typename E, typename A>
struct NameOf<std::unordered_set<T, H, E, A>> {
    static std::u16string Full() { return NameOf<std::set<T>>::Full(); }
};
// Unlike the pointers below, an optional shows in the name: an optional int is
// "System.Nullable`1[System.Int32]".
template <typename T>
struct NameOf<std::optional<T>> {
    static std::u16string Full() { return u"System.Nullable`1[" + FullName<T>() + u"]"; }
};
// References name what they refer to.
template <typename T>
struct NameOf<T*> {
    static std::u16string Full() { return FullName<T>(); }
};
template <typename T>
struct NameOf<std::shared_ptr<T>> {
    static std::u16string Full() { return FullName<T>(); }
};
template <typename T, typename D>
struct NameOf<std::unique_ptr<T, D>> {
    static std::u16string Full() { return FullName<T>(); }
};
template <typename T>
struct NameOf<engine::Handle<T>> {
    static std::u16string Full() { return FullName<T>(); }
};
}  // namespace Extensions::TypeNames
