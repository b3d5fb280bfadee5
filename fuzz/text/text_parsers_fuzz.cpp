// The forgiving parsers must never throw, crash or hang, and must agree with their Is forms and
// with themselves under another fallback value.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/errors.h"
#include "engine/runtime/text_encoding.h"
#include "extensions/numbers/math_util.h"
#include "extensions/text/string_extensions.h"

namespace {

namespace SE = Extensions::StringExtensions;

void Check(bool condition) {
    if (!condition) std::abort();
}

bool SameFloat(double a, double b) {
    return (std::isnan(a) && std::isnan(b)) || a == b;
}

void FuzzText(std::u16string_view s) {
    Check(SE::IsInt(s) ? SE::ToInt(s, 1) == SE::ToInt(s, 2) : SE::ToInt(s, 1) == 1);
    Check(SE::IsLong(s) ? SE::ToLong(s, 1) == SE::ToLong(s, 2) : SE::ToLong(s, 1) == 1);
    Check(SE::IsByte(s) ? SE::ToByte(s, 1) == SE::ToByte(s, 2) : SE::ToByte(s, 1) == 1);
    if (SE::IsInt(s)) Check(SE::IsLong(s) && SE::ToLong(s) == SE::ToInt(s));
    if (SE::IsByte(s)) Check(SE::IsInt(s) && SE::ToInt(s) == SE::ToByte(s));
    if (SE::IsInt(s)) {
        const int value = SE::ToInt(s);
        Check(SE::ToInt(engine::ToUtf16(std::to_string(value)), value + 1) == value);
    }
    Check(SE::IsFloat(s) ? SameFloat(SE::ToFloat(s, 1.0f), SE::ToFloat(s, 2.0f))
                         : SE::ToFloat(s, 1.0f) == 1.0f);
    Check(SE::IsDouble(s) ? SameFloat(SE::ToDouble(s, 1.0), SE::ToDouble(s, 2.0))
                          : SE::ToDouble(s, 1.0) == 1.0);
    (void)SE::IsNumeric(s);
    const engine::TimeSpan minute(0, 1, 0);
    Check(SE::IsTimeSpan(s) ? SE::ToTimeSpan(s, minute) == SE::ToTimeSpan(s)
                            : SE::ToTimeSpan(s, minute) == minute);
    const engine::DateTime fallback(1999, 5, 6);
    Check(SE::IsDateTime(s) ? SE::ToDateTime(s, fallback) == SE::ToDateTime(s)
                            : SE::ToDateTime(s, fallback) == fallback);

    // The first character separates the rest for the array parsers.
    if (!s.empty()) {
        const std::u16string_view separator = s.substr(0, 1);
        const std::u16string_view rest = s.substr(1);
        (void)SE::ToIntArray(rest, separator, 7);
        (void)SE::ToFloatArray(rest, separator);
    }
    (void)SE::ToIntArray(s, u"");

    // Radix conversion refuses bad digits and radixes with an argument error, nothing else.
    for (int radix : {2, 16, 36, 1, 37}) {
        try {
            (void)Extensions::MathUtil::ToBase10(s, radix);
        } catch (const engine::ArgumentException&) {
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const std::uint8_t mode = data[0];
    ++data;
    --size;
    std::u16string text;
    if ((mode & 1) != 0) {
        // Raw 16-bit units, surrogate halves and all.
        for (std::size_t i = 0; i + 1 < size; i += 2) {
            text.push_back(static_cast<char16_t>(data[i] | (data[i + 1] << 8)));
        }
    } else if ((mode & 2) != 0) {
        // Bytes mapped onto the characters numbers are made of, so that near-numbers are common.
        static constexpr char16_t kAlphabet[] = u"0123456789.,+-eE \t\nxIfinityNa:()/TZAPM";
        constexpr std::size_t kCount = sizeof(kAlphabet) / sizeof(kAlphabet[0]) - 1;
        for (std::size_t i = 0; i < size; ++i) text.push_back(kAlphabet[data[i] % kCount]);
    } else {
        text = engine::ToUtf16(std::string_view(reinterpret_cast<const char*>(data), size));
    }
    FuzzText(text);
    return 0;
}
