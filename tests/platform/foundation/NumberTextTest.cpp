/*
 * Checks the pair of functions that turn doubles into text and back. One table fixes the exact
 * text for chosen values, random bit patterns then go through both functions and must return
 * unchanged, and two last tables fix which texts the reader takes whole and which it refuses with
 * an empty optional.
 */
#include "foundation/NumberText.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace {

TEST(NumberTextTest, WritesTheShortestRoundTripInTheQuotedForm) {
    // Plain notation holds from 0.0001 up to just below 1e16, with ".0" added to whole numbers;
    // outside that range the text has a signed exponent of at least two digits, as in 1e-05.
    const std::vector<std::pair<double, std::string>> cases = {
        {37, "37.0"},
        {-0.12, "-0.12"},
        {51.5, "51.5"},
        {-122.4194, "-122.4194"},
        {100, "100.0"},
        {0.0, "0.0"},
        {-0.0, "-0.0"},
        {0.1 + 0.2, "0.30000000000000004"},
        {0.0001, "0.0001"},
        {0.00001, "1e-05"},
        {4e-05, "4e-05"},
        {-1.5e-07, "-1.5e-07"},
        {1e15, "1000000000000000.0"},
        {9999999999999998.0, "9999999999999998.0"},
        {1e16, "1e+16"},
        {1.2345e20, "1.2345e+20"},
        {1e100, "1e+100"},
        {5e-324, "5e-324"},
        {std::numeric_limits<double>::max(), "1.7976931348623157e+308"},
        {std::numeric_limits<double>::infinity(), "inf"},
        {-std::numeric_limits<double>::infinity(), "-inf"},
        {std::numeric_limits<double>::quiet_NaN(), "nan"},
    };
    for (const auto& [value, text] : cases) {
        EXPECT_EQ(foundation::numberText(value), text) << "for " << value;
    }
}

TEST(NumberTextTest, ReadsBackToTheSameDouble) {
    // The fixed seed gives the same values on every run, so a failure can be repeated.
    std::mt19937_64 random(42);
    std::uniform_int_distribution<std::uint64_t> bits;
    for (int i = 0; i < 20000; ++i) {
        const double value = std::bit_cast<double>(bits(random));
        // Random bits can form an infinity or a NaN, and NaN payloads need not survive as text.
        if (!std::isfinite(value)) {
            continue;
        }
        const auto text = foundation::numberText(value);
        const auto back = foundation::readNumber(text);
        ASSERT_TRUE(back.has_value()) << text;
        // Comparing bits rather than values tells -0.0 from 0.0, which == would treat as equal.
        ASSERT_EQ(std::bit_cast<std::uint64_t>(*back), std::bit_cast<std::uint64_t>(value)) << text;
    }
}

TEST(ReadNumberTest, ReadsWholePosixFloatingPointTexts) {
    // Hex texts scale by a power of two: -0X1.8p1 is -1.5 times 2, so -3. Overflow reads as
    // infinity and underflow as zero, not as failures.
    const std::vector<std::pair<std::string, double>> cases = {
        {"0.17", 0.17},   {"-3", -3},         {"1e2", 100},           {"+1.5", 1.5},   {".5", 0.5},
        {"5.", 5},        {"1E-2", 0.01},     {"0012", 12},           {"0x1p3", 8},    {"-0X1.8p1", -3},
        {"0x10", 16},     {"0x.8", 0.5},      {"1e999", INFINITY},    {"-1e999", -INFINITY},
        {"1e-999", 0},    {"inf", INFINITY},  {"-Infinity", -INFINITY}, {"INF", INFINITY},
    };
    for (const auto& [text, value] : cases) {
        const auto read = foundation::readNumber(text);
        ASSERT_TRUE(read.has_value()) << text;
        EXPECT_EQ(*read, value) << text;
    }
    // NaN equals nothing, itself included, so these texts can't join the table above.
    for (const char* text : {"nan", "NaN", "-nan"}) {
        const auto read = foundation::readNumber(text);
        ASSERT_TRUE(read.has_value()) << text;
        EXPECT_TRUE(std::isnan(*read)) << text;
    }
}

TEST(ReadNumberTest, RejectsEverythingElse) {
    for (const std::string& text : std::vector<std::string>{"", " 1", "1 ", "\t1", "1\n", "1,5", "abc", "1e", "e5", "1e+", ".", "+", "-",
                                   "--1", "+-1", "1.2.3", "0x", "0xg", "infinit", "nanx", "1f", "١٢",
                                   std::string("1\0", 2)}) {
        EXPECT_EQ(foundation::readNumber(text), std::nullopt) << "for \"" << text << '"';
    }
}

} // namespace
