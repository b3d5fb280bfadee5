/*
 * Turns registered fields into text: DumpObject walks a type's field list, and DumpFieldOf reads
 * one field through its registration and picks a format by the kind of the value. The instance
 * address passes through untyped, so it must be the address of the very type the fields were
 * registered for.
 */
#include "extensions/reflection/object_extensions.h"

#include "engine/runtime/format.h"
#include "engine/runtime/text_encoding.h"

namespace Extensions::ObjectExtensions::Detail {

std::u16string DumpObject(const TypeInfo* type, const void* instance, int recursionLevel) {
    if (recursionLevel > 4 || !type) return {};
    std::u16string out;
    for (const FieldInfo& field : type->fields) {
        out += DumpFieldOf(instance, field);
        // The line end is added even when the field's text is empty, so a bool field leaves a
        // blank line and the line count equals the field count.
        out += u'\n';
    }
    return out;
}

std::u16string DumpFieldOf(const void* instance, const FieldInfo& field) {
    try {
        const std::u16string access = field.IsPublic() ? u"public" : u"private";
        const std::u16string mark = field.IsStatic() ? u" static" : u"";
        // Instance readers dereference the address, so a null one must stop here. The throw ends
        // in the catch below and gives the empty text; static fields go on with the null address.
        if (!field.IsStatic() && !instance)
            throw engine::MissingObjectException(kMissingObjectMessage);
        const FieldValue value = field.GetValue(instance);
        const std::u16string name = engine::ToUtf16(field.name);
        switch (value.kind()) {
            case FieldValue::Kind::Null:
                // A missing value carries no type of its own, so the declared type's name comes
                // from the registration.
                return engine::Format(u"{0}{1} {2} {3} = {4}", access, mark, field.FieldTypeName(),
                                      name, u"null");
            case FieldValue::Kind::Byte:
                return engine::Format(u"{0}{1} {2} {3} = {4}", access, mark, u"byte", name,
                                      value.AsByte());
            case FieldValue::Kind::Int32:
                return engine::Format(u"{0}{1} {2} {3} = {4}", access, mark, u"int", name,
                                      value.AsInt32());
            case FieldValue::Kind::Int64:
                return engine::Format(u"{0}{1} {2} {3} = {4}L", access, mark, u"long", name,
                                      value.AsInt64());
            case FieldValue::Kind::Single:
                return engine::Format(u"{0}{1} {2} {3} = {4:0.000}f", access, mark, u"float", name,
                                      value.AsSingle());
            case FieldValue::Kind::Double:
                return engine::Format(u"{0}{1} {2} {3} = {4:0.000}", access, mark, u"double", name,
                                      value.AsDouble());
            case FieldValue::Kind::String:
                return engine::Format(u"{0}{1} {2} {3} = \"{4}\"", access, mark, u"string", name,
                                      value.AsString());
            case FieldValue::Kind::Collection:
                return engine::Format(u"{0}{1} {2} {3} = {4}", access, mark, field.FieldTypeName(),
                                      name, u"[]");
            // Kinds without a text form, such as a bool or a live engine object, leave the switch
            // for the empty return.
            case FieldValue::Kind::Other:
                break;
        }
    } catch (...) {
        // Whatever goes wrong while reading a field leaves its line empty.
    }
    return {};
}

}  // namespace Extensions::ObjectExtensions::Detail
