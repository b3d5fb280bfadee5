/*
 * Covers operations that shorten, split, filter or rearrange a string and return the result as a
 * new one. Searches that find nothing and texts that are too short give empty or unchanged
 * results, while negative counts and lengths too small for the suffix are reported as exceptions.
 * The order of checks is part of the tested behaviour, because some inputs return before an
 * argument is examined.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/errors.h"
#include "extensions/text/string_extensions.h"

namespace {

namespace SE = Extensions::StringExtensions;

TEST(StringCuttingTest, DropCharacters) {
    EXPECT_EQ(SE::DropFirst(u"abc"), u"bc");
    EXPECT_EQ(SE::DropLast(u"abc"), u"ab");
    EXPECT_EQ(SE::DropFirst(u""), u"");
    EXPECT_EQ(SE::DropLast(u""), u"");
    EXPECT_EQ(SE::DropFirst(u"abc", 5), u"");
    EXPECT_EQ(SE::DropFirst(u"abc", 3), u"");
    EXPECT_EQ(SE::DropFirst(u"abc", 2), u"c");
    EXPECT_EQ(SE::DropLast(u"abc", 2), u"a");
    EXPECT_EQ(SE::DropLast(u"abc", 0), u"abc");
    // Empty input returns before the count is looked at, so -1 passes here but throws for "abc"
    // below.
    EXPECT_EQ(SE::DropFirst(u"", -1), u"");
    EXPECT_THROW(SE::DropFirst(u"abc", -1), engine::ArgumentOutOfRangeException);
    EXPECT_THROW(SE::DropLast(u"abc", -1), engine::ArgumentOutOfRangeException);
}

struct BetweenRow {
    const char16_t* s;
    const char16_t* first;
    const char16_t* second;
    const char16_t* between;
};

TEST(StringCuttingTest, TextsAroundSubstrings) {
    // GetBefore cuts at the first occurrence and GetAfter behind the last one, so "a.b.c" gives
    // "a" and "c" and the middle part appears in neither.
    EXPECT_EQ(SE::GetBefore(u"a.b.c", u"."), u"a");
    EXPECT_EQ(SE::GetBefore(u"abc", u"x"), u"");
    // A match at the very start gives the same empty text as no match at all, so the result alone
    // cannot tell them apart.
    EXPECT_EQ(SE::GetBefore(u"abc", u"a"), u"");
    EXPECT_EQ(SE::GetAfter(u"a.b.c", u"."), u"c");
    EXPECT_EQ(SE::GetAfter(u"abc.", u"."), u"");
    EXPECT_EQ(SE::GetAfter(u"abc", u"x"), u"");
    EXPECT_EQ(SE::GetAfter(u"a::b", u"::"), u"b");
    const BetweenRow rows[] = {
        {u"[x]", u"[", u"]", u"x"},     {u"a[b]c]d", u"[", u"]", u"b]c"},  // to the last second
        {u"[[x]", u"[", u"]", u"[x"},                                      // from the first first
        {u"[]", u"[", u"]", u""},       {u"]x[", u"[", u"]", u""},  // second only before first
        {u"x]", u"[", u"]", u""},       {u"[x", u"[", u"]", u""},
        {u"<<a>>", u"<<", u">>", u"a"},
    };
    for (const BetweenRow& row : rows) {
        EXPECT_EQ(SE::GetBetween(row.s, row.first, row.second), row.between);
    }
}

TEST(StringCuttingTest, Truncate) {
    EXPECT_EQ(SE::Truncate(u"hello", 3), u"hel");
    EXPECT_EQ(SE::Truncate(u"hello", 5), u"hello");
    EXPECT_EQ(SE::Truncate(u"hello", 9), u"hello");
    // The limit includes the suffix: 5 - 3 = 2 characters remain in front of the three dots. With
    // a suffix, a text exactly as long as the limit is shortened too.
    EXPECT_EQ(SE::Truncate(u"hello", 5, u"..."), u"he...");
    EXPECT_EQ(SE::Truncate(u"hello", 6, u"..."), u"hello");
    EXPECT_EQ(SE::Truncate(u"hello", 4, u""), u"hell");
    EXPECT_EQ(SE::Truncate(u"hello", 3, u"..."), u"...");
    EXPECT_EQ(SE::Truncate(u"hi", 3, u"...x"), u"hi");  // not shortened, so the suffix fits
    // At a limit of 2 the text is no longer shorter than the limit, so the suffix of 4 characters
    // is checked and rejected.
    EXPECT_THROW(SE::Truncate(u"hi", 2, u"...x"), engine::ArgumentOutOfRangeException);
    try {
        SE::Truncate(u"hello", 2, u"...");
        FAIL() << "no error";
    } catch (const engine::ArgumentOutOfRangeException& e) {
        EXPECT_EQ(e.ParamName(), "length");
    }
    EXPECT_THROW(SE::Truncate(u"hello", -1), engine::ArgumentOutOfRangeException);
}

TEST(StringCuttingTest, RemoveCharactersAndTexts) {
    EXPECT_EQ(SE::Remove(u"banana", std::vector<char16_t>{u'a', u'n'}), u"b");
    EXPECT_EQ(SE::Remove(u"aaa", std::vector<char16_t>{u'a'}), u"");
    EXPECT_EQ(SE::Remove(u"banana", std::vector<std::u16string>{u"an"}), u"ba");
    // In list order: removing "b" first leaves "aa", which then goes.
    EXPECT_EQ(SE::Remove(u"abab", std::vector<std::u16string>{u"b", u"aa"}), u"");
    // "abab" contains no "aa" when that entry has its turn, and the list is not run through again
    // after the b's are gone.
    EXPECT_EQ(SE::Remove(u"abab", std::vector<std::u16string>{u"aa", u"b"}), u"aa");
    EXPECT_EQ(SE::Remove(u"aaa", std::vector<std::u16string>{u"aa"}), u"a");  // no overlap
    // An empty entry removes nothing; it would otherwise match at every position.
    EXPECT_EQ(SE::Remove(u"abc", std::vector<std::u16string>{u""}), u"abc");
}

TEST(StringCuttingTest, Rearrangements) {
    EXPECT_EQ(SE::Reverse(u"abc"), u"cba");
    EXPECT_EQ(SE::Reverse(u"a"), u"a");
    EXPECT_EQ(SE::Reverse(u""), u"");
    EXPECT_EQ(SE::SortCharacters(u"dbca"), u"abcd");
    // The default order compares character codes, which puts the capitals A and B (65, 66) before
    // a and b (97, 98).
    EXPECT_EQ(SE::SortCharacters(u"bBaA"), u"ABab");
    EXPECT_EQ(SE::SortCharacters(u"abcd", [](char16_t a, char16_t b) { return int(b) - int(a); }),
              u"dcba");
    // Equal under the comparer: original order kept.
    EXPECT_EQ(SE::SortCharacters(
                  u"bAaB", [](char16_t a, char16_t b) { return int(a | 0x20) - int(b | 0x20); }),
              u"AabB");
    // After the c the input has two backslashes and an n. The first stays as it is and the second
    // joins the n into a line break, so a doubled backslash is not treated as an escape of its
    // own.
    EXPECT_EQ(SE::UnescapeBasic(u"a\\nb\\tc\\\\n"), u"a\nb\tc\\\n");
    EXPECT_EQ(SE::UnescapeBasic(u"\\x"), u"\\x");
    // Characters at even positions come first, then those at odd ones: a, c, e, g and then b, d,
    // f.
    EXPECT_EQ(SE::Deinterleave(u"abcdefg"), u"acegbdf");
    EXPECT_EQ(SE::Deinterleave(u"ab"), u"ab");
    EXPECT_EQ(SE::Deinterleave(u""), u"");
}

TEST(StringCuttingTest, CaesarWrapsBy65535) {
    EXPECT_EQ(SE::Caesar(u"abc", 1), u"bcd");
    EXPECT_EQ(SE::Caesar(u"bcd", -1), u"abc");
    // 65535 + 1 = 65536 lies past the end, and taking off 65535 leaves 1; likewise 0 - 1 becomes
    // 65534. A sum of exactly 65535 is kept, as the last case shows, so it does not turn into 0.
    EXPECT_EQ(SE::Caesar(std::u16string(1, char16_t(65535)), 1), std::u16string(1, char16_t(1)));
    EXPECT_EQ(SE::Caesar(std::u16string(1, char16_t(0)), -1), std::u16string(1, char16_t(65534)));
    EXPECT_EQ(SE::Caesar(std::u16string(1, char16_t(65000)), 535),
              std::u16string(1, char16_t(65535)));
    EXPECT_EQ(SE::Caesar(u"", 5), u"");
}

}  // namespace
