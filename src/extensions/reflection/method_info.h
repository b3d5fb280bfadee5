#pragma once
// A registered method: its name, access and modifiers, and the function it names (a member
// function pointer, or a plain function pointer for a static method), by which a delegate
// finds the description of what it binds.
#include <any>
#include <string>
#include <vector>

#include "extensions/reflection/annotated.h"
#include "extensions/reflection/member_access.h"

namespace Extensions {

enum class MethodModifiers : unsigned {
    None = 0,
    Virtual = 1u << 0,
    Abstract = 1u << 1,
};

constexpr MethodModifiers operator|(MethodModifiers a, MethodModifiers b) {
    return static_cast<MethodModifiers>(static_cast<unsigned>(a) | static_cast<unsigned>(b));
}
constexpr bool HasModifier(MethodModifiers set, MethodModifiers m) {
    return (static_cast<unsigned>(set) & static_cast<unsigned>(m)) != 0;
}

struct MethodInfo : Annotated {
    std::string name;
    MemberAccess access = MemberAccess::Private;
    bool isStatic = false;
    bool isVirtual = false;
    bool isAbstract = false;
    // The function the description belongs to; empty for a description made by hand.
    std::any pointer;

    template <typename P>
    bool Names(P function) const {
        const P* p = std::any_cast<P>(&pointer);
        return p && *p == function;
    }
};

}  // namespace Extensions
