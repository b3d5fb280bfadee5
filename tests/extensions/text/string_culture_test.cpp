// The operations that read times, dates or a culture.
#include <gtest/gtest.h>

#include <string>

#include "engine/runtime/culture.h"
#include "engine/runtime/text_encoding.h"
#include "extensions/text/char_extensions.h"
#include "extensions/text/number_parsing.h"
#include "extensions/text/string_extensions.h"

namespace {

using engine::DateTime;
using engine::TimeSpan;
using Extensions::NumberStyles;
namespace SE = Extensions::StringExtensions;
namespace CE = Extensions::CharExtensions;

TEST(StringCultureTest, TimeSpansInTheConstantForm) {
    // A lone number means days, two parts mean hours and minutes, and a leading minus applies to
    // the whole span. Surrounding blanks are ignored, and the fraction .5 is half a second, or 500
    // milliseconds.
    const std::pair<const char16_t*, TimeSpan> parsed[] = {
        {u"1.02:03:04.5", TimeSpan(1, 2, 3, 4, 500)}, {u" 00:30 ", TimeSpan(0, 0, 30, 0)},
        {u"-00:30", TimeSpan(0, 0, -30, 0)},          {u"5", TimeSpan(5, 0, 0, 0)},
        {u"12:34:56", TimeSpan(12, 34, 56)},
    };
    for (const auto& [text, span] : parsed) {
        SCOPED_TRACE(engine::ToUtf8(text));
        EXPECT_TRUE(SE::IsTimeSpan(text));
        EXPECT_EQ(SE::ToTimeSpan(text), span);
    }
    // Parts are not carried over: 24 hours or 60 minutes make the text invalid instead of adding a
    // day or an hour. The decimal comma is refused too.
    for (const char16_t* text : {u"", u"x", u"24:00", u"10:60", u"1:2:3:4:5", u"1,5"}) {
        SCOPED_TRACE(engine::ToUtf8(text));
        EXPECT_FALSE(SE::IsTimeSpan(text));
        // Without a fallback argument a failure yields Zero, which a valid text can also produce,
        // so callers who must tell the two apart need IsTimeSpan.
        EXPECT_EQ(SE::ToTimeSpan(text), TimeSpan::Zero);
        EXPECT_EQ(SE::ToTimeSpan(text, TimeSpan(0, 1, 0)), TimeSpan(0, 1, 0));
    }
}

TEST(StringCultureTest, DatesInTheInvariantCulture) {
    EXPECT_EQ(SE::ToDateTime(u"12/22/2026 14:05:09"), DateTime(2026, 12, 22, 14, 5, 9));
    EXPECT_EQ(SE::ToDateTime(u"2026-12-22"), DateTime(2026, 12, 22));
    EXPECT_TRUE(SE::IsDateTime(u"01/02/2003"));
    EXPECT_EQ(SE::ToDateTime(u"01/02/2003").Month(), 1);  // month first
    // Day-first order fails because there is no month 22, and 30 February fails because the day is
    // checked against its month. Each failure falls back to the start of 2000 unless the caller
    // passes another date.
    for (const char16_t* text : {u"not a date", u"", u"22/12/2026", u"02/30/2026"}) {
        SCOPED_TRACE(engine::ToUtf8(text));
        EXPECT_FALSE(SE::IsDateTime(text));
        EXPECT_EQ(SE::ToDateTime(text), DateTime(2000, 1, 1, 0, 0, 0));
    }
    EXPECT_EQ(SE::ToDateTime(u"x", DateTime(1999, 5, 6)), DateTime(1999, 5, 6));
}

TEST(StringCultureTest, DecimalParsingPassesTheFloatStyleAndTheInvariantCulture) {
    SE::ParsingFuncDec<int> probe = [](std::u16string_view, NumberStyles styles,
                                       const engine::Culture& culture, int& out) {
        out = 1;
        return styles == NumberStyles::Float && culture.IsInvariant();
    };
    EXPECT_EQ(SE::TryParseDec(u"anything", probe, 0), 1);
    EXPECT_TRUE(SE::IsParseableDec<int>(u"anything", probe));
    // It fails without writing its output, so the -2 below can only be the caller's fallback.
    SE::ParsingFuncDec<double> never = [](std::u16string_view, NumberStyles, const engine::Culture&,
                                          double&) { return false; };
    EXPECT_EQ(SE::TryParseDec(u"1", never, -2.0), -2.0);
}

TEST(StringCultureTest, FloatParsersFollowTheCultureAndStyles) {
    using Extensions::TextDetail::TryParseDouble;
    // German swaps the two signs: the comma marks decimals and the dot separates groups.
    const engine::Culture german = engine::Culture::FromName("de-DE");
    double value = 0;
    EXPECT_TRUE(TryParseDouble(u"1,5", NumberStyles::Float, german, value));
    EXPECT_EQ(value, 1.5);
    // The Float style allows no group separators, so the dot is an error here, while Number
    // accepts it in "1.234,5" below.
    EXPECT_FALSE(TryParseDouble(u"1.5", NumberStyles::Float, german, value));
    EXPECT_TRUE(TryParseDouble(u"1.234,5", NumberStyles::Number, german, value));
    EXPECT_EQ(value, 1234.5);
    // Number also accepts a sign behind the digits.
    EXPECT_TRUE(TryParseDouble(u"12-", NumberStyles::Number, german, value));
    EXPECT_EQ(value, -12.0);
    const engine::Culture invariant = engine::Culture::Invariant();
    EXPECT_TRUE(TryParseDouble(u"(2.5)", NumberStyles::Float | NumberStyles::AllowParentheses,
                               invariant, value));
    EXPECT_EQ(value, -2.5);
    // Parentheses mean a negative value only as a pair; an unclosed one fails even though the
    // style allows them.
    EXPECT_FALSE(TryParseDouble(u"(2.5", NumberStyles::Float | NumberStyles::AllowParentheses,
                                invariant, value));
    // Each freedom needs its own flag: this style lacks leading white space, and Number in the
    // next check lacks the exponent.
    EXPECT_FALSE(TryParseDouble(u" 1", NumberStyles::AllowDecimalPoint, invariant, value));
    EXPECT_FALSE(TryParseDouble(u"1e3", NumberStyles::Number, invariant, value));
    EXPECT_FALSE(TryParseDouble(u"ff", NumberStyles::HexNumber, invariant, value));
}

TEST(StringCultureTest, CaseChangesInACulture) {
    const engine::Culture turkish = engine::Culture::FromName("tr-TR");
    // Turkish pairs i with İ and ı with I, so the result depends on the culture passed; the
    // overload without one gives the plain I.
    EXPECT_EQ(SE::Capitalize(u"istanbul", turkish), u"İstanbul");
    EXPECT_EQ(SE::Capitalize(u"istanbul"), u"Istanbul");
    EXPECT_EQ(SE::CapitalizeStrict(u"iSTANBUL", turkish), u"İstanbul");
    EXPECT_EQ(SE::CapitalizeStrict(u"iSTANBUL"), u"Istanbul");
    EXPECT_EQ(SE::Capitalize(u"", turkish), u"");
    EXPECT_EQ(CE::ToUpper(u'i', turkish), u'İ');
    EXPECT_EQ(CE::ToLower(u'I', turkish), u'ı');
    EXPECT_EQ(CE::ToUpper(u'i', engine::Culture::Invariant()), u'I');
    // Single characters keep their length in a culture as well, so ß has no capital here.
    EXPECT_EQ(CE::ToUpper(u'ß', turkish), u'ß');
}

}  // namespace
