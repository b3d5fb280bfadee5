#pragma once
// Field-by-field text dumps of objects whose types register their fields with TypeRegistry.
//
// Dump lists one line per field of the object's run-time type (public and non-public, instance
// and static, in registration order), each the text of DumpField and a line end; with a
// recursionLevel above 4 it gives the empty text (recursionLevel has no other effect: fields
// holding objects are not dumped in turn). A type that registers no fields dumps as the empty
// text. A missing object raises the missing-object error.
//
// DumpField writes "{access}{ static} {type} {name} = {value}" by the value's exact run-time kind:
//   unsigned byte "byte", 32-bit integer "int", 64-bit integer "long" (value followed by L),
//   float "float" (three decimals and f), double "double" (three decimals), text "string" (in
//   double quotes), any collection the field type's full name with the value "[]", a missing value
//   the field type's full name with "null"; access is "public" or else "private". Any other kind,
//   and any error raised while reading the field, gives the empty text. Numbers are written in the
//   current culture.
#include <string>
#include <type_traits>

#include "engine/errors.h"
#include "extensions/reflection/field_info.h"
#include "extensions/reflection/field_value.h"
#include "extensions/reflection/type_info.h"
#include "extensions/reflection/type_registry.h"

namespace Extensions::ObjectExtensions {

namespace Detail {
inline constexpr const char* kMissingObjectMessage =
    "Object reference not set to an instance of an object.";

std::u16string DumpObject(const TypeInfo* type, const void* instance, int recursionLevel);
std::u16string DumpFieldOf(const void* instance, const FieldInfo& field);

// The address of the whole object, as the registered readers of its run-time type expect.
template <typename T>
const void* MostDerived(const T* p) {
    if constexpr (std::is_polymorphic_v<T>) {
        return dynamic_cast<const void*>(p);
    } else {
        return p;
    }
}
}  // namespace Detail

// obj may also be a raw or smart pointer to the object.
template <typename T>
std::u16string Dump(const T& obj, int recursionLevel = 0) {
    if (recursionLevel > 4) return {};
    if constexpr (std::is_pointer_v<T> || Extensions::Detail::kIsNullableHolder<T>) {
        if (!obj) throw engine::MissingObjectException(Detail::kMissingObjectMessage);
        return Dump(*obj, recursionLevel);
    } else {
        return Detail::DumpObject(TypeRegistry::FindOf(obj), Detail::MostDerived(&obj),
                                  recursionLevel);
    }
}

// One field of the object (or of the object a raw or smart pointer points to); fieldInfo belongs
// to the registration of the object's run-time type. With a missing object only static fields can
// be read; the others give the empty text.
template <typename T>
std::u16string DumpField(const T& obj, const FieldInfo& fieldInfo) {
    if constexpr (std::is_pointer_v<T> || Extensions::Detail::kIsNullableHolder<T>) {
        if (!obj) return Detail::DumpFieldOf(nullptr, fieldInfo);
        return DumpField(*obj, fieldInfo);
    } else {
        return Detail::DumpFieldOf(Detail::MostDerived(&obj), fieldInfo);
    }
}

}  // namespace Extensions::ObjectExtensions
