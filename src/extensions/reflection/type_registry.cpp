/*
 * Keeps the single table of registered types and answers lookups and names from it. Entry hands
 * out a reference that the builder then fills; std::map nodes do not move, so that reference and
 * the pointers from Find and All stay valid while other types are added.
 */
#include "extensions/reflection/type_registry.h"

#include <typeindex>

#include "engine/runtime/text_encoding.h"
#include "extensions/graph/item_traits.h"

namespace Extensions {

// Created on first use, so namespace-scope registrations can run in whatever order the source
// files are initialised.
std::map<std::type_index, TypeInfo>& TypeRegistry::Table() {
    static std::map<std::type_index, TypeInfo> table;
    return table;
}

TypeInfo& TypeRegistry::Entry(const std::type_info& type, std::string_view fullName) {
    TypeInfo& info = Table()[std::type_index(type)];
    // Drops the fields and methods of an earlier registration but keeps the entry's address, so
    // pointers already given out see the new contents.
    info = TypeInfo{};
    info.fullName = engine::ToUtf16(fullName);
    const auto dot = fullName.rfind('.');
    info.name =
        engine::ToUtf16(dot == std::string_view::npos ? fullName : fullName.substr(dot + 1));
    return info;
}

const TypeInfo* TypeRegistry::Find(const std::type_info& type) {
    auto& table = Table();
    auto it = table.find(std::type_index(type));
    return it == table.end() ? nullptr : &it->second;
}

std::vector<const TypeInfo*> TypeRegistry::All() {
    std::vector<const TypeInfo*> out;
    for (const auto& [type, info] : Table()) out.push_back(&info);
    return out;
}

namespace Detail {

void CheckSingleAnnotations(const std::vector<std::any>& annotations,
                            const std::string& memberName) {
    // Compares each pair once by held type, not by value; two empty records also count as the same
    // type.
    for (std::size_t i = 0; i < annotations.size(); ++i) {
        for (std::size_t j = i + 1; j < annotations.size(); ++j) {
            if (annotations[i].type() == annotations[j].type()) {
                throw engine::InvalidOperationException(
                    "An annotation of the same type stands twice on '" + memberName + "'.");
            }
        }
    }
}

}  // namespace Detail

namespace TypeNames {

std::u16string FullNameOf(const std::type_info& type) {
    if (const TypeInfo* info = TypeRegistry::Find(type)) return info->fullName;
    return Extensions::Detail::FullTypeName(type);
}

std::u16string ShortNameOf(const std::type_info& type) {
    if (const TypeInfo* info = TypeRegistry::Find(type)) return info->name;
    return Extensions::Detail::ShortTypeName(type);
}

}  // namespace TypeNames

}  // namespace Extensions
