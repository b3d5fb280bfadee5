#include "extensions/graph/item_traits.h"

#include <cxxabi.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>

#include "compat/bit.h"
#include "compat/charconv.h"

namespace Extensions::Detail {

namespace {

// Widens each char to one UTF-16 unit without decoding, so the input must be plain ASCII.
std::u16string Ascii(const std::string& text) {
    return std::u16string(text.begin(), text.end());
}

std::string Demangled(const std::type_info& type) {
    int status = 0;
    // The demangler allocates its result with malloc, so the owner must release it with std::free,
    // not delete.
    std::unique_ptr<char, void (*)(void*)> name(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    return status == 0 && name ? std::string(name.get()) : std::string(type.name());
}

// Shortest round-trip digits, laid out as the platform's general format does: plain notation
// unless the exponent reaches the type's precision or is -5 or less.
template <typename F>
std::u16string FloatingText(F value, int precision) {
    if (std::isnan(value)) return u"NaN";
    if (std::isinf(value)) return value > 0 ? u"Infinity" : u"-Infinity";
    char buffer[64];
    auto result =
        compat::to_chars(buffer, buffer + sizeof buffer, value, compat::chars_format::scientific);
    std::string text(buffer, result.ptr);
    const bool negative = text[0] == '-';
    if (negative) text.erase(0, 1);
    const auto e = text.find('e');
    const int exponent = std::atoi(text.c_str() + e + 1);
    std::string digits;
    for (std::size_t i = 0; i < e; ++i) {
        if (text[i] != '.') digits += text[i];
    }
    while (digits.size() > 1 && digits.back() == '0') digits.pop_back();

    std::string out;
    if (exponent >= precision || exponent < -4) {
        out = digits.substr(0, 1);
        if (digits.size() > 1) out += "." + digits.substr(1);
        const int magnitude = std::abs(exponent);
        out += exponent < 0 ? "E-" : "E+";
        if (magnitude < 10) out += '0';
        out += std::to_string(magnitude);
    } else if (exponent >= 0) {
        const auto whole = static_cast<std::size_t>(exponent) + 1;
        if (digits.size() <= whole) {
            out = digits + std::string(whole - digits.size(), '0');
        } else {
            out = digits.substr(0, whole) + "." + digits.substr(whole);
        }
    } else {
        out = "0." + std::string(static_cast<std::size_t>(-exponent - 1), '0') + digits;
    }
    return Ascii(negative ? "-" + out : out);
}

// Counts nesting so that inner brackets don't end the skip early: "A<B<int>>::C" becomes "A::C".
std::string StripTemplateArguments(const std::string& name) {
    std::string out;
    int depth = 0;
    for (char c : name) {
        if (c == '<') {
            ++depth;
        } else if (c == '>') {
            --depth;
        } else if (depth == 0) {
            out += c;
        }
    }
    return out;
}

}  // namespace

std::int32_t FloatHashCode(float value) {
    auto bits = compat::bit_cast<std::int32_t>(value);
    // +0 and -0 hash alike, and so do all NaNs.
    if (((static_cast<std::uint32_t>(bits) - 1) & 0x7FFFFFFFu) >= 0x7F800000u) bits &= 0x7F800000;
    return bits;
}

std::int32_t DoubleHashCode(double value) {
    auto bits = compat::bit_cast<std::uint64_t>(value);
    if (((bits - 1) & 0x7FFFFFFFFFFFFFFFull) >= 0x7FF0000000000000ull)
        bits &= 0x7FF0000000000000ull;
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(bits) ^
                                     static_cast<std::uint32_t>(bits >> 32));
}

std::u16string IntegerText(std::int64_t value) {
    return Ascii(std::to_string(value));
}
std::u16string UnsignedText(std::uint64_t value) {
    return Ascii(std::to_string(value));
}
std::u16string FloatText(float value) {
    return FloatingText(value, 7);
}
std::u16string DoubleText(double value) {
    return FloatingText(value, 15);
}

std::u16string FullTypeName(const std::type_info& type) {
    std::string name = StripTemplateArguments(Demangled(type));
    std::string out;
    for (std::size_t i = 0; i < name.size(); ++i) {
        if (name.compare(i, 2, "::") == 0) {
            out += '.';
            ++i;
        } else {
            out += name[i];
        }
    }
    return Ascii(out);
}

std::u16string ShortTypeName(const std::type_info& type) {
    std::string name = StripTemplateArguments(Demangled(type));
    // The arguments must be gone before this search, or "A::B<C::D>" would yield a piece of its
    // argument instead of "B".
    const auto colon = name.rfind("::");
    return Ascii(colon == std::string::npos ? name : name.substr(colon + 2));
}

}  // namespace Extensions::Detail
