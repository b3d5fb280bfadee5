// The time-span and date parsers on arbitrary bytes. They never throw; whatever they accept must
// read back the same from its own text.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/runtime/culture.h"
#include "engine/runtime/date_time.h"
#include "engine/runtime/text_encoding.h"
#include "engine/runtime/time_span.h"

// Turns the bytes into UTF-16 once, then tries that text as a time span and, under each of three
// cultures, as a date; refused text is passed over, while a value that does not survive being
// written and parsed again aborts the run.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const engine::Culture cultures[] = {engine::Culture::Invariant(),
                                               engine::Culture::FromName("de-DE"),
                                               engine::Culture::FromName("ja-JP")};
    const std::u16string text =
        engine::ToUtf16(std::string_view(reinterpret_cast<const char*>(data), size));

    if (const auto span = engine::TimeSpan::TryParse(text)) {
        // A refused second parse gives an empty optional, which also differs from span, so it
        // aborts too.
        if (engine::TimeSpan::TryParse(span->ToString()) != span) std::abort();
    }
    for (const engine::Culture& culture : cultures) {
        const auto date = engine::DateTime::TryParse(text, culture);
        if (!date) continue;
        // Written with the invariant culture but read with the loop's, so each culture must take
        // this year-first form.
        const auto again = engine::DateTime::TryParse(
            date->ToString(u"yyyy-MM-ddTHH:mm:ss.fffffff", engine::Culture::Invariant()), culture);
        if (!again || again->Ticks() != date->Ticks()) std::abort();
    }
    return 0;
}
