/*
 * Checks two text helpers: percent-encoding of UTF-8 against a set of allowed characters, and a
 * scanner that reads a hex number from a given offset. The encoder is run with the URL query set
 * and with a narrower set derived from it, and must give no result for malformed UTF-8. The
 * scanner's value, found flag and end offset are checked together, since callers can continue from
 * that end.
 */
#include "foundation/HexScanner.hpp"
#include "foundation/PercentEncoding.hpp"

#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <string>
#include <vector>

namespace {

using foundation::AllowedCharacters;

TEST(PercentEncodingTest, KeepsTheUrlQuerySetAndEncodesEveryOtherUtf8Byte) {
    const auto query = AllowedCharacters::urlQuery();
    // Without these three characters a value can't be mistaken for form syntax: "a&b=c+d" stays as
    // it is under the query set but becomes "a%26b%3Dc%2Bd" here.
    const auto form = query.removing("&=+");
    struct Case {
        std::string text;
        std::string query;
        std::string form;
    };
    const std::vector<Case> cases = {
        {"", "", ""},
        {"Az09-._~!$'()*,;:@/?", "Az09-._~!$'()*,;:@/?", "Az09-._~!$'()*,;:@/?"},
        {"a&b=c+d", "a&b=c+d", "a%26b%3Dc%2Bd"},
        {"a b", "a%20b", "a%20b"},
        {"#[]%\"<>\\^`{|}", "%23%5B%5D%25%22%3C%3E%5C%5E%60%7B%7C%7D", "%23%5B%5D%25%22%3C%3E%5C%5E%60%7B%7C%7D"},
        {"J\xC3\xB6rg \xE2\x82\xAC", "J%C3%B6rg%20%E2%82%AC", "J%C3%B6rg%20%E2%82%AC"},
        {"\xF0\x9F\x98\x80", "%F0%9F%98%80", "%F0%9F%98%80"},
        {std::string("a\0\x7F", 3), "a%00%7F", "a%00%7F"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(foundation::percentEncode(c.text, query), c.query) << c.text;
        EXPECT_EQ(foundation::percentEncode(c.text, form), c.form) << c.text;
    }
}

TEST(PercentEncodingTest, RejectsInvalidUtf8) {
    // Truncated sequence, lone continuation byte, overlong "/", a surrogate, past U+10FFFF.
    for (const std::string& text : std::vector<std::string>{"abc\xC3", "\x80", "\xC0\xAF", "\xED\xA0\x80", "\xF4\x90\x80\x80", "\xFF"}) {
        // One bad byte voids the whole text: "abc\xC3" yields nothing, not an encoded "abc".
        EXPECT_EQ(foundation::percentEncode(text, AllowedCharacters::urlQuery()), std::nullopt);
    }
}

TEST(HexScannerTest, ReadsLikeAScannerForUnsigned64BitHex) {
    constexpr auto max = std::numeric_limits<std::uint64_t>::max();
    struct Case {
        std::string text;
        std::size_t from;
        foundation::HexScan expected;
    };
    // The end is a byte offset into the whole text, not a count from the start offset: "#12 34"
    // read from 1 stops at 3. A bare "0x" reads as the digit 0 and ends on the x. Seventeen digits
    // overflow, so the value stays at the maximum while the end still passes all of them. With no
    // digit found, the end stays at the start offset, even after white space.
    const std::vector<Case> cases = {
        {"#B0BEC5", 1, {0xB0BEC5, true, 7}},
        {"b0bec5", 0, {0xB0BEC5, true, 6}},
        {"#12 34", 1, {0x12, true, 3}},
        {" \t\n0x1F", 0, {0x1F, true, 7}},
        {"\xC2\xA0" "0XfFzz", 0, {0xFF, true, 6}}, // a no-break space counts as white space
        {"0x", 0, {0, true, 1}},
        {"0xg", 0, {0, true, 1}},
        {"#zz", 1, {0, false, 1}},
        {"#", 1, {0, false, 1}},
        {"   ", 0, {0, false, 0}},
        {"", 0, {0, false, 0}},
        {"FFFFFFFFFFFFFFFF", 0, {max, true, 16}},
        {"123456789ABCDEF01x", 0, {max, true, 17}},
    };
    for (const auto& c : cases) {
        const auto scan = foundation::scanHex(c.text, c.from);
        EXPECT_EQ(scan.value, c.expected.value) << c.text;
        EXPECT_EQ(scan.found, c.expected.found) << c.text;
        EXPECT_EQ(scan.end, c.expected.end) << c.text;
    }
}

} // namespace
