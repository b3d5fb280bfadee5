#pragma once
// Exact floating-point text conversions on every toolchain: libc++ 13 (Emscripten 3.1) has
// to_chars/from_chars for integers only. The same code serves the desktop too, so a number is
// written and read back alike by both builds (saves move between them byte for byte). Output
// and errors are those of the standard functions: shortest round-trip digits ({fmt}'s Dragonbox),
// exact digits for a given precision, correctly rounded reading (fast_float), errc::
// result_out_of_range for a finite text beyond the type's range, invalid_argument for no number.
// Integers go to the standard library.
#include <charconv>
#include <concepts>
#include <cstddef>
#include <string_view>
#include <system_error>

namespace compat {

using std::chars_format;
using std::from_chars_result;
using std::to_chars_result;

to_chars_result to_chars(char* first, char* last, double value);
to_chars_result to_chars(char* first, char* last, float value);
to_chars_result to_chars(char* first, char* last, double value, chars_format format);
to_chars_result to_chars(char* first, char* last, float value, chars_format format);
to_chars_result to_chars(char* first, char* last, double value, chars_format format, int precision);
to_chars_result to_chars(char* first, char* last, float value, chars_format format, int precision);

from_chars_result from_chars(const char* first, const char* last, double& value,
                             chars_format format = chars_format::general);
from_chars_result from_chars(const char* first, const char* last, float& value,
                             chars_format format = chars_format::general);

// The text a to_chars call wrote from first on (libc++ 13 lacks string_view's (first, last)
// constructor).
inline std::string_view Written(const char* first, to_chars_result result) {
    return std::string_view(first, static_cast<std::size_t>(result.ptr - first));
}

template <std::integral T>
to_chars_result to_chars(char* first, char* last, T value, int base = 10) {
    return std::to_chars(first, last, value, base);
}

template <std::integral T>
from_chars_result from_chars(const char* first, const char* last, T& value, int base = 10) {
    return std::from_chars(first, last, value, base);
}

}  // namespace compat
