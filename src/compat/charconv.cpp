#include "compat/charconv.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <string_view>

#define FMT_HEADER_ONLY
#include <fast_float/fast_float.h>
#include <fmt/format.h>

namespace compat {
namespace {

// Writes text into [first, last) as the standard functions do: all of it, or value_too_large.
to_chars_result Put(char* first, char* last, std::string_view text) {
    if (static_cast<std::size_t>(last - first) < text.size()) {
        return {last, std::errc::value_too_large};
    }
    std::memcpy(first, text.data(), text.size());
    return {first + text.size(), std::errc()};
}

// inf and nan are spelt as printf does in the C locale; nullptr when the value is finite.
template <class F>
const char* NonFinite(F value) {
    if (std::isnan(value)) return std::signbit(value) ? "-nan" : "nan";
    if (std::isinf(value)) return value < 0 ? "-inf" : "inf";
    return nullptr;
}

// The shortest round-trip digits and the decimal exponent of the first one, as {fmt} finds
// them (its default presentation writes the shortest digits in one notation or the other).
struct Digits {
    bool negative = false;
    std::string digits;
    int exponent = 0;
};

template <class F>
Digits ShortestDigits(F value) {
    fmt::memory_buffer buffer;
    fmt::format_to(std::back_inserter(buffer), "{}", value);
    std::string_view text(buffer.data(), buffer.size());
    Digits d;
    if (text[0] == '-') {
        d.negative = true;
        text.remove_prefix(1);
    }
    const auto e = text.find('e');
    int exponent = 0;
    if (e != std::string_view::npos) {
        std::from_chars(text.data() + e + (text[e + 1] == '+' ? 2 : 1), text.data() + text.size(),
                        exponent);
        text = text.substr(0, e);
    }
    const auto point = text.find('.');
    int before = static_cast<int>(point == std::string_view::npos ? text.size() : point);
    for (char c : text) {
        if (c == '.') continue;
        if (d.digits.empty() && c == '0') {
            --before;
            continue;
        }
        d.digits += c;
    }
    while (d.digits.size() > 1 && d.digits.back() == '0') d.digits.pop_back();
    if (d.digits.empty()) {
        d.digits = "0";
        d.exponent = 0;
    } else {
        d.exponent = exponent + before - 1;
    }
    return d;
}

std::string Scientific(const Digits& d) {
    std::string out = d.negative ? "-" : "";
    out += d.digits[0];
    if (d.digits.size() > 1) {
        out += '.';
        out.append(d.digits, 1);
    }
    out += d.exponent < 0 ? "e-" : "e+";
    const int magnitude = d.exponent < 0 ? -d.exponent : d.exponent;
    if (magnitude < 10) out += '0';
    out += std::to_string(magnitude);
    return out;
}

// A form without a fraction has as many characters as the exact integer, which is then the
// closest of that length and so the one to write.
template <class F>
std::string Fixed(F value, const Digits& d) {
    const int count = static_cast<int>(d.digits.size());
    if (d.exponent + 1 >= count) return fmt::format("{:.0f}", value);
    std::string out = d.negative ? "-" : "";
    if (d.exponent < 0) {
        out += "0.";
        out.append(static_cast<std::size_t>(-d.exponent - 1), '0');
        out += d.digits;
    } else {
        out.append(d.digits, 0, static_cast<std::size_t>(d.exponent) + 1);
        out += '.';
        out.append(d.digits, static_cast<std::size_t>(d.exponent) + 1);
    }
    return out;
}

std::string WithoutHexPrefix(std::string text) {
    const auto x = text.find("0x");
    if (x != std::string::npos) text.erase(x, 2);
    return text;
}

template <class F>
to_chars_result Shortest(char* first, char* last, F value, chars_format format, bool plain) {
    if (const char* text = NonFinite(value)) return Put(first, last, text);
    if (format == chars_format::hex) {
        return Put(first, last, WithoutHexPrefix(fmt::format("{:a}", value)));
    }
    const Digits d = ShortestDigits(value);
    if (format == chars_format::scientific) return Put(first, last, Scientific(d));
    if (format == chars_format::fixed) return Put(first, last, Fixed(value, d));
    if (plain) {
        const std::string fixed = Fixed(value, d);
        const std::string scientific = Scientific(d);
        return Put(first, last, fixed.size() <= scientific.size() ? fixed : scientific);
    }
    // general without a precision: %g's choice of notation (precision 6), the shortest digits.
    return Put(first, last, d.exponent < -4 || d.exponent >= 6 ? Scientific(d) : Fixed(value, d));
}

template <class F>
to_chars_result Precise(char* first, char* last, F value, chars_format format, int precision) {
    if (precision < 0) return Shortest(first, last, value, format, false);
    if (const char* text = NonFinite(value)) return Put(first, last, text);
    fmt::memory_buffer out;
    auto it = std::back_inserter(out);
    switch (format) {
        case chars_format::fixed:
            fmt::format_to(it, "{:.{}f}", value, precision);
            break;
        case chars_format::scientific:
            fmt::format_to(it, "{:.{}e}", value, precision);
            break;
        case chars_format::hex:
            return Put(first, last, WithoutHexPrefix(fmt::format("{:.{}a}", value, precision)));
        default:
            fmt::format_to(it, "{:.{}g}", value, precision);
            break;
    }
    return Put(first, last, std::string_view(out.data(), out.size()));
}

// fast_float reads like the standard function but returns infinity or zero where the text is
// beyond the type's range; the standard reports that and leaves the value alone.
template <class F>
from_chars_result Read(const char* first, const char* last, F& value, chars_format format) {
    F read{};
    unsigned flags = 0;
    if ((format & chars_format::scientific) == chars_format::scientific) {
        flags |= static_cast<unsigned>(fast_float::chars_format::scientific);
    }
    if ((format & chars_format::fixed) == chars_format::fixed) {
        flags |= static_cast<unsigned>(fast_float::chars_format::fixed);
    }
    if ((format & chars_format::hex) == chars_format::hex) {
        flags |= static_cast<unsigned>(fast_float::chars_format::hex);
    }
    const auto result =
        fast_float::from_chars(first, last, read, static_cast<fast_float::chars_format>(flags));
    if (result.ec != std::errc()) return {result.ptr, result.ec};
    const std::string_view text(first, static_cast<std::size_t>(result.ptr - first));
    const bool spelt = text.find_first_of("iInN") != std::string_view::npos;
    if (!spelt) {
        bool nonzero = false;
        for (char c : text) {
            if (c == 'e' || c == 'E') break;
            if (c >= '1' && c <= '9') nonzero = true;
        }
        if (std::isinf(read) || (read == 0 && nonzero)) {
            return {result.ptr, std::errc::result_out_of_range};
        }
    }
    value = read;
    return {result.ptr, std::errc()};
}

}  // namespace

to_chars_result to_chars(char* first, char* last, double value) {
    return Shortest(first, last, value, chars_format::general, true);
}
to_chars_result to_chars(char* first, char* last, float value) {
    return Shortest(first, last, value, chars_format::general, true);
}
to_chars_result to_chars(char* first, char* last, double value, chars_format format) {
    return Shortest(first, last, value, format, false);
}
to_chars_result to_chars(char* first, char* last, float value, chars_format format) {
    return Shortest(first, last, value, format, false);
}
to_chars_result to_chars(char* first, char* last, double value, chars_format format,
                         int precision) {
    return Precise(first, last, value, format, precision);
}
to_chars_result to_chars(char* first, char* last, float value, chars_format format, int precision) {
    return Precise(first, last, value, format, precision);
}

from_chars_result from_chars(const char* first, const char* last, double& value,
                             chars_format format) {
    return Read(first, last, value, format);
}
from_chars_result from_chars(const char* first, const char* last, float& value,
                             chars_format format) {
    return Read(first, last, value, format);
}

}  // namespace compat
