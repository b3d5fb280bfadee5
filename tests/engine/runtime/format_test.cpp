/*
 * Checks how values become text: ToString formats one value, and Format fills numbered
 * placeholders with the same formatting rules. Number rows run through ExpectTable, where the C++
 * type of each value matters, since float, double and the integer widths follow different rules.
 * Standard formats round the exact binary value, while custom patterns first shorten it to 15 or 7
 * digits, so the same number can differ in its last digit. Calls without a culture read the
 * current one, which the FormatCurrentCulture fixture resets after each test.
 */
#include "engine/runtime/format.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>

#include "engine/errors.h"
#include "engine/runtime/text_encoding.h"

using engine::Culture;
using engine::DateTime;
using engine::FormatArg;
using engine::TimeSpan;

namespace {

// The value keeps the type it was written with: 1, 1.0 and 1.0f are different cases, and a cast in
// a row is part of what it tests.
struct Case {
    FormatArg value;
    const char* format;
    const char* expected;
};

// Exceptions are caught row by row, so one refused format is reported together with its pattern
// and the remaining rows still run.
void ExpectTable(const std::vector<Case>& cases, const Culture& culture) {
    for (const Case& c : cases) {
        try {
            EXPECT_EQ(engine::ToString(c.value, c.format, culture), c.expected)
                << "format \"" << c.format << "\"";
        } catch (const engine::Exception& e) {
            ADD_FAILURE() << "format \"" << c.format << "\" threw " << e.Message();
        }
    }
}

// Returns the message rather than a yes or no, because malformed text, a bad specifier and a
// missing argument throw the same type and differ only in their words.
std::string FormatErrorOf(const std::function<void()>& f) {
    try {
        f();
    } catch (const engine::FormatException& e) {
        return e.Message();
    }
    return "<no exception>";
}

// For malformed placeholders, and also for date and time span formats that are not understood. A
// number format that does not suit its value gives the specifier message below instead.
const std::string kBadFormat = "Input string was not in a correct format.";
const std::string kBadSpecifier = "Format specifier was invalid.";
// For a well-formed placeholder that names an argument the call did not pass.
const std::string kBadIndex =
    "Index (zero based) must be greater than or equal to zero and less than the size of the "
    "argument list.";

// A culture set as current outlives the test that set it, so without this reset later tests would
// print German separators.
class FormatCurrentCulture : public ::testing::Test {
  protected:
    void TearDown() override { Culture::ResetCurrent(); }
};

// A type that offers only ToString() without parameters, returning UTF-8.
struct Plain {
    std::string ToString() const { return "plain"; }
};
// The same with UTF-16, to show that either string type is accepted from a user type.
struct Wide {
    std::u16string ToString() const { return u"wide \u00E9"; }
};
// Takes the format and the culture itself. It echoes both, so a test can see exactly what was
// handed over.
struct Formattable {
    std::u16string ToString(std::u16string_view format, const Culture& culture) const {
        return u"<" + std::u16string(format) + u"|" + engine::ToUtf16(culture.Name()) + u">";
    }
};

}  // namespace

// Custom formats round the exact value half away from zero, after the platform's first rounding
// of floating values to 15 (double) or 7 (float) significant digits.
TEST(NumberFormat, CustomFormatsRoundHalfAwayFromZero) {
    // 0.125f * 100 is exactly 12.5 and goes up to 13. 2.675 is stored as slightly less, but 15
    // digits restore 2.67500000000000, which then rounds to 2.68. 16777216.0f is cut to seven
    // digits, 1.677722E+07, before the pattern is applied, hence 16777220.
    ExpectTable(
        {
            {0.5, "0", "1"},
            {1.5, "0", "2"},
            {2.5, "0", "3"},
            {-0.5, "0", "-1"},
            {-2.5, "0", "-3"},
            {9.5, "0", "10"},
            {0.125f * 100, "0", "13"},
            {0.4999f * 100, "0", "50"},
            {1.0005, "0.000", "1.001"},  // 15 digits first: 1.00050000000000
            {2.675, "0.00", "2.68"},
            {4.35, "0.0", "4.4"},
            {0.9999, "0.000", "1.000"},
            {16777216.0f, "0", "16777220"},  // 7 digits first
            {12345, "0", "12345"},
            {-0.0, "0.00", "-0.00"},
            {-0.001, "0.00", "-0.00"},
            {-0.001, "0.00;(0.00)", "-0.00"},  // zero after rounding goes back to the first section
            {-0.001, "0.00;(0.00);nil", "nil"},
            {-1, "0;(0)", "(1)"},
        },
        Culture::Invariant());
}

// Standard formats on float and double are correctly rounded from the exact binary value; a tie
// (only possible for exactly representable values) goes to the even digit.
TEST(NumberFormat, StandardFormatsRoundTheExactValue) {
    // 4.35 is stored just below its written value, so "F1" gives 4.3 where the custom pattern
    // above gives 4.4. 0.25 and 0.375 are exact ties and go to the even digits 2 and 8. The
    // integer 125 under "E1" is a tie as well but goes up to 1.3, where the even rule would give
    // 1.2.
    ExpectTable(
        {
            {0.5, "F0", "0"},
            {1.5, "F0", "2"},
            {2.5, "F0", "2"},
            {3.5, "F0", "4"},
            {0.25, "F1", "0.2"},
            {0.375, "F2", "0.38"},
            {1.0005, "F3", "1.000"},  // 1.000499999999999989...
            {2.675, "F2", "2.67"},
            {4.35, "F1", "4.3"},
            {1.005, "N2", "1.00"},
            {1234.5, "G4", "1234"},
            {1235.5, "G4", "1236"},
            {0.1, "F20", "0.10000000000000000555"},
            {0.1f, "F10", "0.1000000015"},
            {-0.001, "F2", "-0.00"},
            {-0.0, "F1", "-0.0"},
            // Integers round half up.
            {12345, "G3", "1.23E+04"},
            {12355, "G3", "1.24E+04"},
            {125, "E1", "1.3E+002"},
        },
        Culture::Invariant());
}

TEST(NumberFormat, GeneralAndRoundTripForms) {
    // Without a precision the output is the shortest text that reads back as the same value, so a
    // third needs 16 digits as a double but 8 as a float. 1e15 and 1e7f switch to an exponent, yet
    // 16777216.0f stays plain because its eight digits are all significant. Precisions beyond the
    // type, such as "G40", print digits of the exact binary value. The sign of negative zero is
    // kept, and the smallest 64-bit integer must come out whole although its positive counterpart
    // does not fit.
    ExpectTable(
        {
            {0.0, "", "0"},
            {-0.0, "", "-0"},
            {-0.0f, "G", "-0"},
            {100.0, "", "100"},
            {-60.0, "", "-60"},
            {0.1, "", "0.1"},
            {1.0 / 3, "", "0.3333333333333333"},
            {0.1f, "", "0.1"},
            {1.0f / 3, "", "0.33333334"},
            {123.456f, "", "123.456"},
            {1e14, "", "100000000000000"},
            {1e15, "", "1E+15"},
            {123456789012345.6, "", "123456789012345.6"},
            {123456789012345680.0, "", "1.2345678901234568E+17"},
            {0.0001, "", "0.0001"},
            {0.00001, "", "1E-05"},
            {1e-7, "g", "1e-07"},
            {1e7f, "", "1E+07"},
            {1234567.0f, "", "1234567"},
            {16777216.0f, "", "16777216"},
            {std::numeric_limits<float>::max(), "", "3.4028235E+38"},
            {std::numeric_limits<double>::max(), "", "1.7976931348623157E+308"},
            {std::numeric_limits<double>::denorm_min(), "", "5E-324"},
            {std::numeric_limits<double>::denorm_min(), "E", "4.940656E-324"},
            {1e21, "R", "1E+21"},
            {1.5f, "R", "1.5"},
            {0.1, "G17", "0.10000000000000001"},
            {0.1f, "G9", "0.100000001"},
            {0.1, "G30", "0.100000000000000005551115123126"},
            {1e300, "G40", "1.000000000000000052504760255204420248704E+300"},
            {1e300, "E39", "1.000000000000000052504760255204420248704E+300"},
            {0.000123456789, "G3", "0.000123"},
            {1234567.0, "G3", "1.23E+06"},
            {1.5, "G0", "1.5"},
            {123, "", "123"},
            {-123, "G10", "-123"},
            {0, "G", "0"},
            {std::uint64_t{18446744073709551615u}, "", "18446744073709551615"},
            {std::numeric_limits<std::int64_t>::min(), "", "-9223372036854775808"},
        },
        Culture::Invariant());
}

// These values have no digits, so the format is ignored, and "D", which a finite double is
// refused, passes here.
TEST(NumberFormat, NotANumberAndInfinities) {
    const double nan = std::nan("");
    const double inf = std::numeric_limits<double>::infinity();
    ExpectTable(
        {
            {nan, "", "NaN"},
            {inf, "", "Infinity"},
            {-inf, "", "-Infinity"},
            {-inf, "F2", "-Infinity"},
            {nan, "0.00", "NaN"},
            {static_cast<float>(inf), "N", "Infinity"},
            {nan, "D", "NaN"},  // checked before the format
        },
        Culture::Invariant());
    const Culture de = Culture::FromName("de-DE");
    // The infinity sign comes from the culture: a word in the invariant one, a symbol in German.
    EXPECT_EQ(engine::ToString(inf, "", de), "\u221E");
    EXPECT_EQ(engine::ToString(-inf, "", de), "-\u221E");
}

TEST(NumberFormat, StandardFormatsInvariant) {
    // Without a precision "F", "N", "P" and "C" use two decimals and "E" six. "P" multiplies by
    // 100 first, so 0.123456 becomes 12.35. The number after "D" counts digits without the sign,
    // giving -00042. "X" prints the two's complement at the width of the type: -1 is eight F's as
    // an int and two as an int8_t, so the casts in those rows must stay.
    ExpectTable(
        {
            {1234567.891, "F", "1234567.89"},
            {1, "F", "1.00"},
            {1, "F0", "1"},
            {-1.5, "F3", "-1.500"},
            {1234567.891, "N", "1,234,567.89"},
            {1234567.891, "N0", "1,234,568"},
            {-1234567.891, "N1", "-1,234,567.9"},
            {123, "N", "123.00"},
            {std::numeric_limits<std::int64_t>::min(), "N0", "-9,223,372,036,854,775,808"},
            {0.123456, "P", "12.35 %"},
            {-0.5, "P0", "-50 %"},
            {1, "P1", "100.0 %"},
            {1234.5678, "E", "1.234568E+003"},
            {1234.5678, "e2", "1.23e+003"},
            {0, "E", "0.000000E+000"},
            {-1234, "E2", "-1.23E+003"},
            {0.00012, "E1", "1.2E-004"},
            {1234567.0, "E10", "1.2345670000E+006"},
            {1, "C", "\u00A41.00"},
            {-1, "C", "(\u00A41.00)"},
            {1234.567, "C2", "\u00A41,234.57"},
            {42, "D", "42"},
            {42, "D5", "00042"},
            {-42, "D5", "-00042"},
            {0, "D3", "000"},
            {std::uint8_t{15}, "X2", "0F"},
            {255, "X", "FF"},
            {255, "x4", "00ff"},
            {-1, "X", "FFFFFFFF"},
            {static_cast<std::int8_t>(-1), "X2", "FF"},
            {static_cast<std::int16_t>(-2), "X", "FFFE"},
            {std::int64_t{-1}, "X", "FFFFFFFFFFFFFFFF"},
            {std::uint64_t{0xDEADBEEFCAFE}, "X", "DEADBEEFCAFE"},
            {5, "B8", "00000101"},
            {0, "X", "0"},
        },
        Culture::Invariant());
}

// "0" always writes a digit and "#" only a significant one, so 0.25 under "#.##" has nothing
// before its point and 0 under "#" is empty. Zeros set a minimum width only: 123456789 under eight
// zeros keeps its nine digits. A comma between digit places groups by thousands, while each comma
// at the end of the integer part divides by 1000, so 1234567 under "#,##0," is 1234.567 and prints
// as 1,235.
TEST(NumberFormat, CustomFormats) {
    // Semicolons separate the positive, negative and zero sections. A negative section writes no
    // minus of its own, but an empty one falls back to the first section, minus included. In
    // exponent forms the integer places set the scale: 1234.5 under "00.##E+000" becomes 12.345
    // and rounds to 12.35E+002. "E+" shows both signs of the exponent, "E-" only a minus, and an E
    // without a 0 after it is plain text.
    ExpectTable(
        {
            {0, "00000000", "00000000"},
            {42, "00000000", "00000042"},
            {123456789, "00000000", "123456789"},
            {-42, "00000000", "-00000042"},
            {1.0, "00000000", "00000001"},
            {3.14159, "0.000", "3.142"},
            {2.0f, "0.000", "2.000"},
            {1234567.891, "#,##0.00", "1,234,567.89"},
            {999999.999, "#,##0.00", "1,000,000.00"},
            {12, "#,##0.00", "12.00"},
            {0.5, "#", "1"},
            {0, "#", ""},
            {0.0, "#.##", ""},
            {0.25, "#.##", ".25"},
            {1.5, "#.##", "1.5"},
            {1.5, "0.00##", "1.50"},
            {12.5, "0%", "1250%"},
            {0.125, "0.0%", "12.5%"},
            {1.5, "0.0\u2030", "1500.0\u2030"},
            {1234567, "#,#", "1,234,567"},
            {1234567, "0,,", "1"},
            {1234567, "#,##0,", "1,235"},
            {1234567, "#,##0,,.00", "1.23"},
            {-5, "0;(0)", "(5)"},
            {0, "0;(0);zero", "zero"},
            {5, "0;(0);zero", "5"},
            {-5, "0;;zero", "-5"},
            {1234.5, "0.00E+00", "1.23E+03"},
            {0.00012345, "0.0e-0", "1.2e-4"},
            {1234.5, "0.0E0", "1.2E3"},
            {1234.5, "00.##E+000", "12.35E+002"},
            {0, "0.0E+0", "0.0E+0"},
            {12, "'#'0", "#12"},
            {12, "\\#0", "#12"},
            {12, "0 \"items\"", "12 items"},
            {12, "0E", "12E"},  // no 0 after E: a literal
            {12, "0 Ex+", "12 Ex+"},
            {5, "abc", "abc"},
            {-5, "abc", "-abc"},
            {123.456, "0000.0", "0123.5"},
            {0.5, ".0", ".5"},
            {12, "#0.#", "12"},
        },
        Culture::Invariant());
}

TEST(NumberFormat, CultureSymbols) {
    const Culture de = Culture::FromName("de-DE");
    // Point and comma swap roles compared with the invariant culture, in standard and custom
    // formats alike. U+00A0, a no-break space, stands before the percent and euro signs.
    ExpectTable(
        {
            {1234567.891, "N2", "1.234.567,89"},
            {0.1234, "P1", "12,3\u00A0%"},
            {-1234.5, "C", "-1.234,50\u00A0\u20AC"},
            {1234567.891, "#,##0.00", "1.234.567,89"},
            {1.5, "", "1,5"},
            {1234.5, "E2", "1,23E+003"},
            {1.5f, "F3", "1,500"},
        },
        de);
    const Culture us = Culture::FromName("en-US");
    // No space before the percent sign, and a minus before the dollar sign where the invariant
    // culture uses brackets.
    ExpectTable({{0.1234, "P1", "12.3%"}, {-1234.5, "C", "-$1,234.50"}}, us);
    const Culture hi = Culture::FromName("hi-IN");
    // Hindi groups the last three digits and then pairs, so the group size cannot be a fixed
    // three. The comma of a custom pattern follows the same grouping.
    ExpectTable({{1234567.891, "N2", "12,34,567.89"}, {123456789, "#,##0", "12,34,56,789"}}, hi);
    const Culture fr = Culture::FromName("fr-FR");
    // Two different spaces: the narrow U+202F between groups and U+00A0 before the percent sign.
    ExpectTable({{1234567.891, "N2", "1\u202F234\u202F567,89"}, {0.5, "P", "50,00\u00A0%"}}, fr);
    // The Swedish minus is U+2212, not the ASCII hyphen, so code that looks for "-" in the output
    // would miss it.
    ExpectTable({{-1.5, "F1", "\u22121,5"}}, Culture::FromName("sv-SE"));
}

TEST(NumberFormat, BadSpecifiers) {
    const Culture inv = Culture::Invariant();
    // "D", "X" and "B" are for integers only and "R" for floating values only. A precision may
    // have at most six digits; the ten-digit one would not even fit in 32 bits, so it must be
    // refused rather than wrap to a small number.
    const std::pair<FormatArg, const char*> bad[] = {
        {1.5, "D"}, {1.5f, "X2"}, {1.5, "B"},      {1, "R"},
        {1, "Q"},   {1.5, "K3"},  {1, "F1000000"}, {1, "F9999999999"},
    };
    for (const auto& [value, format] : bad) {
        EXPECT_EQ(FormatErrorOf([&] { (void)engine::ToString(value, format, inv); }), kBadSpecifier)
            << format;
    }
    // The largest precision allowed: one digit, the point and 999,999 decimals.
    EXPECT_EQ(engine::ToString(1, "F999999", inv).size(), 1'000'001u);
}

TEST(CompositeFormat, PlaceholdersAlignmentAndBraces) {
    const Culture inv = Culture::Invariant();
    EXPECT_EQ(engine::Format(inv, "{0:00000000}", 123), "00000123");
    EXPECT_EQ(engine::Format(inv, "{0:0}", 0.5f * 100), "50");
    EXPECT_EQ(engine::Format(inv, "Level: {0}", 7), "Level: 7");
    EXPECT_EQ(engine::Format(inv, "{0:X2}{1:X2}{2:X2}{3:X2}", std::uint8_t{255}, std::uint8_t{128},
                             std::uint8_t{0}, std::uint8_t{10}),
              "FF80000A");
    EXPECT_EQ(
        engine::Format(inv, "HSVA({0:F3}, {1:F3}, {2:F3}, {3:F3})", 0.5f, 1.0f / 3, 0.0f, 1.0f),
        "HSVA(0.500, 0.333, 0.000, 1.000)");
    // "{{" and "}}" print single braces. In "{2}}}" the first brace closes the placeholder and the
    // remaining two make the printed one.
    EXPECT_EQ(engine::Format(inv, "{{X: {0}, Y: {1}, Z: {2}}}", 1, 2, -3), "{X: 1, Y: 2, Z: -3}");
    EXPECT_EQ(engine::Format(inv, "[X: {0}, Y: {1}]", 3, -1), "[X: 3, Y: -1]");
    // The "f" behind the last placeholder is ordinary text, not part of its format.
    EXPECT_EQ(engine::Format(inv, "{0}{1} {2} {3} = {4:0.000}f", "public", " static", "float",
                             "speed", 1.25f),
              "public static float speed = 1.250f");
    EXPECT_EQ(engine::Format(inv, "{0}: Load success. Data size: {1} bytes.",
                             "TesselEntity.StandaloneEncryptedStorageAdapter", 0),
              "TesselEntity.StandaloneEncryptedStorageAdapter: Load success. Data size: 0 bytes.");
    EXPECT_EQ(engine::Format(inv, "({0}, {1})", 1, 2), "(1, 2)");
    EXPECT_EQ(engine::Format(inv, "TreeNode<{0}>: {1}", "Int32", 5), "TreeNode<Int32>: 5");
    EXPECT_EQ(engine::Format(inv, "{0}+{1}{2}", engine::ToString(1.0f, "F1", inv),
                             engine::ToString(2.0f, "F1", inv), "j"),
              "1.0+2.0j");
    EXPECT_EQ(engine::Format(inv, "The specified radix must be between 2 and {0}.", 36),
              "The specified radix must be between 2 and 36.");
    EXPECT_EQ(engine::Format(inv, "Gray({0:F3}, {1:F3})", 0.25f, 1.0f), "Gray(0.250, 1.000)");
    EXPECT_EQ(engine::Format(inv, "{0:0}|{1:0}|{2:0}", 0.0f, 100.0f, 49.5f), "0|100|50");
    // Arguments may be used in any order and more than once.
    EXPECT_EQ(engine::Format(inv, "{1}{0}{1}", "a", "b"), "bab");
    // A positive width pads on the left and a negative one on the right. It is a minimum only: 42
    // in a width of 1 is not cut.
    EXPECT_EQ(engine::Format(inv, "[{0,5}|{1,-5}|{2,3:F1}|{0,1}]", 42, "ab", 3.14159),
              "[   42|ab   |3.1|42]");
    // Spaces are allowed around the index and the width, though not right after the opening brace.
    // The format runs first, giving 07, and the padding is added to that text.
    EXPECT_EQ(engine::Format(inv, "{0 , -4 :D2}|", 7), "07  |");
    // Doubled braces are taken first, so "{{0}}" prints its own text, while "{{{0}}}" is a printed
    // brace around a real placeholder.
    EXPECT_EQ(engine::Format(inv, "{{0}} {{{0}}}", 5), "{0} {5}");
    EXPECT_EQ(engine::Format(inv, "no placeholders"), "no placeholders");
    EXPECT_EQ(engine::Format(inv, "{0:}", 1.5), "1.5");
    // The format decides the type of the result. The second argument is UTF-8 and is converted, so
    // both spellings of the letter come out the same.
    EXPECT_EQ(engine::Format(inv, u"{0} \u00FC {1}", u"\u00E9", "\xC3\xA9"),
              u"\u00E9 \u00FC \u00E9");
    // This character takes four bytes in UTF-8 but two units in UTF-16, so a width of 3 adds one
    // space.
    EXPECT_EQ(engine::Format(inv, "{0,3}", "\xF0\x9F\x98\x80"),
              " \xF0\x9F\x98\x80");  // counts UTF-16 units
}

TEST(CompositeFormat, ArgumentKinds) {
    const Culture inv = Culture::Invariant();
    const std::string owned = "owned";
    // Characters and text ignore a format, so "D" and "X" do no harm here, though they would be
    // refused for a double.
    EXPECT_EQ(engine::Format(inv, "{0} {1} {2:D} {3:X}", true, false, u'x', "text"),
              "True False x text");
    // A null pointer and an argument without a value print as nothing. They still count as
    // arguments, so the indexes after them do not move.
    EXPECT_EQ(engine::Format(inv, "[{0}][{1}][{2}]", nullptr, static_cast<const char*>(nullptr),
                             FormatArg()),
              "[][][]");
    EXPECT_EQ(
        engine::Format(inv, "{0} {1} {2}", owned, std::string_view("view"), std::u16string(u"u16")),
        "owned view u16");
    EXPECT_EQ(engine::Format(inv, "{0} {1} {2:F1}", Plain{}, Wide{}, Formattable{}),
              "plain wide \xC3\xA9 <F1|>");
    EXPECT_EQ(engine::Format(inv, "{0}", FormatArg::Text(u"given")), "given");
    // A char is a character, while int8_t in the next check is a number, although both are one
    // byte wide.
    EXPECT_EQ(engine::Format(inv, "{0}", 'A'), "A");
    EXPECT_EQ(engine::Format(inv, "{0} {1} {2} {3}", std::int8_t{-5}, std::uint16_t{65535},
                             std::uint32_t{4000000000u}, 3.0L),
              "-5 65535 4000000000 3");
    const DateTime d(2026, 12, 22, 14, 5, 9);
    EXPECT_EQ(engine::Format(inv, "Screenshot_{0}", d), "Screenshot_12/22/2026 14:05:09");
    // Only the first colon separates the index from the format. The later ones belong to the
    // pattern, so a time can be written without escaping.
    EXPECT_EQ(engine::Format(inv, "{0:yyyy-MM-dd HH:mm:ss}", d), "2026-12-22 14:05:09");
    EXPECT_EQ(engine::Format(Culture::FromName("de-DE"), "{0}", d), "22.12.26, 14:05:09");
    // The escape on this colon is for the time span pattern, which refuses a bare one; the
    // placeholder itself does not need it.
    EXPECT_EQ(engine::Format(inv, "{0} {0:g} {0:hh\\:mm}", TimeSpan(1, 2, 3, 4)),
              "1.02:03:04 1:2:03:04 02:03");
}

TEST(CompositeFormat, BadFormatsFail) {
    const Culture inv = Culture::Invariant();
    for (const char* format :
         {"{",    "}",     "a}b",       "{0",          "{0,",      "{0:",   "{a}",
          "{ 0}", "{-1}",  "{0,}",      "{0,-}",       "{0,x}",    "{0:{}", "{0 x}",
          "{0}}", "{0:}}", "{1000000}", "{0,1000000}", "{0,5 :F1", "{{{"}) {
        EXPECT_EQ(FormatErrorOf([&] { (void)engine::Format(inv, format, 1); }), kBadFormat)
            << format;
    }
    EXPECT_EQ(FormatErrorOf([&] { (void)engine::Format(inv, "{1}", 1); }), kBadIndex);
    EXPECT_EQ(FormatErrorOf([&] { (void)engine::Format(inv, "{0}"); }), kBadIndex);
    // The placeholder is well formed, so the error comes from formatting the value and passes
    // through Format with its message unchanged.
    EXPECT_EQ(FormatErrorOf([&] { (void)engine::Format(inv, "{0:D}", 1.5); }), kBadSpecifier);
    EXPECT_EQ(FormatErrorOf([&] { (void)engine::Format(inv, "{0:x}", DateTime(2026, 1, 1)); }),
              kBadFormat);
    EXPECT_EQ(FormatErrorOf([&] { (void)engine::Format(inv, "{0:x}", TimeSpan(1)); }), kBadFormat);
}

TEST_F(FormatCurrentCulture, OverloadsWithoutACultureUseTheCurrentOne) {
    // The tests below pass no culture, so German separators in the results prove that the current
    // one was read.
    Culture::SetCurrent(Culture::FromName("de-DE"));
    EXPECT_EQ(engine::Format("{0:N2}", 1234.5), "1.234,50");
    // 0.25 is an exact tie and goes to the even digit 2, so the culture changes the separator but
    // not the rounding.
    EXPECT_EQ(engine::Format(u"{0:F1}", 0.25), u"0,2");
    EXPECT_EQ(engine::ToString(1.5, "F3"), "1,500");
    EXPECT_EQ(engine::ToString(0.5, u"0.0"), u"0,5");
    // A user type also receives the current culture, not an empty one.
    EXPECT_EQ(engine::Format("{0:F1}", Formattable{}), "<F1|de-DE>");
    // The same call now gives other separators, so the culture has to be looked up on each call
    // and not remembered from the first.
    Culture::SetCurrent(Culture::Invariant());
    EXPECT_EQ(engine::Format("{0:N2}", 1234.5), "1,234.50");
}

TEST(CompositeFormat, ToStringHelpers) {
    const Culture inv = Culture::Invariant();
    // The stored value lies just under 1.0005, so a standard format rounds it down, while the
    // custom pattern "0.000" gives 1.001.
    EXPECT_EQ(engine::ToString(1.0005, "F3", inv), "1.000");
    // The string type of the format picks the string type of the result, here UTF-16.
    EXPECT_EQ(engine::ToString(255, u"X2", inv), u"FF");
    EXPECT_EQ(engine::ToString(0.5f, "", inv), "0.5");
    EXPECT_EQ(engine::ToString(1.0f, "F1", inv), "1.0");
    EXPECT_EQ(engine::ToString(-2.0f, "G", inv), "-2");
}
