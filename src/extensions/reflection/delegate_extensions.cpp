/*
 * Builds signature text from a method's description: both outer functions take the modifier words,
 * add a space and end with the name converted to UTF-16. They differ only in the target type
 * placed before the name.
 */
#include "extensions/reflection/delegate_extensions.h"

#include "engine/runtime/text_encoding.h"

namespace Extensions::DelegateExtensions::Detail {
namespace {

std::u16string Modifiers(const MethodInfo& method) {
    std::u16string out;
    switch (method.access) {
        case MemberAccess::Public:
            out = u"public";
            break;
        case MemberAccess::Protected:
            out = u"protected";
            break;
        case MemberAccess::Private:
            out = u"private";
            break;
        // Other access adds no word, but a following mark keeps its leading space, as in "
        // static".
        default:
            break;
    }
    if (method.isStatic) out += u" static";
    // A method that is both counts as virtual.
    if (method.isVirtual) {
        out += u" virtual";
    } else if (method.isAbstract) {
        out += u" abstract";
    }
    return out;
}

}  // namespace

std::u16string MethodSignature(const MethodInfo& method) {
    // The space is added even after empty modifiers, giving " Log" for an unmarked method with
    // other access.
    return Modifiers(method) + u" " + engine::ToUtf16(method.name);
}

std::u16string TargetSignature(const MethodInfo& method, bool hasTarget,
                               std::u16string_view targetTypeName) {
    std::u16string out = Modifiers(method) + u" ";
    if (hasTarget) {
        out += targetTypeName;
        out += u'.';
    }
    return out + engine::ToUtf16(method.name);
}

}  // namespace Extensions::DelegateExtensions::Detail
