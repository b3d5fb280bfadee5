// The conversions that stand in for libc++ 13's missing float overloads must write and read
// exactly what the standard library does: the desktop's libstdc++ is the reference.
#include "compat/charconv.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <string>

namespace {

template <class F, class... Args>
std::string Std(F value, Args... args) {
    char buffer[1200];
    auto r = std::to_chars(buffer, buffer + sizeof buffer, value, args...);
    return std::string(buffer, r.ptr);
}

template <class F, class... Args>
std::string Compat(F value, Args... args) {
    char buffer[1200];
    auto r = compat::to_chars(buffer, buffer + sizeof buffer, value, args...);
    EXPECT_EQ(r.ec, std::errc());
    return std::string(buffer, r.ptr);
}

template <class F>
void ExpectAllFormatsMatch(F value) {
    using CF = std::chars_format;
    EXPECT_EQ(Compat(value), Std(value)) << value;
    EXPECT_EQ(Compat(value, CF::scientific), Std(value, CF::scientific));
    EXPECT_EQ(Compat(value, CF::fixed), Std(value, CF::fixed));
    EXPECT_EQ(Compat(value, CF::general), Std(value, CF::general));
    for (int precision : {0, 1, 3, 8, 17}) {
        EXPECT_EQ(Compat(value, CF::scientific, precision), Std(value, CF::scientific, precision));
        EXPECT_EQ(Compat(value, CF::fixed, precision), Std(value, CF::fixed, precision));
    }
}

TEST(CompatToChars, MatchesTheStandardLibraryOnEdgeValues) {
    const double d[] = {0.0,
                        -0.0,
                        0.1,
                        100.0,
                        123456.0,
                        1e-5,
                        1e16,
                        1e21,
                        1e22,
                        1e23,
                        123456789012345680000.0,  // fixed is shorter: its exact digits
                        9007199254740993.0,
                        5e-324,
                        std::numeric_limits<double>::max(),
                        std::numeric_limits<double>::infinity(),
                        -std::numeric_limits<double>::infinity(),
                        std::numeric_limits<double>::quiet_NaN()};
    for (double v : d) {
        ExpectAllFormatsMatch(v);
        ExpectAllFormatsMatch(static_cast<float>(v));
    }
}

TEST(CompatToChars, MatchesTheStandardLibraryOnRandomValues) {
    std::mt19937_64 random(20240101);
    for (int i = 0; i < 2000; ++i) {
        const std::uint64_t bits = random();
        double anyDouble;
        std::memcpy(&anyDouble, &bits, sizeof anyDouble);
        const auto bits32 = static_cast<std::uint32_t>(bits >> 11);
        float anyFloat;
        std::memcpy(&anyFloat, &bits32, sizeof anyFloat);
        // Values of the game's size: scores, positions, seconds.
        const double ordinary = std::ldexp(
            static_cast<double>(random() % 100000) / static_cast<double>(1 + random() % 1000),
            static_cast<int>(random() % 60) - 30);
        ExpectAllFormatsMatch(anyDouble);
        ExpectAllFormatsMatch(anyFloat);
        ExpectAllFormatsMatch(ordinary);
        ExpectAllFormatsMatch(static_cast<float>(ordinary));
    }
}

TEST(CompatToChars, ReportsAShortBufferLikeTheStandard) {
    char buffer[4];
    auto r = compat::to_chars(buffer, buffer + sizeof buffer, 1234.5);
    EXPECT_EQ(r.ec, std::errc::value_too_large);
    EXPECT_EQ(r.ptr, buffer + sizeof buffer);
    r = compat::to_chars(buffer, buffer + sizeof buffer, 12.5);
    EXPECT_EQ(r.ec, std::errc());
    EXPECT_EQ(compat::Written(buffer, r), "12.5");
}

template <class F>
void ExpectReadMatches(const std::string& text) {
    F expected = -7, actual = -7;
    const auto a = std::from_chars(text.data(), text.data() + text.size(), expected);
    const auto b = compat::from_chars(text.data(), text.data() + text.size(), actual);
    EXPECT_EQ(b.ec, a.ec) << "'" << text << "'";
    EXPECT_EQ(b.ptr - text.data(), a.ptr - text.data()) << "'" << text << "'";
    if (std::isnan(expected)) {
        EXPECT_TRUE(std::isnan(actual)) << text;
    } else {
        EXPECT_EQ(std::memcmp(&expected, &actual, sizeof expected), 0)
            << "'" << text << "': " << expected << " vs " << actual;
    }
}

TEST(CompatFromChars, MatchesTheStandardLibraryOnEdgeTexts) {
    // Errors leave the value alone; out-of-range texts are errors, spelt infinities are not.
    for (const char* text : {"",       "-",          "+1",
                             "1e",     "1e+",        ".5",
                             "5.",     "inf",        "-INF",
                             "nan",    "infinity",   "1e400",
                             "-1e400", "1e-400",     "0e999",
                             "0.0000", "1e-320",     "1e-46",
                             "3.4e39", "1x",         " 1",
                             "0x1p3",  "00012.5e-1", "1e-45",
                             "7e-46",  "1.5e-45",    "2.2250738585072011e-308"}) {
        ExpectReadMatches<double>(text);
        ExpectReadMatches<float>(text);
    }
}

TEST(CompatFromChars, ReadsBackEveryShortestText) {
    std::mt19937_64 random(7);
    for (int i = 0; i < 2000; ++i) {
        const std::uint64_t bits = random();
        double value;
        std::memcpy(&value, &bits, sizeof value);
        if (!std::isfinite(value)) continue;
        char buffer[64];
        const auto r = compat::to_chars(buffer, buffer + sizeof buffer, value);
        const std::string text(compat::Written(buffer, r));
        ExpectReadMatches<double>(text);
        ExpectReadMatches<float>(text);
        double back = 0;
        compat::from_chars(text.data(), text.data() + text.size(), back);
        EXPECT_EQ(back, value) << text;
    }
}

TEST(CompatCharconv, IntegersGoToTheStandardLibrary) {
    char buffer[32];
    const auto r = compat::to_chars(buffer, buffer + sizeof buffer, -1234567);
    EXPECT_EQ(compat::Written(buffer, r), "-1234567");
    long long value = 0;
    const std::string text = "ff";
    EXPECT_EQ(compat::from_chars(text.data(), text.data() + 2, value, 16).ec, std::errc());
    EXPECT_EQ(value, 255);
}

}  // namespace
