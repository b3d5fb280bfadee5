/*
 * Turns dates and time spans into text from one-letter standard formats or longer custom patterns.
 * The ToString members at the end convert between UTF-8 and UTF-16 where needed, supply the
 * current culture when the caller gives none, and pass the work to the detail functions. For a
 * date, a single letter selects a style of the culture or a fixed invariant pattern, while a
 * longer format goes to a left-to-right pattern walker. Time spans have a separate, stricter
 * walker. Both walkers share the helpers for padding, counting runs and reading quotes, and a
 * malformed format ends in FormatException.
 */
#include "engine/runtime/date_time_format.h"

#include "engine/errors.h"
#include "engine/runtime/culture.h"
#include "engine/runtime/text_encoding.h"

namespace engine::detail {

namespace {

constexpr const char* kBadFormat = "Input string was not in a correct format.";

// Digits are produced lowest first into the buffer and copied out in reverse. The width is a
// minimum, not a limit: 7 with width 2 gives "07", while 123 with width 2 stays "123". A 64-bit
// value has at most 20 digits, so the buffer cannot overflow.
void AppendDigits(std::u16string& out, std::uint64_t value, int minDigits) {
    char16_t buffer[24];
    int n = 0;
    // The body runs once even for zero, so zero yields "0" and not an empty string.
    do {
        buffer[n++] = static_cast<char16_t>(u'0' + value % 10);
        value /= 10;
    } while (value != 0);
    for (int i = n; i < minDigits; ++i) out += u'0';
    while (n > 0) out += buffer[--n];
}

// Length of the run of equal characters starting at pos, which must be a valid index. The result
// is at least 1, so a caller that advances by it makes progress. At the start of "yyyy-MM" it is
// 4.
int RepeatCount(std::u16string_view format, std::size_t pos) {
    const char16_t c = format[pos];
    std::size_t end = pos + 1;
    while (end < format.size() && format[end] == c) ++end;
    return static_cast<int>(end - pos);
}

// The text of a quoted literal starting at pos (the quote); pos moves past the closing quote.
// A backslash inside the quotes escapes the next character.
std::u16string QuotedLiteral(std::u16string_view format, std::size_t& pos) {
    const char16_t quote = format[pos++];
    std::u16string text;
    while (pos < format.size()) {
        const char16_t c = format[pos++];
        if (c == quote) return text;
        if (c == u'\\') {
            // A backslash as the last character has nothing to escape, so the pattern is rejected
            // before the read below would go past its end.
            if (pos >= format.size()) throw FormatException(kBadFormat);
            text += format[pos++];
        } else {
            text += c;
        }
    }
    throw FormatException(
        std::string("Cannot find a matching quote character for the character '") +
        static_cast<char>(quote) + "'.");
}

// Month names take their genitive form when a day number (d or dd) stands in the same pattern.
bool UsesGenitive(std::u16string_view pattern) {
    for (std::size_t i = 0; i < pattern.size();) {
        const char16_t c = pattern[i];
        // Quoted text is skipped as a whole so that a "d" inside a literal does not count as a day
        // number. A quote without a partner ends the scan, and reporting it is left to
        // QuotedLiteral.
        if (c == u'\'' || c == u'"') {
            std::size_t end = pattern.find(c, i + 1);
            i = end == std::u16string_view::npos ? pattern.size() : end + 1;
            continue;
        }
        if (c == u'\\') {
            // This may step past the end when the backslash comes last; the loop condition then
            // stops the scan.
            i += 2;
            continue;
        }
        const int n = RepeatCount(pattern, i);
        // Runs of three or more are weekday names and do not count: "d MMMM" selects the genitive,
        // "dddd, MMMM" does not.
        if (c == u'd' && n <= 2) return true;
        i += static_cast<std::size_t>(n);
    }
    return false;
}

// The token length picks the form. For an offset of minus 330 minutes, length 1 gives "-5", length
// 2 gives "-05" and length 3 or more gives "-05:30". The sign is written first and the rest works
// on the magnitude, so division and remainder never see a negative number. Zero is written with a
// plus.
void AppendOffset(std::u16string& out, std::int64_t offsetTicks, int tokenLength) {
    const bool negative = offsetTicks < 0;
    const std::uint64_t minutes =
        static_cast<std::uint64_t>(negative ? -offsetTicks : offsetTicks) /
        TimeSpan::TicksPerMinute;
    out += negative ? u'-' : u'+';
    if (tokenLength <= 1) {
        AppendDigits(out, minutes / 60, 1);
    } else {
        AppendDigits(out, minutes / 60, 2);
        if (tokenLength >= 3) {
            out += u':';
            AppendDigits(out, minutes % 60, 2);
        }
    }
}

// An unspecified value is treated like a local one here; only a UTC value has the fixed offset of
// zero.
std::int64_t OffsetOf(const DateTime& value) {
    return value.Kind() == DateTimeKind::Utc ? 0 : LocalUtcOffsetTicks(value.Ticks());
}

}  // namespace

std::u16string FormatDateTimePattern(const DateTime& value, std::u16string_view pattern,
                                     const Culture& culture) {
    std::u16string out;
    const std::int64_t fractionTicks = value.Ticks() % TimeSpan::TicksPerSecond;
    std::size_t i = 0;
    while (i < pattern.size()) {
        const char16_t c = pattern[i];
        // Number of pattern characters this case consumes. Cases that leave it at 1, such as the
        // separators, handle a repeated character once per occurrence, so "//" writes two date
        // separators, whereas a run of "g" writes the era once.
        int n = 1;
        switch (c) {
            case u'g':
                n = RepeatCount(pattern, i);
                out += culture.EraName();
                break;
            case u'h': {
                n = RepeatCount(pattern, i);
                // The 12-hour clock has no hour zero: 0 and 12 both show as 12, and 13 shows as 1.
                const int hour = value.Hour() % 12;
                AppendDigits(out, static_cast<std::uint64_t>(hour == 0 ? 12 : hour),
                             n >= 2 ? 2 : 1);
                break;
            }
            case u'H':
                n = RepeatCount(pattern, i);
                AppendDigits(out, static_cast<std::uint64_t>(value.Hour()), n >= 2 ? 2 : 1);
                break;
            case u'm':
                n = RepeatCount(pattern, i);
                AppendDigits(out, static_cast<std::uint64_t>(value.Minute()), n >= 2 ? 2 : 1);
                break;
            case u's':
                n = RepeatCount(pattern, i);
                AppendDigits(out, static_cast<std::uint64_t>(value.Second()), n >= 2 ? 2 : 1);
                break;
            case u'f':
            case u'F': {
                n = RepeatCount(pattern, i);
                // A tick is a ten-millionth of a second, so there are no more than seven fraction
                // digits to show.
                if (n > 7) throw FormatException(kBadFormat);
                std::uint64_t fraction = static_cast<std::uint64_t>(fractionTicks);
                // Drops the digits beyond the requested ones, truncating and not rounding: 1234567
                // ticks with "fff" become 123.
                for (int k = n; k < 7; ++k) fraction /= 10;
                if (c == u'f') {
                    AppendDigits(out, fraction, n);
                } else {
                    // The capital form strips trailing zeros and narrows the width in step, which
                    // keeps leading zeros right. For 1200000 ticks, "FFF" starts from 120 and
                    // writes "12"; for 500000 ticks, "FF" starts from 5 with width 2 and writes
                    // "05".
                    int digits = n;
                    while (digits > 0 && fraction % 10 == 0) {
                        fraction /= 10;
                        --digits;
                    }
                    if (digits > 0) {
                        AppendDigits(out, fraction, digits);
                    } else if (!out.empty() && out.back() == u'.') {
                        // Nothing to show: the point that introduced the fraction goes too.
                        out.pop_back();
                    }
                }
                break;
            }
            case u't': {
                n = RepeatCount(pattern, i);
                const std::u16string& designator =
                    value.Hour() < 12 ? culture.AMDesignator() : culture.PMDesignator();
                if (n == 1) {
                    // A culture may have an empty designator, so the first character is taken only
                    // if there is one.
                    if (!designator.empty()) out += designator[0];
                } else {
                    out += designator;
                }
                break;
            }
            case u'd':
                n = RepeatCount(pattern, i);
                if (n <= 2) {
                    AppendDigits(out, static_cast<std::uint64_t>(value.Day()), n);
                } else if (n == 3) {
                    out += culture.AbbreviatedDayName(value.DayOfWeek());
                } else {
                    out += culture.DayName(value.DayOfWeek());
                }
                break;
            case u'M': {
                n = RepeatCount(pattern, i);
                const int month = value.Month();
                if (n <= 2) {
                    AppendDigits(out, static_cast<std::uint64_t>(month), n);
                } else if (n == 3) {
                    // The whole pattern is examined, not just the part already written, because
                    // the day number may stand after the month.
                    out += UsesGenitive(pattern) ? culture.AbbreviatedMonthGenitiveName(month)
                                                 : culture.AbbreviatedMonthName(month);
                } else {
                    out += UsesGenitive(pattern) ? culture.MonthGenitiveName(month)
                                                 : culture.MonthName(month);
                }
                break;
            }
            case u'y': {
                n = RepeatCount(pattern, i);
                const int year = value.Year();
                // One or two letters show the year within its century, longer runs the full year
                // padded to the run length: 2005 gives "5" for "y", "05" for "yy" and "2005" for
                // "yyy".
                if (n <= 2) {
                    AppendDigits(out, static_cast<std::uint64_t>(year % 100), n);
                } else {
                    AppendDigits(out, static_cast<std::uint64_t>(year), n);
                }
                break;
            }
            case u'z':
                n = RepeatCount(pattern, i);
                AppendOffset(out, OffsetOf(value), n);
                break;
            case u'K':
                // Unlike "z", this specifier writes nothing for an unspecified kind, so the text
                // does not claim an offset the value does not carry.
                if (value.Kind() == DateTimeKind::Utc) {
                    out += u'Z';
                } else if (value.Kind() == DateTimeKind::Local) {
                    AppendOffset(out, OffsetOf(value), 3);
                }
                break;
            case u':':
                out += culture.TimeSeparator();
                break;
            case u'/':
                out += culture.DateSeparator();
                break;
            case u'\'':
            case u'"': {
                std::size_t p = i;
                out += QuotedLiteral(pattern, p);
                // QuotedLiteral leaves p just past the closing quote, so the difference covers
                // both quotes and any escapes, which makes it larger than the text written.
                n = static_cast<int>(p - i);
                break;
            }
            case u'%':
                // A lone custom specifier: "%d" is the day, not the short-date pattern.
                if (i + 1 >= pattern.size() || pattern[i + 1] == u'%')
                    throw FormatException(kBadFormat);
                // Exactly one character is passed on, so "%dd" writes the day twice, each time as
                // a single "d". The nested call starts with an empty output of its own. Since "%%"
                // is rejected above, the recursion goes no deeper than one level.
                out += FormatDateTimePattern(value, pattern.substr(i + 1, 1), culture);
                n = 2;
                break;
            case u'\\':
                if (i + 1 >= pattern.size()) throw FormatException(kBadFormat);
                out += pattern[i + 1];
                n = 2;
                break;
            default:
                out += c;
                break;
        }
        i += static_cast<std::size_t>(n);
    }
    return out;
}

std::u16string FormatDateTime(const DateTime& value, std::u16string_view format,
                              const Culture& culture) {
    // An empty format must be replaced before format[0] is read below.
    if (format.empty()) format = u"G";
    // Length alone separates the two families: "d" is the short date pattern, while "%d" has two
    // characters and so reaches the custom walker.
    if (format.size() > 1) return FormatDateTimePattern(value, format, culture);
    // The round-trip, RFC 1123 and sortable forms below use this culture in place of the caller's,
    // so their text does not vary with regional settings.
    const Culture invariant = Culture::Invariant();
    switch (format[0]) {
        case u'd':
            return culture.FormatDate(value, DateTimeStyle::ShortDate);
        case u'D':
            return culture.FormatDate(value, DateTimeStyle::LongDate);
        case u't':
            return culture.FormatDate(value, DateTimeStyle::ShortTime);
        case u'T':
            return culture.FormatDate(value, DateTimeStyle::LongTime);
        case u'f':
            return culture.FormatDate(value, DateTimeStyle::FullShortTime);
        case u'F':
            return culture.FormatDate(value, DateTimeStyle::Full);
        case u'g':
            return culture.FormatDate(value, DateTimeStyle::GeneralShortTime);
        case u'G':
            return culture.FormatDate(value, DateTimeStyle::General);
        case u'm':
        case u'M':
            return culture.FormatDate(value, DateTimeStyle::MonthDay);
        case u'y':
        case u'Y':
            return culture.FormatDate(value, DateTimeStyle::YearMonth);
        case u'U':
            // The value is converted first and then written in the culture's full style, so the
            // text shows UTC clock time.
            return culture.FormatDate(value.ToUniversalTime(), DateTimeStyle::Full);
        case u'o':
        case u'O':
            return FormatDateTimePattern(value, u"yyyy'-'MM'-'dd'T'HH':'mm':'ss.fffffffK",
                                         invariant);
        case u'r':
        case u'R':
            // GMT is a quoted literal and the clock fields are written as they stand, with no
            // conversion like the one for "U". The same holds for the quoted Z of the "u" form.
            return FormatDateTimePattern(value, u"ddd, dd MMM yyyy HH':'mm':'ss 'GMT'", invariant);
        case u's':
            return FormatDateTimePattern(value, u"yyyy'-'MM'-'dd'T'HH':'mm':'ss", invariant);
        case u'u':
            return FormatDateTimePattern(value, u"yyyy'-'MM'-'dd HH':'mm':'ss'Z'", invariant);
        default:
            throw FormatException(kBadFormat);
    }
}

std::u16string FormatTimeSpan(TimeSpan value, std::u16string_view format, const Culture& culture) {
    if (format.empty()) format = u"c";
    const std::int64_t ticks = value.Ticks();
    const bool negative = ticks < 0;
    // Negating in unsigned arithmetic also works for the smallest 64-bit value, whose positive
    // counterpart does not fit in a signed integer.
    const std::uint64_t magnitude =
        negative ? 0 - static_cast<std::uint64_t>(ticks) : static_cast<std::uint64_t>(ticks);
    // Days hold everything above 24 hours and the other fields are remainders within the next
    // larger unit. Minus 90 minutes has a magnitude of 54000000000 ticks and splits into 0 days, 1
    // hour and 30 minutes. The sign is kept apart and is written below only by "g" and "G".
    const std::uint64_t days = magnitude / TimeSpan::TicksPerDay;
    const std::uint64_t hours = magnitude / TimeSpan::TicksPerHour % 24;
    const std::uint64_t minutes = magnitude / TimeSpan::TicksPerMinute % 60;
    const std::uint64_t seconds = magnitude / TimeSpan::TicksPerSecond % 60;
    const std::uint64_t fraction = magnitude % TimeSpan::TicksPerSecond;

    std::u16string out;
    if (format.size() == 1) {
        switch (format[0]) {
            case u'c':
            case u't':
            case u'T':
                return ToUtf16(value.ToString());
            case u'g':
                if (negative) out += culture.NegativeSign();
                // The short form leaves out zero days and a zero fraction, whereas "G" writes both
                // at full width: 90 minutes is "1:30:00" here, and "0:01:30:00" followed by the
                // separator and seven zeros there.
                if (days != 0) {
                    AppendDigits(out, days, 1);
                    out += u':';
                }
                AppendDigits(out, hours, 1);
                out += u':';
                AppendDigits(out, minutes, 2);
                out += u':';
                AppendDigits(out, seconds, 2);
                if (fraction != 0) {
                    std::uint64_t f = fraction;
                    int digits = 7;
                    // Ends only because the fraction is not zero, which the condition above
                    // ensures. For 50000 ticks it leaves 5 with a width of 3, written as "005".
                    while (f % 10 == 0) {
                        f /= 10;
                        --digits;
                    }
                    out += culture.NumberDecimalSeparator();
                    AppendDigits(out, f, digits);
                }
                return out;
            case u'G':
                if (negative) out += culture.NegativeSign();
                AppendDigits(out, days, 1);
                out += u':';
                AppendDigits(out, hours, 2);
                out += u':';
                AppendDigits(out, minutes, 2);
                out += u':';
                AppendDigits(out, seconds, 2);
                out += culture.NumberDecimalSeparator();
                AppendDigits(out, fraction, 7);
                return out;
            default:
                break;
        }
    }
    // Custom: every character is a field, a quoted or escaped literal, or an error.
    std::size_t i = 0;
    bool single = false;  // after "%"
    while (i < format.size()) {
        const char16_t c = format[i];
        // Quotes, escapes and the percent sign replace this count with the length they really
        // consume.
        int n = RepeatCount(format, i);
        switch (c) {
            case u'd':
                if (n > 8) throw FormatException(kBadFormat);
                // The run length is the minimum width: 3 days with "ddd" give "003", and a larger
                // number of days is written in full.
                AppendDigits(out, days, n);
                break;
            case u'h':
                if (n > 2) throw FormatException(kBadFormat);
                AppendDigits(out, hours, n);
                break;
            case u'm':
                if (n > 2) throw FormatException(kBadFormat);
                AppendDigits(out, minutes, n);
                break;
            case u's':
                if (n > 2) throw FormatException(kBadFormat);
                AppendDigits(out, seconds, n);
                break;
            case u'f':
            case u'F': {
                if (n > 7) throw FormatException(kBadFormat);
                std::uint64_t f = fraction;
                // Cuts the seven-digit fraction to the requested length, as the date walker does.
                // When the capital form has nothing to show, a point written before it stays in
                // the output, since it can only have come from a literal.
                for (int k = n; k < 7; ++k) f /= 10;
                if (c == u'f') {
                    AppendDigits(out, f, n);
                } else {
                    int digits = n;
                    while (digits > 0 && f % 10 == 0) {
                        f /= 10;
                        --digits;
                    }
                    if (digits > 0) AppendDigits(out, f, digits);
                }
                break;
            }
            case u'\'':
            case u'"': {
                std::size_t p = i;
                out += QuotedLiteral(format, p);
                n = static_cast<int>(p - i);
                break;
            }
            case u'%':
                if (single || i + 1 >= format.size() || format[i + 1] == u'%') {
                    throw FormatException(kBadFormat);
                }
                n = 1;
                single = true;
                // Steps over the percent sign only. The continue bypasses the reset and the shared
                // advance after the switch, so the next field is read with its whole run: "%dd"
                // for 3 days gives "03", unlike in a date pattern.
                i += 1;
                continue;
            case u'\\':
                if (i + 1 >= format.size()) throw FormatException(kBadFormat);
                out += format[i + 1];
                n = 2;
                break;
            default:
                // Separators are not passed through as they are in date patterns: a colon or point
                // must be quoted or escaped, as in "hh':'mm".
                throw FormatException(kBadFormat);
        }
        single = false;
        i += static_cast<std::size_t>(n);
    }
    return out;
}

}  // namespace engine::detail

namespace engine {

std::string DateTime::ToString() const {
    return ToUtf8(detail::FormatDateTime(*this, u"G", Culture::Current()));
}
std::u16string DateTime::ToString(std::u16string_view format, const Culture& culture) const {
    return detail::FormatDateTime(*this, format, culture);
}
std::string DateTime::ToString(std::string_view format, const Culture& culture) const {
    // The temporary UTF-16 format lives until the whole expression ends, so the view handed to the
    // formatter stays valid throughout the call.
    return ToUtf8(detail::FormatDateTime(*this, ToUtf16(format), culture));
}
std::u16string DateTime::ToString(std::u16string_view format) const {
    // The current culture is looked up on each call, so the same value and format can give
    // different text after the culture changes.
    return detail::FormatDateTime(*this, format, Culture::Current());
}
std::string DateTime::ToString(std::string_view format) const {
    return ToUtf8(detail::FormatDateTime(*this, ToUtf16(format), Culture::Current()));
}

std::u16string TimeSpan::ToString(std::u16string_view format, const Culture& culture) const {
    return detail::FormatTimeSpan(*this, format, culture);
}
std::string TimeSpan::ToString(std::string_view format, const Culture& culture) const {
    // UTF-8 is converted at this boundary because the walkers index 16-bit units and compare them
    // with single specifier characters.
    return ToUtf8(detail::FormatTimeSpan(*this, ToUtf16(format), culture));
}
std::u16string TimeSpan::ToString(std::u16string_view format) const {
    return detail::FormatTimeSpan(*this, format, Culture::Current());
}
std::string TimeSpan::ToString(std::string_view format) const {
    return ToUtf8(detail::FormatTimeSpan(*this, ToUtf16(format), Culture::Current()));
}

}  // namespace engine
