#include "extensions/reflection/field_value.h"

#include <cstdint>

namespace Extensions {
namespace {

// The value kinds a general object field is asked about, and the lists of them.
template <typename T>
bool TryOne(const std::any& value, FieldValue& out) {
    if (const T* p = std::any_cast<T>(&value)) {
        out = FieldValue::Of(*p);
        return true;
    }
    if (const std::vector<T>* list = std::any_cast<std::vector<T>>(&value)) {
        out = FieldValue::Of(*list);
        return true;
    }
    return false;
}

template <typename... Ts>
bool TryAll(const std::any& value, FieldValue& out) {
    return (TryOne<Ts>(value, out) || ...);
}

}  // namespace

FieldValue FieldValue::OfAny(const std::any& value) {
    if (!value.has_value()) return Null();
    FieldValue out = Other();
    TryAll<std::uint8_t, std::int32_t, long, long long, float, double, std::u16string, std::string,
           bool, std::any>(value, out);
    return out;
}

}  // namespace Extensions
