#pragma once
// Text forms of dates and time spans, shared by DateTime, TimeSpan, Culture and the composite
// formatter (internal to the engine's runtime).
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/runtime/date_time.h"
#include "engine/runtime/time_span.h"

namespace engine {
class Culture;
}

namespace engine::detail {

// The local zone's offset from UTC, in ticks, for a local wall-clock time.
std::int64_t LocalUtcOffsetTicks(std::int64_t localTicks);

// A custom date pattern ("yyyy-MM-dd HH:mm:ss") with the culture's names and separators.
std::u16string FormatDateTimePattern(const DateTime& value, std::u16string_view pattern,
                                     const Culture& culture);
// A standard (one letter) or custom date format; empty means "G". FormatException when bad.
std::u16string FormatDateTime(const DateTime& value, std::u16string_view format,
                              const Culture& culture);
// A standard or custom time-span format; empty means "c". FormatException when bad.
std::u16string FormatTimeSpan(TimeSpan value, std::u16string_view format, const Culture& culture);

}  // namespace engine::detail
