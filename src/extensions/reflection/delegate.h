#pragma once
// A multicast delegate that records, when a handler is bound, what the platform's delegates let
// one read back: the description of the method called (name, access, static and inheritance
// marks) and the target object with the short name of its run-time type.
//
// Descriptions come from TypeRegistry: binding a registered member function (or static function)
// finds its description there; an unregistered one raises InvalidOperationException unless a
// description is given. A delegate without entries is the platform's missing delegate: invoking
// it, or asking for its method or target, raises the missing-object error.
//
// Combining (+) appends the other's invocation list; removing (-) takes away the last occurrence
// of the other's whole invocation list, as the platform does.
#include <array>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <typeindex>
#include <utility>
#include <vector>

#include "engine/errors.h"
#include "extensions/reflection/method_info.h"
#include "extensions/reflection/type_registry.h"

namespace Extensions {

namespace Detail {
inline constexpr const char* kMissingDelegateMessage =
    "Object reference not set to an instance of an object.";

// The description of a registered function, looked up in the registration of Owner (the class
// of a member function), then in every registered type.
template <typename Owner, typename P>
const MethodInfo& RegisteredMethod(P function) {
    if constexpr (!std::is_void_v<Owner>) {
        if (const TypeInfo* info = TypeRegistry::Find<Owner>()) {
            if (const MethodInfo* m = info->FindMethod(function)) return *m;
        }
    }
    // A derived type may register a method that a base class declares.
    for (const TypeInfo* info : TypeRegistry::All()) {
        if (const MethodInfo* m = info->FindMethod(function)) return *m;
    }
    throw engine::InvalidOperationException("The method is not registered with its type.");
}

template <typename P>
struct MemberOwner;
template <typename R, typename C, typename... A>
struct MemberOwner<R (C::*)(A...)> {
    using Type = C;
};
template <typename R, typename C, typename... A>
struct MemberOwner<R (C::*)(A...) const> {
    using Type = C;
};
template <typename R, typename C, typename... A>
struct MemberOwner<R (C::*)(A...) noexcept> {
    using Type = C;
};
template <typename R, typename C, typename... A>
struct MemberOwner<R (C::*)(A...) const noexcept> {
    using Type = C;
};
}  // namespace Detail

template <typename Signature>
class Delegate;

template <typename R, typename... Args>
class Delegate<R(Args...)> {
  public:
    // One bound call.
    struct Entry {
        const void* target = nullptr;   // the most derived object; nullptr for a static method
        std::u16string targetTypeName;  // short name of the target's run-time type
        std::shared_ptr<const MethodInfo> method;
        std::function<R(Args...)> call;
        // Identity of the bound function, for equality and removal.
        std::type_index kind = std::type_index(typeid(void));
        std::array<unsigned char, 2 * sizeof(void*)> key{};

        bool SameAs(const Entry& o) const {
            return target == o.target && kind == o.kind && key == o.key;
        }
    };

    // The missing delegate.
    Delegate() = default;
    Delegate(std::nullptr_t) {}  // NOLINT(google-explicit-constructor)

    // An instance method of target, described by its class's registration.
    template <typename T, typename P>
    requires std::is_member_function_pointer_v<P>
    static Delegate Bind(T& target, P method) {
        return Bind(target, method,
                    Detail::RegisteredMethod<typename Detail::MemberOwner<P>::Type>(method));
    }
    template <typename T, typename P>
    requires std::is_member_function_pointer_v<P>
    static Delegate Bind(T& target, P method, MethodInfo description) {
        Entry e;
        e.target = MostDerived(&target);
        e.targetTypeName = TypeNames::ShortNameOf(typeid(target));
        e.method = std::make_shared<const MethodInfo>(std::move(description));
        T* self = &target;
        e.call = [self, method](Args... args) -> R {
            return (self->*method)(std::forward<Args>(args)...);
        };
        SetKey(e, method);
        return Delegate(std::move(e));
    }
    // A static method, described by the registration of the type that declares it.
    static Delegate Bind(R (*function)(Args...)) {
        return Bind(function, Detail::RegisteredMethod<void>(function));
    }
    static Delegate Bind(R (*function)(Args...), MethodInfo description) {
        Entry e;
        e.method = std::make_shared<const MethodInfo>(std::move(description));
        e.call = function;
        SetKey(e, function);
        return Delegate(std::move(e));
    }

    explicit operator bool() const { return !entries_.empty(); }
    bool IsMissing() const { return entries_.empty(); }

    // Calls every entry in order; the result is the last one's.
    R Invoke(Args... args) const {
        if (entries_.empty()) throw engine::MissingObjectException(Detail::kMissingDelegateMessage);
        const auto snapshot = entries_;
        for (std::size_t i = 0; i + 1 < snapshot.size(); ++i) snapshot[i].call(args...);
        return snapshot.back().call(args...);
    }
    R operator()(Args... args) const { return Invoke(args...); }

    // The method and target of the last entry.
    const MethodInfo& Method() const { return *Last().method; }
    const void* Target() const { return Last().target; }
    const std::u16string& TargetTypeName() const { return Last().targetTypeName; }

    // Each entry as a delegate of its own, in invocation order.
    std::vector<Delegate> GetInvocationList() const {
        if (entries_.empty()) throw engine::MissingObjectException(Detail::kMissingDelegateMessage);
        std::vector<Delegate> out;
        for (const Entry& e : entries_) out.push_back(Delegate(e));
        return out;
    }
    const std::vector<Entry>& entries() const { return entries_; }

    friend Delegate operator+(const Delegate& a, const Delegate& b) {
        Delegate out = a;
        out.entries_.insert(out.entries_.end(), b.entries_.begin(), b.entries_.end());
        return out;
    }
    Delegate& operator+=(const Delegate& other) { return *this = *this + other; }
    friend Delegate operator-(const Delegate& a, const Delegate& b) {
        Delegate out = a;
        const std::size_t n = b.entries_.size();
        if (n == 0 || n > a.entries_.size()) return out;
        for (std::size_t start = a.entries_.size() - n + 1; start-- > 0;) {
            bool match = true;
            for (std::size_t k = 0; k < n && match; ++k)
                match = a.entries_[start + k].SameAs(b.entries_[k]);
            if (match) {
                out.entries_.erase(out.entries_.begin() + static_cast<std::ptrdiff_t>(start),
                                   out.entries_.begin() + static_cast<std::ptrdiff_t>(start + n));
                break;
            }
        }
        return out;
    }
    Delegate& operator-=(const Delegate& other) { return *this = *this - other; }

    // The same targets and functions in the same order.
    friend bool operator==(const Delegate& a, const Delegate& b) {
        if (a.entries_.size() != b.entries_.size()) return false;
        for (std::size_t i = 0; i < a.entries_.size(); ++i) {
            if (!a.entries_[i].SameAs(b.entries_[i])) return false;
        }
        return true;
    }

  private:
    explicit Delegate(Entry e) { entries_.push_back(std::move(e)); }

    const Entry& Last() const {
        if (entries_.empty()) throw engine::MissingObjectException(Detail::kMissingDelegateMessage);
        return entries_.back();
    }
    template <typename T>
    static const void* MostDerived(T* p) {
        if constexpr (std::is_polymorphic_v<T>) {
            return dynamic_cast<const void*>(p);
        } else {
            return p;
        }
    }
    template <typename P>
    static void SetKey(Entry& e, P function) {
        static_assert(sizeof(P) <= sizeof(e.key), "function pointer too large");
        e.kind = std::type_index(typeid(P));
        std::memcpy(e.key.data(), &function, sizeof function);
    }

    std::vector<Entry> entries_;
};

}  // namespace Extensions
