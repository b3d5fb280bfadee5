/*
 * Compares dates by ticks, moves them past weekends and converts them to and from Unix time as
 * offsets from the epoch.
 */
#include "extensions/numbers/date_time_extensions.h"

#include "extensions/numbers/rounding.h"

namespace Extensions::DateTimeExtensions {

using engine::DateTime;
using engine::DayOfWeek;

bool InRange(DateTime dt, DateTime startDate, DateTime endDate) {
    // The bounds are not swapped: a startDate after endDate matches no date.
    return startDate.Ticks() <= dt.Ticks() && dt.Ticks() <= endDate.Ticks();
}

bool IsWorkingDay(DateTime dt) {
    // Defined through IsWeekend, so changing the weekend there also changes where NextWorkday
    // stops.
    return !IsWeekend(dt);
}

bool IsWeekend(DateTime dt) {
    DayOfWeek day = dt.DayOfWeek();
    return day == DayOfWeek::Saturday || day == DayOfWeek::Sunday;
}

DateTime NextWorkday(DateTime dt) {
    while (!IsWorkingDay(dt)) dt = dt.AddDays(1);
    return dt;
}

DateTime ToDateTimeFromUnixSeconds(std::int64_t unixTime) {
    // The conversion to double is exact for magnitudes up to 2^53; larger counts may be rounded.
    return DateTime::UnixEpoch.AddSeconds(static_cast<double>(unixTime));
}

DateTime ToDateTimeFromUnixMilliseconds(std::int64_t unixTime) {
    return DateTime::UnixEpoch.AddMilliseconds(static_cast<double>(unixTime));
}

std::int64_t ToUnixSeconds(DateTime date) {
    // Dates before the epoch give negative counts; 2.5 seconds gives 2 and 3.5 gives 4.
    return Detail::RoundHalfEvenTo<std::int64_t>((date - DateTime::UnixEpoch).TotalSeconds());
}

std::int64_t ToUnixMilliseconds(DateTime date) {
    return Detail::RoundHalfEvenTo<std::int64_t>((date - DateTime::UnixEpoch).TotalMilliseconds());
}

}  // namespace Extensions::DateTimeExtensions
