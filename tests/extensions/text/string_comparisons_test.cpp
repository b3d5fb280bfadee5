/*
 * Covers comparisons between strings, from case-blind equality to edit distance and anagrams, and
 * the generator of placeholder text. The comparisons are pure functions, whereas the placeholder
 * test draws from a random generator shared through StringUtil, so it reseeds that generator
 * before relying on a repeatable sequence.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "extensions/text/string_extensions.h"
#include "extensions/text/string_util.h"

namespace {

namespace SE = Extensions::StringExtensions;
namespace SU = Extensions::StringUtil;

TEST(StringComparisonsTest, IgnoringCase) {
    EXPECT_TRUE(SE::EqualsIgnoreCase(u"Hello", u"hELLO"));
    EXPECT_TRUE(SE::EqualsIgnoreCase(u"Ärger", u"äRGER"));
    EXPECT_FALSE(SE::EqualsIgnoreCase(u"Hello", u"Hell"));
    EXPECT_TRUE(SE::ContainsIgnoreCase(u"Hello World", u"O w"));
    // The empty text is contained in any text, as with an ordinary substring search.
    EXPECT_TRUE(SE::ContainsIgnoreCase(u"abc", u""));
    EXPECT_FALSE(SE::ContainsIgnoreCase(u"abc", u"abcd"));
}

TEST(StringComparisonsTest, RangesPalindromesAndLengths) {
    EXPECT_TRUE(SE::EqualsRange(u"b", {u"a", u"b"}));
    // EqualsRange respects case, unlike the palindrome check below, which accepts "Anna".
    EXPECT_FALSE(SE::EqualsRange(u"B", {u"a", u"b"}));
    EXPECT_FALSE(SE::EqualsRange(u"a", {}));
    EXPECT_TRUE(SE::IsPalindrome(u"Anna"));
    EXPECT_FALSE(SE::IsPalindrome(u"ab"));
    EXPECT_TRUE(SE::IsPalindrome(u""));
    EXPECT_TRUE(SE::IsPalindrome(u"x"));
    EXPECT_TRUE(SE::IsPalindrome(u"Abcba"));
    EXPECT_FALSE(SE::IsPalindrome(u"race car"));  // the blank counts
    // Both bounds are inclusive: a length of 3 lies within 3 to 3.
    EXPECT_TRUE(SE::IsLengthInRange(u"abc", 3, 3));
    EXPECT_TRUE(SE::IsLengthInRange(u"", 0, 1));
    EXPECT_FALSE(SE::IsLengthInRange(u"abc", 4, 9));
    EXPECT_FALSE(SE::IsLengthInRange(u"abc", 0, 2));
}

struct DistanceRow {
    const char16_t* s;
    const char16_t* t;
    int distance;
};

TEST(StringComparisonsTest, EditDistance) {
    // Insertions, deletions and replacements cost 1 each. "flaw" to "lawn" drops the f and adds an
    // n, which makes 2; swapping neighbours has no price of its own, so "ab" to "ba" is also 2.
    const DistanceRow rows[] = {
        {u"flaw", u"lawn", 2}, {u"", u"abc", 3},           {u"abc", u"", 3},
        {u"", u"", 0},         {u"kitten", u"sitting", 3}, {u"same", u"same", 0},
        {u"a", u"b", 1},       {u"abc", u"ABC", 3},        {u"ab", u"ba", 2},
    };
    for (const DistanceRow& row : rows) {
        EXPECT_EQ(SU::EditDistance(row.s, row.t), row.distance);
        // The arguments are swapped here, which checks that the distance is the same in both
        // directions.
        EXPECT_EQ(SE::EditDistanceTo(row.t, row.s), row.distance);
    }
}

TEST(StringComparisonsTest, Anagram) {
    EXPECT_TRUE(SU::Anagram(u"Listen", u"Silent"));
    EXPECT_TRUE(SU::Anagram(u"", u""));
    EXPECT_FALSE(SU::Anagram(u"dormitory", u"dirty room"));  // blanks count
    EXPECT_TRUE(SU::Anagram(u"a b", u"ba "));
    EXPECT_FALSE(SU::Anagram(u"aab", u"abb"));
    EXPECT_FALSE(SU::Anagram(u"ab", u"abc"));
}

TEST(StringComparisonsTest, PlaceholderDrawsFromItsGenerator) {
    // r() returns a reference to the shared generator, so assigning to it restarts the sequence,
    // and the same seed must give the same text.
    SU::r() = engine::SystemRandom(1234);
    const std::u16string first = SU::Placeholder(10, 3);
    SU::r() = engine::SystemRandom(1234);
    EXPECT_EQ(SU::Placeholder(10, 3), first);

    for (int round = 0; round < 200; ++round) {
        const std::u16string text = SU::Placeholder(10, 3);
        ASSERT_EQ(text.size(), 10u);
        int blanks = 0;
        for (char16_t c : text) {
            if (c == u' ') {
                ++blanks;
            } else {
                ASSERT_GE(c, 48);
                ASSERT_LE(c, 124);
            }
        }
        // With 3 as the second argument at most 3 - 1 = 2 blanks may appear, and they count
        // towards the length of 10.
        ASSERT_LE(blanks, 2);
    }
    // Every code from 48 to 124 turns up, and nothing else.
    const std::u16string many = SU::Placeholder(20000, 1);
    const std::set<char16_t> codes(many.begin(), many.end());
    // 124 - 48 + 1 = 77 codes. The second argument of 1 leaves no room for a blank, whose code 32
    // would otherwise be the smallest, and 20000 draws give each code about 260 chances.
    EXPECT_EQ(codes.size(), 77u);
    EXPECT_EQ(*codes.begin(), 48);
    EXPECT_EQ(*codes.rbegin(), 124);
    EXPECT_EQ(SU::Placeholder(0, 5), u"");
    EXPECT_EQ(SU::Placeholder(3, 0).size(), 3u);
    EXPECT_THROW(SU::Placeholder(-1, 1), engine::ArgumentOutOfRangeException);
}

}  // namespace
