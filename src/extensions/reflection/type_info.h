#pragma once
// What the registry knows of one type: its short and full names, its fields in declaration
// order (public and non-public, instance and static alike) and its methods.
#include <string>
#include <string_view>
#include <vector>

#include "extensions/reflection/field_info.h"
#include "extensions/reflection/method_info.h"

namespace Extensions {

struct TypeInfo {
    std::u16string name;      // "Player"
    std::u16string fullName;  // "Game.Player"
    std::vector<FieldInfo> fields;
    std::vector<MethodInfo> methods;

    const FieldInfo* FindField(std::string_view fieldName) const {
        for (const auto& f : fields) {
            if (f.name == fieldName) return &f;
        }
        return nullptr;
    }
    // The description of a member function or static function of this type, or nullptr.
    template <typename P>
    const MethodInfo* FindMethod(P function) const {
        for (const auto& m : methods) {
            if (m.Names(function)) return &m;
        }
        return nullptr;
    }
};

}  // namespace Extensions
