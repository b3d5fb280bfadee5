#pragma once
// The signature texts of a delegate's targets. From the method a delegate calls:
//   access  "public", "protected" (derived types only), "private", or empty for other access
//   static  " static" for a static method
//   inheritance  " virtual" for a virtual method, else " abstract" for an abstract one
// GetTargetMethodSignature gives "{access}{static}{inheritance} {name}" and GetTargetSignature
// "{access}{static}{inheritance} {TargetType.}{name}", the target's type empty (and no ".")
// for a static method: "public Player.OnDeath", "public virtual Player.OnDeath",
// "private static Log". A missing delegate raises the missing-object error.
#include <string>
#include <string_view>

#include "extensions/reflection/delegate.h"
#include "extensions/reflection/method_info.h"

namespace Extensions::DelegateExtensions {

namespace Detail {
std::u16string MethodSignature(const MethodInfo& method);
std::u16string TargetSignature(const MethodInfo& method, bool hasTarget,
                               std::u16string_view targetTypeName);
}  // namespace Detail

// Of the method the delegate calls (its last entry's).
template <typename Signature>
std::u16string GetTargetMethodSignature(const Delegate<Signature>& d) {
    return Detail::MethodSignature(d.Method());
}

template <typename Signature>
std::u16string GetTargetSignature(const Delegate<Signature>& d) {
    return Detail::TargetSignature(d.Method(), d.Target() != nullptr, d.TargetTypeName());
}

// Every entry's GetTargetSignature, in invocation order, joined by separator.
template <typename Signature>
std::u16string GetInvocationListToString(const Delegate<Signature>& d,
                                         std::u16string_view separator) {
    std::u16string out;
    bool first = true;
    for (const Delegate<Signature>& entry : d.GetInvocationList()) {
        if (!first) out += separator;
        first = false;
        out += GetTargetSignature(entry);
    }
    return out;
}

}  // namespace Extensions::DelegateExtensions
