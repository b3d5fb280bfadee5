#pragma once
// Operations on the engine's dates: ranges, working days and Unix time.
#include <cstdint>

#include "engine/runtime/date_time.h"

namespace Extensions::DateTimeExtensions {

// startDate <= dt <= endDate by raw ticks, whatever the kinds of the dates.
bool InRange(engine::DateTime dt, engine::DateTime startDate, engine::DateTime endDate);
// Monday to Friday.
bool IsWorkingDay(engine::DateTime dt);
// Saturday or Sunday.
bool IsWeekend(engine::DateTime dt);
// dt itself on a working day, else dt plus whole days up to the next one (Saturday and Sunday
// give the following Monday, same time of day and kind).
engine::DateTime NextWorkday(engine::DateTime dt);

// 1970-01-01 00:00:00 UTC plus unixTime seconds or milliseconds, as a UTC date. A result outside
// the range of dates raises ArgumentOutOfRangeException.
engine::DateTime ToDateTimeFromUnixSeconds(std::int64_t unixTime);
engine::DateTime ToDateTimeFromUnixMilliseconds(std::int64_t unixTime);
// (date - 1970-01-01 UTC) in seconds or milliseconds as a double, rounded to the nearest integer
// (halves to even). The date's ticks are used as they are: its kind is not converted.
std::int64_t ToUnixSeconds(engine::DateTime date);
std::int64_t ToUnixMilliseconds(engine::DateTime date);

}  // namespace Extensions::DateTimeExtensions
