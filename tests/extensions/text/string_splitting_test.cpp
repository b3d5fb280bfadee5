/*
 * Checks how text is cut into pieces by characters, longer separators, a predicate, word
 * boundaries or line feeds, and how it is wrapped to a width. Each check compares the whole list
 * of pieces, so order, empty pieces and left-over white space all count. The split calls share an
 * option to drop empty pieces, but their defaults differ: SplitAndTrim keeps them, while
 * SplitByPredicate and SplitLines drop them.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/errors.h"
#include "extensions/text/string_extensions.h"

namespace {

using Extensions::StringSplitOptions;
using Texts = std::vector<std::u16string>;
using Chars = std::vector<char16_t>;
namespace SE = Extensions::StringExtensions;

TEST(StringSplittingTest, SplitAndTrimWithCharacterSeparators) {
    const std::u16string s = u" a , b ,, c ";
    EXPECT_EQ(SE::SplitAndTrim(s, Chars{u','}), (Texts{u"a", u"b", u"", u"c"}));
    // With a count of 2, the last piece is the rest of the text with its separators left in,
    // trimmed only at its ends.
    EXPECT_EQ(SE::SplitAndTrim(s, Chars{u','}, 2), (Texts{u"a", u"b ,, c"}));
    EXPECT_EQ(SE::SplitAndTrim(s, Chars{u','}, StringSplitOptions::RemoveEmptyEntries),
              (Texts{u"a", u"b", u"c"}));
    // Dropped empty pieces do not use up the count: both leading ones and the one before "b" are
    // skipped, and the second piece is still the unsplit rest "b,c".
    EXPECT_EQ(SE::SplitAndTrim(u",,a,,b,c", Chars{u','}, 2, StringSplitOptions::RemoveEmptyEntries),
              (Texts{u"a", u"b,c"}));
    // Pieces are trimmed after the split, so a blank piece survives the removal of empty ones.
    EXPECT_EQ(SE::SplitAndTrim(u"a, ,b", Chars{u','}, StringSplitOptions::RemoveEmptyEntries),
              (Texts{u"a", u"", u"b"}));
    EXPECT_EQ(SE::SplitAndTrim(u"a;b,c", Chars{u';', u','}), (Texts{u"a", u"b", u"c"}));
    EXPECT_EQ(SE::SplitAndTrim(u"a,", Chars{u','}), (Texts{u"a", u""}));
    EXPECT_EQ(SE::SplitAndTrim(u" x ", Chars{u','}), (Texts{u"x"}));
    // No separators: white space separates.
    EXPECT_EQ(SE::SplitAndTrim(u"a b\tc", Chars{}), (Texts{u"a", u"b", u"c"}));
}

TEST(StringSplittingTest, SplitCountsAndOptionsFollowThePlatform) {
    // A count of 0 gives no pieces at all, while 1 gives the whole text unsplit but still trimmed.
    EXPECT_EQ(SE::SplitAndTrim(u"a,b", Chars{u','}, 0), Texts{});
    EXPECT_EQ(SE::SplitAndTrim(u" a,b ", Chars{u','}, 1), (Texts{u"a,b"}));
    // Empty text is one empty piece, which the removal option then takes away.
    EXPECT_EQ(SE::SplitAndTrim(u"", Chars{u','}), (Texts{u""}));
    EXPECT_EQ(SE::SplitAndTrim(u"", Chars{u','}, StringSplitOptions::RemoveEmptyEntries), Texts{});
    EXPECT_EQ(SE::SplitAndTrim(u",,", Chars{u','}, StringSplitOptions::RemoveEmptyEntries),
              Texts{});
    try {
        SE::SplitAndTrim(u"a", Chars{u','}, -1);
        FAIL() << "no error";
    } catch (const engine::ArgumentOutOfRangeException& e) {
        EXPECT_EQ(e.Message(), "Count cannot be less than zero.");
        EXPECT_EQ(e.ParamName(), "count");
    }
    // The cast builds an option value that the call has to refuse.
    EXPECT_THROW(SE::SplitAndTrim(u"a", Chars{u','}, static_cast<StringSplitOptions>(4)),
                 engine::ArgumentException);
}

TEST(StringSplittingTest, SplitAndTrimWithTextSeparators) {
    EXPECT_EQ(SE::SplitAndTrim(u"1 :: 2::3", Texts{u"::"}, StringSplitOptions::None),
              (Texts{u"1", u"2", u"3"}));
    // The first separator in list order that matches at a position wins.
    EXPECT_EQ(SE::SplitAndTrim(u"a<<>b", Texts{u"<<", u"<<>"}, StringSplitOptions::None),
              (Texts{u"a", u">b"}));
    // The same text with the list reversed: now the longer separator is tried first, so no ">" is
    // left on the second piece.
    EXPECT_EQ(SE::SplitAndTrim(u"a<<>b", Texts{u"<<>", u"<<"}, StringSplitOptions::None),
              (Texts{u"a", u"b"}));
    EXPECT_EQ(SE::SplitAndTrim(u"a--b--c", Texts{u"--"}, 2, StringSplitOptions::None),
              (Texts{u"a", u"b--c"}));
    // The four dashes are two separators with an empty piece between them. That piece and the one
    // before the leading separator are dropped.
    EXPECT_EQ(SE::SplitAndTrim(u"--a----b", Texts{u"--"}, StringSplitOptions::RemoveEmptyEntries),
              (Texts{u"a", u"b"}));
    // An empty separator matches nowhere, so the text stays whole. An empty character list, by
    // contrast, splits at white space.
    EXPECT_EQ(SE::SplitAndTrim(u"a b", Texts{u""}, StringSplitOptions::None), (Texts{u"a b"}));
}

TEST(StringSplittingTest, SplitByPredicateAndWords) {
    auto comma = [](char16_t c) { return c == u','; };
    EXPECT_EQ(SE::SplitByPredicate(u",a,,b,", comma), (Texts{u"a", u"b"}));
    EXPECT_EQ(SE::SplitByPredicate(u",a,,b,", comma, StringSplitOptions::None),
              (Texts{u"", u"a", u"", u"b", u""}));
    EXPECT_EQ(SE::SplitByPredicate(u"", comma, StringSplitOptions::None), (Texts{u""}));
    EXPECT_EQ(SE::SplitByPredicate(u"", comma), Texts{});
    // Words end at white space or punctuation, and runs of both leave no empty pieces. The
    // no-break space counts as white space here.
    EXPECT_EQ(SE::SplitWords(u"Hello, big-world!  ok\u00A0fine"),
              (Texts{u"Hello", u"big", u"world", u"ok", u"fine"}));
    EXPECT_EQ(SE::SplitWords(u"«quoted» (x)"), (Texts{u"quoted", u"x"}));
    EXPECT_EQ(SE::SplitWords(u"a+b"), (Texts{u"a+b"}));  // "+" is a symbol, not punctuation
}

TEST(StringSplittingTest, SplitLinesAtLineFeeds) {
    // Only the line feed is a separator, so the carriage return stays on "b".
    EXPECT_EQ(SE::SplitLines(u"a\n\nb\r\nc\n"), (Texts{u"a", u"b\r", u"c"}));
    EXPECT_EQ(SE::SplitLines(u"a\n\nb", StringSplitOptions::None), (Texts{u"a", u"", u"b"}));
}

// An empty separator list switches from breaking after separators to cutting at exactly
// maximumLength characters.
struct WrapRow {
    const char16_t* s;
    int maximumLength;
    Chars separators;
    Texts lines;
};

TEST(StringSplittingTest, WrapKeepsSeparatorsOnTheirLines) {
    // A separator counts towards the length of its line: "aa " and "bb " make 6, over the limit of
    // 5, so they part. A word too long for any line is not cut; it goes on a line after the
    // current one, even if that one is still empty. Without separators, a text that fills its last
    // line exactly, like "abcdef" at 3, ends with an empty line.
    const WrapRow rows[] = {
        {u"aa bb cc", 5, {u' '}, {u"aa ", u"bb ", u"cc"}},
        {u"aa bb", 6, {u' '}, {u"aa bb"}},
        {u"toolongword x", 5, {u' '}, {u"", u"toolongword ", u"x"}},
        {u"a,b c", 4, {u',', u' '}, {u"a,b ", u"c"}},
        {u"a  b", 3, {u' '}, {u"a  ", u"b"}},
        {u"", 3, {u' '}, {u""}},
        {u"abcdef", 3, {}, {u"abc", u"def", u""}},
        {u"abcdefg", 3, {}, {u"abc", u"def", u"g"}},
        {u"ab", 3, {}, {u"ab"}},
        {u"", 3, {}, {u""}},
    };
    for (const WrapRow& row : rows) {
        SCOPED_TRACE(row.maximumLength);
        EXPECT_EQ(SE::Wrap(row.s, row.maximumLength, row.separators), row.lines);
    }
    // Called without separators, Wrap breaks at the spaces.
    EXPECT_EQ(SE::Wrap(u"aa bb cc", 5), (Texts{u"aa ", u"bb ", u"cc"}));
    EXPECT_THROW(SE::Wrap(u"abc", 0, Chars{}), engine::ArgumentOutOfRangeException);
}

}  // namespace
