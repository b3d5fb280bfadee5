#pragma once
// Per-type registration of enumeration members, in place of the platform's run-time reflection:
// member names, values, descriptions and linked annotations. Registered once per type, usually
// by a namespace-scope `inline const bool` next to the enumeration.
#include <any>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "engine/runtime/annotations.h"

namespace engine {

struct EnumMember {
    std::string name;
    std::int64_t value = 0;
    // Empty when the member has no description annotation.
    std::string description;
    // Further annotations, found by type with GetAnnotation<T>.
    std::vector<std::any> annotations;

    template <typename T>
    const T* GetAnnotation() const {
        return FindAnnotation<T>(annotations);
    }
};

struct EnumInfo {
    std::string typeName;  // namespace-qualified, as messages show it
    bool isFlags = false;
    std::vector<EnumMember> members;  // in declaration order

    const EnumMember* FindByValue(std::int64_t value) const {
        for (const auto& m : members) {
            if (m.value == value) return &m;
        }
        return nullptr;
    }
    const EnumMember* FindByName(std::string_view name) const {
        for (const auto& m : members) {
            if (m.name == name) return &m;
        }
        return nullptr;
    }
};

class EnumRegistry {
  public:
    template <typename E>
    static bool Register(std::string typeName, std::vector<EnumMember> members,
                         bool isFlags = false) {
        static_assert(std::is_enum_v<E>);
        Table()[std::type_index(typeid(E))] =
            EnumInfo{std::move(typeName), isFlags, std::move(members)};
        return true;
    }
    template <typename E>
    static const EnumInfo* Find() {
        auto it = Table().find(std::type_index(typeid(E)));
        return it == Table().end() ? nullptr : &it->second;
    }
    template <typename E>
    static const EnumMember* Member(E value) {
        const EnumInfo* info = Find<E>();
        return info ? info->FindByValue(static_cast<std::int64_t>(value)) : nullptr;
    }
    template <typename E>
    static std::optional<E> Parse(std::string_view name) {
        const EnumInfo* info = Find<E>();
        if (!info) return std::nullopt;
        const EnumMember* m = info->FindByName(name);
        if (!m) return std::nullopt;
        return static_cast<E>(m->value);
    }

  private:
    static std::map<std::type_index, EnumInfo>& Table() {
        static std::map<std::type_index, EnumInfo> table;
        return table;
    }
};

}  // namespace engine
