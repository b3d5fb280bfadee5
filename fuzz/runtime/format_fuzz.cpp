// Composite formats and per-value format strings from arbitrary bytes: the only failure allowed
// is a FormatException; anything else (another exception, a crash, a sanitizer report) is a bug.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <string>

#include "engine/errors.h"
#include "engine/runtime/culture.h"
#include "engine/runtime/format.h"
#include "engine/runtime/text_encoding.h"

namespace {

// Precisions and alignments up to 999,999 are valid and make texts that large; keep the runs
// short so that a run of inputs stays fast.
bool HasLongDigitRun(std::u16string_view s) {
    int run = 0;
    for (char16_t c : s) {
        run = (c >= u'0' && c <= u'9') ? run + 1 : 0;
        if (run > 4) return true;
    }
    return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const engine::Culture cultures[] = {engine::Culture::Invariant(),
                                               engine::Culture::FromName("de-DE"),
                                               engine::Culture::FromName("en-US")};
    const std::string utf8(reinterpret_cast<const char*>(data), size);
    const std::u16string format = engine::ToUtf16(utf8);
    if (HasLongDigitRun(format)) return 0;

    const engine::DateTime date(2026, 12, 22, 14, 5, 9, 123, engine::DateTimeKind::Utc);
    const engine::TimeSpan span(-1, 2, 3, 4, 567);
    const engine::FormatArg args[] = {
        42,
        std::int64_t{-9'000'000'000},
        std::uint8_t{200},
        -1234.5678,
        0.1f,
        std::numeric_limits<double>::quiet_NaN(),
        -0.0,
        1e300,
        true,
        u'x',
        "text",
        date,
        span,
    };
    for (const engine::Culture& culture : cultures) {
        try {
            (void)engine::FormatList(culture, std::u16string_view(format), args);
        } catch (const engine::FormatException&) {
        }
        for (const engine::FormatArg& arg : args) {
            try {
                (void)arg.Format(format, culture);
            } catch (const engine::FormatException&) {
            }
        }
    }
    return 0;
}
