/*
 * Fixes how single UTF-16 code units are classified, case-mapped and repeated. Classification
 * follows Unicode categories rather than ASCII ranges, and a table drives one check per class for
 * each character. Case mapping keeps one unit for one, which is why characters with a longer full
 * mapping stay as they are.
 */
#include "extensions/text/char_extensions.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/errors.h"

namespace {

namespace CE = Extensions::CharExtensions;

TEST(CharExtensionsTest, VowelsAndConsonants) {
    for (char16_t vowel : CE::kVowels) EXPECT_TRUE(CE::IsVowel(vowel));
    EXPECT_EQ(CE::kVowels.size(), 25u);
    EXPECT_TRUE(CE::IsVowel(u'é'));
    // The vowel list holds no capital E, so callers that want to ignore case must lower the
    // character first.
    EXPECT_FALSE(CE::IsVowel(u'E'));
    EXPECT_FALSE(CE::IsVowel(u'y'));
    // A consonant is a letter that IsVowel rejects, so the capital E lands here, while digits and
    // blanks belong to neither group.
    EXPECT_TRUE(CE::IsConsonant(u'E'));
    EXPECT_TRUE(CE::IsConsonant(u'b'));
    EXPECT_TRUE(CE::IsConsonant(u'ß'));
    EXPECT_FALSE(CE::IsConsonant(u'1'));
    EXPECT_FALSE(CE::IsConsonant(u'a'));
    EXPECT_FALSE(CE::IsConsonant(u' '));
}

// Holds the expected answer of each class for one character; the combined letter-or-digit answer
// is derived from two columns instead of stored.
struct ClassRow {
    char16_t c;
    bool digit, letter, lower, upper, white;
};

TEST(CharExtensionsTest, UnicodeClasses) {
    const ClassRow rows[] = {
        // c       digit  letter lower  upper  white
        {u'7', true, false, false, false, false},
        {u'\u0663', true, false, false, false, false},   // Arabic-Indic three
        {u'\u00BD', false, false, false, false, false},  // one half: a number, not a digit
        {u'a', false, true, true, false, false},
        {u'Ä', false, true, false, true, false},
        {u'\u01C5', false, true, false, false, false},  // title-case Dž
        {u'\u4E16', false, true, false, false, false},  // a CJK ideograph
        {u' ', false, false, false, false, true},
        {u'\u00A0', false, false, false, false, true},
        {u'\u2028', false, false, false, false, true},
        {u'\u200B', false, false, false, false, false},  // zero-width space is no white space
        {u'!', false, false, false, false, false},
        {char16_t(0xD83D), false, false, false, false, false},  // a surrogate half
    };
    for (const ClassRow& row : rows) {
        // Traces the numeric code, since several rows hold characters that print as nothing or not
        // at all.
        SCOPED_TRACE(static_cast<int>(row.c));
        EXPECT_EQ(CE::IsDigit(row.c), row.digit);
        EXPECT_EQ(CE::IsLetter(row.c), row.letter);
        EXPECT_EQ(CE::IsLetterOrDigit(row.c), row.letter || row.digit);
        EXPECT_EQ(CE::IsLower(row.c), row.lower);
        EXPECT_EQ(CE::IsUpper(row.c), row.upper);
        EXPECT_EQ(CE::IsWhitespace(row.c), row.white);
    }
}

TEST(CharExtensionsTest, InvariantCaseChangesOneForOne) {
    EXPECT_EQ(CE::ToUpper(u'a'), u'A');
    EXPECT_EQ(CE::ToLower(u'Ä'), u'ä');
    EXPECT_EQ(CE::ToUpper(u'ß'), u'ß');  // its full mapping "SS" is two characters
    EXPECT_EQ(CE::ToLower(u'I'), u'i');  // not the Turkish dotless i
    EXPECT_EQ(CE::ToUpper(u'1'), u'1');
}

TEST(CharExtensionsTest, Repeat) {
    EXPECT_EQ(CE::Repeat(u'x', 3), u"xxx");
    EXPECT_EQ(CE::Repeat(u'x', 0), u"");
    // A count of zero is valid and gives an empty text, but a negative one is an error rather than
    // being treated as zero.
    EXPECT_THROW(CE::Repeat(u'x', -1), engine::ArgumentOutOfRangeException);
}

}  // namespace
