/*
 * Checks how text turns into numbers, enums and arrays, always through public calls and without
 * shared state between tests. Most types are covered from two sides: an "Is" call tells whether
 * the text parses, and a "To" call returns the value or, on failure, a fallback. The table tests
 * send each row through both, so the two must agree. Later tests cover a caller's own parser,
 * arrays that fall back piece by piece, the numeric pattern and enum names.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <regex>
#include <string>

#include "engine/runtime/text_encoding.h"
#include "extensions/text/string_extensions.h"

namespace {

using namespace Extensions;
namespace SE = Extensions::StringExtensions;

// A row with parses false carries 0 as a filler: the loop then expects the fallback, not this
// value.
struct IntCase {
    const char16_t* text;
    bool parses;
    std::int64_t value;
};

TEST(StringParsingTest, IntegersFollowTheIntegerStyle) {
    // White space may surround the number, but a sign must touch its digits, so "-17" parses and
    // "- 5" does not. The range rows sit on the 32-bit limits and one step past each: 2147483647
    // passes, 2147483648 fails instead of wrapping.
    const IntCase cases[] = {
        {u" 42 ", true, 42},
        {u"\t-17\r\n", true, -17},
        {u"+8", true, 8},
        {u"0007", true, 7},
        {u"2147483647", true, 2147483647},
        {u"-2147483648", true, -2147483648LL},
        {u"2147483648", false, 0},
        {u"-2147483649", false, 0},
        {u"99999999999999999999999", false, 0},
        {u"4x", false, 0},
        {u"", false, 0},
        {u"   ", false, 0},
        {u"-", false, 0},
        {u"- 5", false, 0},
        {u"5-", false, 0},
        {u"1 2", false, 0},
        {u"1,000", false, 0},
        {u"1.0", false, 0},
        {u"0x10", false, 0},
        {u"\u00A05", false, 0},  // no-break space is not the parser's white space
        {u"\uFF15", false, 0},   // full-width digit five
    };
    for (const IntCase& c : cases) {
        // All rows fail at the same source line, so the trace is what names the text at fault.
        SCOPED_TRACE(engine::ToUtf8(c.text));
        EXPECT_EQ(SE::IsInt(c.text), c.parses);
        // The fallback is 7 rather than 0, so a failure that returned plain zero would be noticed.
        EXPECT_EQ(SE::ToInt(c.text, 7), c.parses ? c.value : 7);
    }
    // With no fallback given, a failed parse yields 0.
    EXPECT_EQ(SE::ToInt(u"4x"), 0);
}

TEST(StringParsingTest, BytesAndLongsHaveTheirOwnRanges) {
    EXPECT_TRUE(SE::IsByte(u"255"));
    EXPECT_FALSE(SE::IsByte(u"256"));
    EXPECT_FALSE(SE::IsByte(u"-1"));
    // A minus sign is not refused as such; the value decides. "-0" is 0 and fits a byte, "-1" does
    // not. The fallback 9 would show up if "-0" were rejected.
    EXPECT_EQ(SE::ToByte(u"-0", 9), 0);
    EXPECT_EQ(SE::ToByte(u"300", 9), 9);
    EXPECT_EQ(SE::ToByte(u" 200 "), 200);

    EXPECT_EQ(SE::ToLong(u"9223372036854775807"), std::numeric_limits<std::int64_t>::max());
    EXPECT_EQ(SE::ToLong(u"-9223372036854775808"), std::numeric_limits<std::int64_t>::min());
    EXPECT_FALSE(SE::IsLong(u"9223372036854775808"));
    EXPECT_FALSE(SE::IsLong(u"-9223372036854775809"));
    // This is 2 to the power 64. A 64-bit accumulator that wrapped would end at 0 and look valid,
    // so overflow has to be caught while the digits are read.
    EXPECT_FALSE(SE::IsLong(u"18446744073709551616"));
    EXPECT_EQ(SE::ToLong(u"x", -3), -3);
}

// The expected value is kept as a double and narrowed to float only when it is compared.
struct FloatCase {
    const char16_t* text;
    bool parses;
    double value;
};

TEST(StringParsingTest, FloatsFollowTheInvariantFloatStyle) {
    const FloatCase cases[] = {
        {u"1e3", true, 1000},   {u" -2.5 ", true, -2.5},  {u"+.5", true, 0.5},
        {u"5.", true, 5},       {u"1.5E-2", true, 0.015}, {u"1e+2", true, 100},
        {u"0", true, 0},        {u"1e-60", true, 0},  // too small for a float: zero, not a failure
        {u"1,5", false, 0},                           // a comma is no decimal separator
        {u"1,000.5", false, 0}, {u".", false, 0},         {u"", false, 0},
        {u"e5", false, 0},      {u"1e", false, 0},        {u"1e+", false, 0},
        {u"1.2.3", false, 0},   {u"1e39", false, 0},  // too large for a float
        {u"0x1p3", false, 0},   {u"(5)", false, 0},       {u"inf", false, 0},
    };
    for (const FloatCase& c : cases) {
        SCOPED_TRACE(engine::ToUtf8(c.text));
        EXPECT_EQ(SE::IsFloat(c.text), c.parses);
        // EXPECT_FLOAT_EQ tolerates four units in the last place. The checks after the loop use
        // EXPECT_EQ where the exact float matters.
        EXPECT_FLOAT_EQ(SE::ToFloat(c.text, 7.0f), c.parses ? static_cast<float>(c.value) : 7.0f);
    }
    EXPECT_EQ(SE::ToFloat(u"1,5"), 0.0f);
    EXPECT_EQ(SE::ToFloat(u"0.1"), 0.1f);  // rounded once, to the nearest float
    EXPECT_EQ(SE::ToFloat(u"3.4028235e38"), std::numeric_limits<float>::max());
    EXPECT_TRUE(std::isinf(SE::ToFloat(u"Infinity")));
    EXPECT_LT(SE::ToFloat(u"-Infinity"), 0.0f);
    // NaN is unequal even to itself, so it has to be tested with isnan.
    EXPECT_TRUE(std::isnan(SE::ToFloat(u" NaN ")));
    // Negative zero equals positive zero, so only the sign bit can show that the minus was kept.
    EXPECT_TRUE(std::signbit(SE::ToFloat(u"-0")));
}

TEST(StringParsingTest, DoublesKeepDoublePrecisionAndRange) {
    EXPECT_EQ(SE::ToDouble(u"0.1"), 0.1);
    EXPECT_EQ(SE::ToDouble(u"1e39"), 1e39);
    EXPECT_EQ(SE::ToDouble(u"1.7976931348623157e308"), std::numeric_limits<double>::max());
    EXPECT_FALSE(SE::IsDouble(u"1e309"));
    // The exponent itself is too large for a 64-bit integer. Its sign still decides the outcome:
    // here the text fails, while the negative one below gives zero and not the fallback 5.0.
    EXPECT_FALSE(SE::IsDouble(u"1e99999999999999999999"));
    EXPECT_EQ(SE::ToDouble(u"1e-99999999999999999999", 5.0), 0.0);
    // The smallest subnormal double must not be flushed to zero.
    EXPECT_EQ(SE::ToDouble(u"4.9e-324"), std::numeric_limits<double>::denorm_min());
    // Many digits on both sides of the point: leading and trailing zeros do not matter.
    const std::u16string longText = std::u16string(400, u'0') + u"12.5" + std::u16string(400, u'0');
    EXPECT_EQ(SE::ToDouble(longText), 12.5);
    // The digit 1 stands at decimal place 321, so the value is 1e-321 times 1e330, which is 1e9.
    // Range may be judged only after digits and exponent are combined, since 1e330 alone would
    // overflow.
    EXPECT_EQ(SE::ToDouble(u"0." + std::u16string(320, u'0') + u"1e330"), 1e9);
    EXPECT_EQ(SE::ToDouble(u"1,5", -1.0), -1.0);
}

TEST(StringParsingTest, GenericParsingUsesTheGivenParser) {
    SE::ParsingFunc<int> evenOnly = [](std::u16string_view s, int& out) {
        // The fallback 1 is odd, so text that is no integer, such as "x", is refused by the same
        // test that refuses odd numbers.
        int value = SE::ToInt(s, 1);
        if (value % 2 != 0) return false;
        out = value;
        return true;
    };
    EXPECT_EQ(SE::TryParse(u"4", evenOnly, -1), 4);
    EXPECT_EQ(SE::TryParse(u"5", evenOnly, -1), -1);
    EXPECT_TRUE(SE::IsParseable<int>(u"8", evenOnly));
    EXPECT_FALSE(SE::IsParseable<int>(u"x", evenOnly));
}

TEST(StringParsingTest, ArraysSplitTrimAndFallBackPerPiece) {
    // A piece that does not parse keeps its place in the array and becomes the fallback, 0 here,
    // so indexes still match the text.
    EXPECT_EQ(SE::ToIntArray(u"1, x,3", u","), (std::vector<int>{1, 0, 3}));
    EXPECT_EQ(SE::ToIntArray(u"1,,3", u",", -1), (std::vector<int>{1, -1, 3}));
    // Empty text splits into one empty piece, so the result holds one fallback and is not an empty
    // array.
    EXPECT_EQ(SE::ToIntArray(u"", u","), (std::vector<int>{0}));
    EXPECT_EQ(SE::ToIntArray(u"1::2::3", u"::"), (std::vector<int>{1, 2, 3}));
    // An empty separator means splitting at white space.
    EXPECT_EQ(SE::ToIntArray(u"1 2\t3", u""), (std::vector<int>{1, 2, 3}));
    // Pieces are trimmed of all Unicode white space, not only the parser's.
    EXPECT_EQ(SE::ToIntArray(u"\u00A04\u00A0;5", u";"), (std::vector<int>{4, 5}));
    EXPECT_EQ(SE::ToFloatArray(u"1.5; 2e1 ;z", u";", 9.0f),
              (std::vector<float>{1.5f, 20.0f, 9.0f}));
    // The comma is consumed by the split before parsing, so this is two numbers, although "1,5" as
    // a single float fails.
    EXPECT_EQ(SE::ToFloatArray(u"1,5", u","), (std::vector<float>{1.0f, 5.0f}));
}

// The pattern wants at least one digit at the very end, so ".5" matches and "1." does not. The
// only sign it allows is a single leading minus.
TEST(StringParsingTest, IsNumericMatchesThePattern) {
    const std::pair<const char16_t*, bool> cases[] = {
        {u"12", true},      {u"-0.5", true},   {u".5", true},
        {u"-.5", true},     {u"007", true},    {u"1.", false},
        {u"1e3", false},    {u"", false},      {u"-", false},
        {u".", false},      {u"+1", false},    {u" 1", false},
        {u"1 ", false},     {u"1.2.3", false}, {u"--1", false},
        {u"12\n", true},  // "$" also matches before a final line feed
        {u"12\n\n", false}, {u"12\r", false},  {u"\u0661", false},  // Arabic-Indic one
    };
    for (const auto& [text, numeric] : cases) {
        SCOPED_TRACE(engine::ToUtf8(text));
        EXPECT_EQ(SE::IsNumeric(text), numeric);
    }
}

// The literal pattern, evaluated by another regular-expression engine, must accept exactly the
// same texts: every text of up to six characters over the characters that matter.
TEST(StringParsingTest, IsNumericAcceptsExactlyTheLiteralPatternsTexts) {
    const std::regex literal(R"(^-?[0-9]*\.?[0-9]+$)");
    // Two digits, both special characters and one letter standing for everything else. There is no
    // line feed, so the "$" rule for a final one is covered only by the table above.
    const char alphabet[] = {'-', '0', '7', '.', 'x'};
    std::string text;
    int checked = 0;
    // A lambda cannot name itself, so it receives itself as an argument in order to recurse. The
    // explicit void return type lets the recursive call compile and suits ASSERT_EQ, which returns
    // from the function it is used in.
    auto visit = [&](auto& self, std::size_t depth) -> void {
        const bool expected = std::regex_search(text, literal);
        // A failure leaves only this call: longer texts with the same beginning are skipped while
        // the other branches go on, and the final count then falls short too.
        ASSERT_EQ(SE::IsNumeric(engine::ToUtf16(text)), expected) << text;
        ++checked;
        if (depth == 6) return;
        for (char c : alphabet) {
            text.push_back(c);
            self(self, depth + 1);
            text.pop_back();
        }
    };
    visit(visit, 0);
    // One empty text plus 5, 25, 125, 625, 3125 and 15625 longer ones make 19531.
    EXPECT_EQ(checked, 19531);
}

TEST(StringParsingTest, IsNumericStaysLinearOnLongNearMisses) {
    // The literal pattern backtracks quadratically here; a million digits must still be quick.
    std::u16string digits(1'000'000, u'1');
    EXPECT_TRUE(SE::IsNumeric(digits));
    EXPECT_FALSE(SE::IsNumeric(digits + u"x"));
    EXPECT_FALSE(SE::IsNumeric(u"1." + digits + u".."));
}

enum class Fruit { Apple = 3, Pear = 5 };
// The initialiser runs before main starts the tests, so the names are known by the time a test
// looks them up.
inline const bool kFruitRegistered = engine::EnumRegistry::Register<Fruit>(
    "Tests.Fruit", {{"Apple", 3, "", {}}, {"Pear", 5, "", {}}});
enum class Unregistered { A };

TEST(StringParsingTest, EnumsParseExactMemberNames) {
    EXPECT_EQ(SE::ToEnum<Fruit>(u"Pear"), Fruit::Pear);
    EXPECT_EQ(SE::ToEnum<Fruit>(u"pear", Fruit::Apple), Fruit::Apple);
    EXPECT_EQ(SE::ToEnum<Fruit>(u" Pear", Fruit::Apple), Fruit::Apple);
    // 5 is the value of Pear, but only names are accepted, not numbers.
    EXPECT_EQ(SE::ToEnum<Fruit>(u"5", Fruit::Apple), Fruit::Apple);
    EXPECT_TRUE(SE::IsEnum<Fruit>(u"Apple"));
    EXPECT_FALSE(SE::IsEnum<Fruit>(u"APPLE"));
    EXPECT_EQ(SE::ToEnum<SE::EncodingTypes>(u"UTF16"), SE::EncodingTypes::UTF16);
    try {
        SE::ToEnum<Fruit>(u"Plum");
        FAIL() << "no error";
    } catch (const engine::ArgumentException& e) {
        EXPECT_EQ(e.Message(), "Requested value 'Plum' was not found.");
    }
    // Without a fallback, an unregistered type and an unknown name raise different errors. With a
    // fallback, or through IsEnum, neither throws.
    EXPECT_THROW(SE::ToEnum<Unregistered>(u"A"), engine::InvalidOperationException);
    EXPECT_EQ(SE::ToEnum<Unregistered>(u"A", Unregistered::A), Unregistered::A);
    EXPECT_FALSE(SE::IsEnum<Unregistered>(u"A"));
}

}  // namespace
