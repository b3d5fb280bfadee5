#include "extensions/collections/item_text.h"

#include <cxxabi.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <memory>

#include "compat/charconv.h"

namespace Extensions::Detail {
namespace {

// Widens byte by byte, so it is right only for ASCII input.
std::u16string Ascii(std::string_view text) {
    return std::u16string(text.begin(), text.end());
}

template <typename F>
std::u16string FloatText(F value) {
    if (std::isnan(value)) return u"NaN";
    if (std::isinf(value)) return value > 0 ? u"Infinity" : u"-Infinity";
    char buffer[64];
    auto result = compat::to_chars(buffer, buffer + sizeof buffer, value);
    std::u16string text = Ascii(compat::Written(buffer, result));
    for (auto& c : text) {
        if (c == u'e') c = u'E';
    }
    return text;
}

template <typename... Ts>
bool TryAnyText(const std::any& item, std::u16string& text) {
    // Stops at the first exact type match; with none, text stays untouched.
    return ((item.type() == typeid(Ts) ? (text = ItemText(std::any_cast<const Ts&>(item)), true)
                                       : false) ||
            ...);
}

}  // namespace

std::string TypeName(const std::type_info& type) {
    int status = 0;
    // __cxa_demangle allocates with malloc, hence std::free.
    std::unique_ptr<char, void (*)(void*)> demangled(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    return status == 0 && demangled ? std::string(demangled.get()) : std::string(type.name());
}

std::u16string NumberText(long long value) {
    return Ascii(std::to_string(value));
}
std::u16string NumberText(unsigned long long value) {
    return Ascii(std::to_string(value));
}
std::u16string NumberText(float value) {
    return FloatText(value);
}
std::u16string NumberText(double value) {
    return FloatText(value);
}

std::u16string AnyText(const std::any& item) {
    if (!item.has_value()) return u"null";
    std::u16string text;
    if (TryAnyText<std::u16string, std::string, const char16_t*, const char*, char16_t, char, bool,
                   std::int8_t, std::uint8_t, std::int16_t, std::uint16_t, std::int32_t,
                   std::uint32_t, long, unsigned long, long long, unsigned long long, float,
                   double>(item, text)) {
        return text;
    }
    return engine::ToUtf16(TypeName(item.type()));
}

}  // namespace Extensions::Detail
