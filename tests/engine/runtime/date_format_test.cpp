// Text forms of dates and time spans: standard and custom formats.
#include <gtest/gtest.h>

#include <functional>

#include "engine/errors.h"
#include "engine/runtime/culture.h"
#include "engine/runtime/date_time.h"
#include "engine/runtime/text_encoding.h"

using engine::Culture;
using engine::DateTime;
using engine::DateTimeKind;
using engine::TimeSpan;

namespace {

// Ticks are 100 ns, so the added 1234500 is 0.1234500 s. The two closing zeros matter: they let
// the tests tell "fffffff", which keeps them, from "FFFFFFF", which drops them. The constructor
// call here sets whole seconds only, hence AddTicks.
const DateTime kSample = DateTime(2026, 12, 22, 14, 5, 9).AddTicks(1234500);

// A call that does not throw yields a marker text, so the comparison in the test fails and prints
// it. An exception of another type is not caught here and fails the test by itself.
std::string MessageOf(const std::function<void()>& f) {
    try {
        f();
    } catch (const engine::FormatException& e) {
        return e.Message();
    }
    return "<no exception>";
}

// The local zone is set through a static call and outlives the test object, so TearDown has to set
// it again or later tests would run under the zone chosen here.
class ZonedFormat : public ::testing::Test {
  protected:
    void SetUp() override { DateTime::SetLocalTimeZone("Europe/Berlin"); }
    void TearDown() override { DateTime::SetLocalTimeZone(""); }
};

}  // namespace

TEST(DateFormat, CustomPatterns) {
    const Culture inv = Culture::Invariant();
    // The length of a letter run picks the form: "d" gives 22, "ddd" Tue, "dddd" Tuesday, and
    // longer runs stay with the full name. "%d" is needed for a lone day number, because a
    // one-letter format is read as a standard one. In "'it''s'" two quoted pieces simply meet, so
    // no quote is printed, while a backslash inside quotes does keep one.
    const std::pair<const char*, const char*> cases[] = {
        {"yyyy-MM-dd HH:mm:ss", "2026-12-22 14:05:09"},
        {"d/M/yy h:m:s tt", "22/12/26 2:5:9 PM"},
        {"dddd, MMMM d", "Tuesday, December 22"},
        {"ddd MMM", "Tue Dec"},
        {"hh t", "02 P"},
        {"HH:mm:ss.fff", "14:05:09.123"},
        {"ss.fffffff", "09.1234500"},
        {"ss.FFFFFFF", "09.12345"},
        {"ss.F", "09.1"},
        {"y yy yyy yyyyy", "26 26 2026 02026"},
        {"'Day' d", "Day 22"},
        {"\"at\" HH", "at 14"},
        {"'it''s'", "its"},
        {"'a\\'b'", "a'b"},
        {"\\d\\a\\y d", "day 22"},
        {"%d", "22"},
        {"%M", "12"},
        {"gg yyyy", "A.D. 2026"},
        {"MMMMM dddddd", "December Tuesday"},
        {"[HH]", "[14]"},
    };
    for (const auto& [format, text] : cases)
        EXPECT_EQ(kSample.ToString(format, inv), text) << format;
    // A small year shows the padding: "yyyy" fills to four digits, "yy" to two and "y" not at all.
    EXPECT_EQ(DateTime(5, 1, 2).ToString("yyyy y yy", inv), "0005 5 05");
    // On the 12-hour clock hour 0 is written as 12, not 0.
    EXPECT_EQ(DateTime(2026, 1, 2, 0, 0, 0).ToString("h tt", inv), "12 AM");
    // A fraction of zero under "F" takes its point with it.
    EXPECT_EQ(DateTime(2026, 1, 2, 3, 4, 5).ToString("HH:mm:ss.FFF", inv), "03:04:05");
    // ":" and "/" are the culture's separators; month names follow the culture.
    const Culture de = Culture::FromName("de-DE");
    // The "/" of the pattern comes out as "." in German, while ":" stays as it is.
    EXPECT_EQ(kSample.ToString("HH:mm dd/MM/yyyy", de), "14:05 22.12.2026");
    EXPECT_EQ(kSample.ToString("dddd, d. MMMM", de), "Dienstag, 22. Dezember");
    const Culture ru = Culture::FromName("ru-RU");
    // Russian needs the genitive month name beside a day number and the nominative without one, so
    // the name depends on the rest of the pattern.
    EXPECT_EQ(kSample.ToString("d MMMM", ru), "22 декабря");
    EXPECT_EQ(kSample.ToString("MMMM yyyy", ru), "декабрь 2026");
    EXPECT_EQ(kSample.ToString(u"yyyy'年'", inv), u"2026年");
}

// One letter stands for a whole pattern. "s", "u", "r" and "o" have fixed layouts, so either
// culture may be passed for them; the other letters take their layout from the culture.
TEST(DateFormat, StandardFormats) {
    const Culture inv = Culture::Invariant();
    const Culture us = Culture::FromName("en-US");
    const DateTime d(2026, 12, 22, 14, 5, 9);
    EXPECT_EQ(d.ToString("s", inv), "2026-12-22T14:05:09");
    // The "Z" is plain text of the format: the time is not converted first, and 14:05:09 of an
    // unspecified date stays 14:05:09. The same goes for "GMT" under "r".
    EXPECT_EQ(d.ToString("u", us), "2026-12-22 14:05:09Z");
    EXPECT_EQ(d.ToString("r", us), "Tue, 22 Dec 2026 14:05:09 GMT");
    EXPECT_EQ(d.ToString("R", inv), "Tue, 22 Dec 2026 14:05:09 GMT");
    // The round-trip form writes seven fraction digits even when they are zero. Its ending follows
    // the kind: nothing for an unspecified date, "Z" for UTC.
    EXPECT_EQ(kSample.ToString("o", us), "2026-12-22T14:05:09.1234500");
    EXPECT_EQ(DateTime::SpecifyKind(d, DateTimeKind::Utc).ToString("O", inv),
              "2026-12-22T14:05:09.0000000Z");
    EXPECT_EQ(d.ToString("G", inv), "12/22/2026 14:05:09");
    EXPECT_EQ(d.ToString("", inv), "12/22/2026 14:05:09");
    // The space before PM is U+202F, a narrow no-break space, so an expected text with an ordinary
    // space would not match.
    EXPECT_EQ(d.ToString(u"G", us), u"12/22/26, 2:05:09\u202FPM");
    EXPECT_EQ(d.ToString("g", us), "12/22/26, 2:05\u202FPM");
    EXPECT_EQ(d.ToString("d", us), "12/22/26");
    EXPECT_EQ(d.ToString("D", us), "Tuesday, December 22, 2026");
    // For the time letters, case decides whether seconds appear: "t" gives 14:05 and "T" gives
    // 14:05:09; "f" and "F" differ in the same way.
    EXPECT_EQ(d.ToString("t", inv), "14:05");
    EXPECT_EQ(d.ToString("T", inv), "14:05:09");
    EXPECT_EQ(d.ToString("f", inv), "Tuesday, 22 December 2026 14:05");
    EXPECT_EQ(d.ToString("F", inv), "Tuesday, 22 December 2026 14:05:09");
    EXPECT_EQ(d.ToString("M", inv), "December 22");
    EXPECT_EQ(d.ToString("m", us), "December 22");
    EXPECT_EQ(d.ToString("Y", inv), "2026 December");
    EXPECT_EQ(d.ToString("y", us), "December 2026");
}

TEST(DateFormat, BadFormatsFail) {
    const Culture inv = Culture::Invariant();
    const std::string bad = "Input string was not in a correct format.";
    // "K" is valid inside a longer pattern but not alone, where it counts as an unknown standard
    // letter. A "%" or a backslash must have something to act on, and eight fraction letters ask
    // for more digits than a tick can supply.
    for (const char* format : {"x", "K", "%", "%%", "dd\\", "ffffffff", "FFFFFFFF", "%%d"}) {
        EXPECT_EQ(MessageOf([&] { (void)kSample.ToString(format, inv); }), bad) << format;
    }
    // An unclosed quote has its own message, which names the quote character that opened it.
    EXPECT_EQ(MessageOf([&] { (void)kSample.ToString("'abc", inv); }),
              "Cannot find a matching quote character for the character '''.");
    EXPECT_EQ(MessageOf([&] { (void)kSample.ToString("yyyy \"abc", inv); }),
              "Cannot find a matching quote character for the character '\"'.");
}

TEST_F(ZonedFormat, OffsetsAndKinds) {
    const Culture inv = Culture::Invariant();
    const DateTime winter(2026, 1, 2, 3, 4, 5);
    // A UTC date has offset zero whatever the local zone is; only "K" shortens that to "Z".
    EXPECT_EQ(DateTime::SpecifyKind(winter, DateTimeKind::Utc).ToString("K zzz zz z", inv),
              "Z +00:00 +00 +0");
    EXPECT_EQ(DateTime::SpecifyKind(winter, DateTimeKind::Local).ToString("K zzz", inv),
              "+01:00 +01:00");
    // An unspecified date leaves "K" empty, yet "zzz" still writes the offset of the local zone.
    EXPECT_EQ(winter.ToString("[K] zzz", inv), "[] +01:00");
    // The offset is looked up for the date being written: Berlin is at +02:00 in July but +01:00
    // in the January samples.
    EXPECT_EQ(DateTime(2026, 7, 2, 3, 4, 5, DateTimeKind::Local).ToString("o", inv),
              "2026-07-02T03:04:05.0000000+02:00");
    // "U" shows universal time in the full form.
    EXPECT_EQ(DateTime(2026, 7, 2, 3, 4, 5, DateTimeKind::Local).ToString("U", inv),
              "Thursday, 02 July 2026 01:04:05");
    // This zone is 3 hours 30 minutes behind UTC. "zz" and "z" cut the minutes off towards zero,
    // giving -03 and -3 rather than rounding to -4.
    DateTime::SetLocalTimeZone("America/St_Johns");
    EXPECT_EQ(DateTime::SpecifyKind(winter, DateTimeKind::Local).ToString("zzz zz z", inv),
              "-03:30 -03 -3");
}

TEST(TimeSpanFormat, StandardFormats) {
    const Culture inv = Culture::Invariant();
    const Culture de = Culture::FromName("de-DE");
    const TimeSpan t(1, 2, 3, 4, 500);
    EXPECT_EQ(t.ToString("c", inv), "1.02:03:04.5000000");
    EXPECT_EQ(t.ToString("", inv), "1.02:03:04.5000000");
    EXPECT_EQ(t.ToString("T", inv), "1.02:03:04.5000000");
    // "g" is the short form: no leading zero on its first part and no closing zeros in the
    // fraction. "G" keeps the day, even a zero one, and seven fraction digits. Both use the
    // decimal separator of the culture.
    EXPECT_EQ(t.ToString("g", inv), "1:2:03:04.5");
    EXPECT_EQ(t.ToString("g", de), "1:2:03:04,5");
    EXPECT_EQ(TimeSpan(0, 1, 2, 3).ToString("g", inv), "1:02:03");
    // The parts are added with their signs: -3600 + 120 + 3 is -3477 seconds, which is minus 57
    // minutes 57 seconds.
    EXPECT_EQ(TimeSpan(-1, 2, 3).ToString("g", inv), "-0:57:57");
    EXPECT_EQ(t.ToString("G", inv), "1:02:03:04.5000000");
    EXPECT_EQ(TimeSpan(0, 1, 2, 3).ToString("G", de), "0:01:02:03,0000000");
    EXPECT_EQ((-t).ToString("G", inv), "-1:02:03:04.5000000");
    // The smallest span has no positive counterpart in 64 bits, so the formatter cannot simply
    // negate it. The final digit 8, one above the largest positive tick count, shows that nothing
    // was lost.
    EXPECT_EQ(TimeSpan::MinValue.ToString("g", inv), "-10675199:2:48:05.4775808");
}

TEST(TimeSpanFormat, CustomFormats) {
    const Culture inv = Culture::Invariant();
    // 50 ms plus 6 ticks is a fraction of 0500006. "fff" cuts it to 050, and "FFF" then drops the
    // closing zero to give 05.
    const TimeSpan t = TimeSpan(1, 2, 3, 4, 50) + TimeSpan(6);
    const std::pair<const char*, const char*> cases[] = {
        {"hh\\:mm\\:ss", "02:03:04"},
        {"d\\.hh", "1.02"},
        {"dddddddd", "00000001"},
        {"h", "2"},
        {"%h", "2"},
        {"fff", "050"},
        {"fffffff", "0500006"},
        {"FFF", "05"},
        {"FFFFFFF", "0500006"},
        {"'Total: 'd' days'", "Total: 1 days"},
        {"\"[\"mm\"]\"", "[03]"},
    };
    for (const auto& [format, text] : cases) EXPECT_EQ(t.ToString(format, inv), text) << format;
    // Custom formats write no sign.
    EXPECT_EQ((-t).ToString("hh\\:mm", inv), "02:03");
    const std::string bad = "Input string was not in a correct format.";
    // Unlike in date patterns, a bare ":" is refused and must be escaped or quoted. Each letter
    // also has a longest run: two for hours and minutes, seven for fractions, eight for days.
    for (const char* format :
         {"x", "hh:mm", "hhh", "ddddddddd", "ffffffff", "mmm", "%", "%%h", "hh\\", "d d"}) {
        EXPECT_EQ(MessageOf([&] { (void)t.ToString(format, inv); }), bad) << format;
    }
    EXPECT_EQ(MessageOf([&] { (void)t.ToString("'abc", inv); }),
              "Cannot find a matching quote character for the character '''.");
    EXPECT_EQ(t.ToString(u"hh\\:mm", inv), u"02:03");
}
