#pragma once
// A registered field: its name, access, static mark, declared type and how to read its value
// from an object of the registering type. Reading may fail (a reader given at registration may
// throw); the error reaches the caller.
#include <any>
#include <functional>
#include <string>

#include "extensions/reflection/annotated.h"
#include "extensions/reflection/field_value.h"
#include "extensions/reflection/member_access.h"

namespace Extensions {

struct FieldInfo : Annotated {
    std::string name;
    MemberAccess access = MemberAccess::Private;
    bool isStatic = false;
    // The declared type's full name, worked out when asked so that registration order does not
    // matter.
    std::u16string (*fieldTypeName)() = nullptr;
    // Reads the value from an object of the registering type (ignored for a static field).
    std::function<FieldValue(const void* instance)> reader;

    bool IsPublic() const { return access == MemberAccess::Public; }
    bool IsStatic() const { return isStatic; }
    std::u16string FieldTypeName() const {
        return fieldTypeName ? fieldTypeName() : std::u16string();
    }
    FieldValue GetValue(const void* instance) const { return reader(instance); }
};

}  // namespace Extensions
