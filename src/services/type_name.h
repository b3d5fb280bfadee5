#pragma once
// Namespace-qualified type names as the framework's log lines and messages show them
// ("TesselEntity.StandaloneEncryptedStorageAdapter"). Framework types declare their own name with
// TESSEL_TYPE_NAME; any other type is named from the compiler's type information, with "::"
// written as ".", so a game's own adapter or data type gets a readable name without declaring it.
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>

namespace TesselEntity {

// The dotted name of a type from its run-time type information.
std::string RuntimeTypeName(const std::type_info& type);

namespace type_name_detail {
template <class T, class = void>
struct DeclaresOwnName : std::false_type {};
// Only a name declared by T itself counts: a derived type must not borrow its base's name.
template <class T>
struct DeclaresOwnName<T, std::void_t<typename T::TypeNameOwner>>
    : std::is_same<typename T::TypeNameOwner, T> {};
}  // namespace type_name_detail

// The namespace-qualified name of T: its declared name, else the dotted run-time name.
template <class T>
std::string QualifiedTypeName() {
    if constexpr (type_name_detail::DeclaresOwnName<T>::value) {
        return std::string(T::kTypeName);
    } else {
        return RuntimeTypeName(typeid(T));
    }
}

}  // namespace TesselEntity

// Declares a framework type's qualified name inside its class body.
#define TESSEL_TYPE_NAME(Self, Name) \
    using TypeNameOwner = Self;      \
    static constexpr std::string_view kTypeName = Name

// The same for a type whose base has a virtual TypeName(): the override yields the declared name
// for this exact type and the run-time name for an undeclared subclass.
#define TESSEL_TYPE_NAME_OVERRIDE(Self, Name)                                                  \
    TESSEL_TYPE_NAME(Self, Name);                                                              \
    std::string TypeName() const override {                                                    \
        return typeid(*this) == typeid(Self) ? std::string(kTypeName)                          \
                                             : ::TesselEntity::RuntimeTypeName(typeid(*this)); \
    }
