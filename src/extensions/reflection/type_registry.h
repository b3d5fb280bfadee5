#pragma once
// Per-type registration of fields and methods, in place of the platform's run-time reflection.
// A type registers once, usually through a namespace-scope `inline const bool` beside it:
//
//     inline const bool kPlayerRegistered =
//         Extensions::TypeRegistry::Register<Player>("Game.Player")
//             .Field("lives", &Player::lives, Extensions::MemberAccess::Private)
//             .StaticField("count", &Player::count, Extensions::MemberAccess::Public)
//             .Method("OnDeath", &Player::OnDeath, Extensions::MemberAccess::Public,
//                     Extensions::MethodModifiers::Virtual);
//
// Registering a type again replaces what was known of it. An annotation record may stand at most
// once on a declaration: a second one of the same type raises InvalidOperationException.
#include <any>
#include <map>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <utility>
#include <vector>

#include "engine/errors.h"
#include "extensions/reflection/field_value.h"
#include "extensions/reflection/type_info.h"
#include "extensions/reflection/type_name.h"

namespace Extensions {

template <typename T>
class TypeBuilder;

class TypeRegistry {
  public:
    // fullName is the dotted name ("Game.Player"); the short name is its last part.
    template <typename T>
    static TypeBuilder<T> Register(std::string_view fullName);

    static const TypeInfo* Find(const std::type_info& type);
    template <typename T>
    static const TypeInfo* Find() {
        return Find(typeid(T));
    }
    // The registration of an object's run-time type (its most derived type when T is
    // polymorphic), or nullptr.
    template <typename T>
    static const TypeInfo* FindOf(const T& object) {
        return Find(typeid(object));
    }
    // Every registered type, in no particular order.
    static std::vector<const TypeInfo*> All();

  private:
    template <typename T>
    friend class TypeBuilder;
    static TypeInfo& Entry(const std::type_info& type, std::string_view fullName);
    static std::map<std::type_index, TypeInfo>& Table();
};

namespace Detail {
// Throws InvalidOperationException when two records of one type stand on a declaration.
void CheckSingleAnnotations(const std::vector<std::any>& annotations,
                            const std::string& memberName);
}  // namespace Detail

template <typename T>
class TypeBuilder {
  public:
    // An instance field, of this type or of a base class of it.
    template <typename C, typename M>
    requires(std::is_base_of_v<C, T> &&
             !std::is_function_v<M>) TypeBuilder& Field(std::string name, M C::*member,
                                                        MemberAccess access,
                                                        std::vector<std::any> annotations = {}) {
        return Add(
            std::move(name), access, false, &TypeNames::FullName<M>,
            [member](const void* instance) {
                return FieldValue::Of(static_cast<const T*>(instance)->*member);
            },
            std::move(annotations));
    }
    // A static field: the variable itself.
    template <typename M>
    TypeBuilder& StaticField(std::string name, M* variable, MemberAccess access,
                             std::vector<std::any> annotations = {}) {
        return Add(
            std::move(name), access, true, &TypeNames::FullName<M>,
            [variable](const void*) { return FieldValue::Of(*variable); }, std::move(annotations));
    }
    // A field read through a reader of the object, declared as type M (for values that need
    // work to read; the reader may throw).
    template <typename M, typename Reader>
    requires std::is_invocable_v<Reader, const T&> TypeBuilder& FieldRead(
        std::string name, Reader reader, MemberAccess access, bool isStatic = false,
        std::vector<std::any> annotations = {}) {
        return Add(
            std::move(name), access, isStatic, &TypeNames::FullName<M>,
            [reader](const void* instance) {
                return FieldValue::Of(reader(*static_cast<const T*>(instance)));
            },
            std::move(annotations));
    }

    // A member function of this type or a base class of it.
    template <typename P>
    requires std::is_member_function_pointer_v<P> TypeBuilder& Method(
        std::string name, P method, MemberAccess access,
        MethodModifiers modifiers = MethodModifiers::None, std::vector<std::any> annotations = {}) {
        return AddMethod(std::move(name), std::any(method), access, false, modifiers,
                         std::move(annotations));
    }
    // A static member function.
    template <typename R, typename... Args>
    TypeBuilder& StaticMethod(std::string name, R (*function)(Args...), MemberAccess access,
                              std::vector<std::any> annotations = {}) {
        return AddMethod(std::move(name), std::any(function), access, true, MethodModifiers::None,
                         std::move(annotations));
    }

    // For `inline const bool registered = TypeRegistry::Register<T>(...)...;`.
    operator bool() const { return true; }  // NOLINT(google-explicit-constructor)
    TypeInfo& info() const { return *info_; }

  private:
    friend class TypeRegistry;
    explicit TypeBuilder(TypeInfo& info) : info_(&info) {}

    TypeBuilder& Add(std::string name, MemberAccess access, bool isStatic,
                     std::u16string (*typeName)(), std::function<FieldValue(const void*)> reader,
                     std::vector<std::any> annotations) {
        Detail::CheckSingleAnnotations(annotations, name);
        info_->fields.push_back({{std::move(annotations)},
                                 std::move(name),
                                 access,
                                 isStatic,
                                 typeName,
                                 std::move(reader)});
        return *this;
    }
    TypeBuilder& AddMethod(std::string name, std::any pointer, MemberAccess access, bool isStatic,
                           MethodModifiers modifiers, std::vector<std::any> annotations) {
        Detail::CheckSingleAnnotations(annotations, name);
        MethodInfo m;
        m.name = std::move(name);
        m.access = access;
        m.isStatic = isStatic;
        m.isVirtual = HasModifier(modifiers, MethodModifiers::Virtual);
        m.isAbstract = HasModifier(modifiers, MethodModifiers::Abstract);
        m.annotations = std::move(annotations);
        m.pointer = std::move(pointer);
        info_->methods.push_back(std::move(m));
        return *this;
    }

    TypeInfo* info_;
};

template <typename T>
TypeBuilder<T> TypeRegistry::Register(std::string_view fullName) {
    return TypeBuilder<T>(Entry(typeid(T), fullName));
}

}  // namespace Extensions
