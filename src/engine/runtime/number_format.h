#pragma once
// The platform's number formatting (internal to the engine's runtime; use engine::ToString and
// engine::Format). Standard formats (C, D, E, F, G, N, P, R, X, B with an optional precision) and
// custom formats ("0.00", "#,##0", "0.###E+0", "0;(0);zero", "0 %") for integers of 1 to 8 bytes,
// float and double, with the culture's symbols.
#include <cstdint>
#include <string>
#include <string_view>

namespace engine {
class Culture;
}

namespace engine::detail {

// An integer given as its magnitude and sign; byteWidth (1, 2, 4 or 8) sets the two's-complement
// width of the hexadecimal and binary forms of negative values.
std::u16string FormatInteger(std::uint64_t magnitude, bool negative, int byteWidth,
                             std::u16string_view format, const Culture& culture);
std::u16string FormatDouble(double value, std::u16string_view format, const Culture& culture);
std::u16string FormatSingle(float value, std::u16string_view format, const Culture& culture);

}  // namespace engine::detail
