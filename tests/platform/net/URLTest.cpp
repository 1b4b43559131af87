/*
 * Pins down which texts net::URL::parse accepts and what a parsed URL reports. A table of texts
 * with their expected verdicts drives one parameterised test. The remaining tests take a few URLs
 * apart through the accessors and check the redacted text.
 */
#include "net/URL.hpp"

#include <gtest/gtest.h>

namespace {

struct ValidityCase {
    const char* text;
    bool valid;
};

class URLValidity : public testing::TestWithParam<ValidityCase> {};

TEST_P(URLValidity, AcceptsExactlyAbsoluteHttpURLs) {
    // The text goes into the failure message, since the generated test names carry just an index.
    EXPECT_EQ(net::URL::parse(GetParam().text).has_value(), GetParam().valid) << GetParam().text;
}

INSTANTIATE_TEST_SUITE_P(Table, URLValidity, testing::Values(
    ValidityCase{"https://nimbora.example.com/nimbora/v1/login.php?username=a%40b.c&passcode=x", true},
    ValidityCase{"http://127.0.0.1:8443", true},
    ValidityCase{"HTTPS://Example.COM/", true},
    ValidityCase{"http://[::1]:80/a", true},
    ValidityCase{"http://[2001:db8::7]/", true},
    ValidityCase{"http://[::ffff:192.0.2.1]/", true},
    ValidityCase{"http://[1:2:3:4:5:6:7:8]/", true},
    ValidityCase{"http://user:pw@host/", true},
    ValidityCase{"http://host:/", true},
    ValidityCase{"http://host/a;b,c!$&'()*+=:@/?q=/?:@!$'()*+,;=#frag/?", true},
    ValidityCase{"http://host/%7Euser?x=%2f%2F", true},
    ValidityCase{"http://256.1.1.1/", true}, // not an IPv4 address, but a well-formed registered name
    ValidityCase{"http://host?x=1", true},
    // Not URLs at all.
    ValidityCase{"", false},
    ValidityCase{"nimbora.example.com/login.php", false},
    ValidityCase{"://host/", false},
    ValidityCase{"1http://host/", false},
    ValidityCase{"http:/host/", false},
    ValidityCase{"http:host", false},
    ValidityCase{"http://", false},
    ValidityCase{"http:///path", false},
    ValidityCase{"http://:80/", false},
    // Other schemes.
    ValidityCase{"ftp://host/", false},
    ValidityCase{"file:///etc/passwd", false},
    ValidityCase{"mailto:a@b.c", false},
    // Characters a URL cannot carry; nothing is repaired.
    ValidityCase{"http://host/a b", false},
    ValidityCase{"http://host/?q=a b", false},
    ValidityCase{" http://host/", false},
    ValidityCase{"http://host/\t", false},
    ValidityCase{"http://host/\x7f", false},
    ValidityCase{"http://host/\r\nX: y", false},
    ValidityCase{"http://host/caf\xc3\xa9", false},
    ValidityCase{"http://h\xc3\xb6st/", false},
    ValidityCase{"http://host/\"quoted\"", false},
    ValidityCase{"http://host/<a>", false},
    ValidityCase{"http://host/a\\b", false},
    ValidityCase{"http://host/{x}|^`", false},
    ValidityCase{"http://host/a#b#c", false},
    ValidityCase{"http://ho[st/", false},
    // Percent-escapes must be complete.
    ValidityCase{"http://host/%", false},
    ValidityCase{"http://host/%4", false},
    ValidityCase{"http://host/?q=%zz", false},
    ValidityCase{"http://host/?q=100%", false},
    // Hosts and ports.
    ValidityCase{"http://ho st/", false},
    ValidityCase{"http://host:8a/", false},
    ValidityCase{"http://host:65536/", false},
    ValidityCase{"http://host:1:2/", false},
    ValidityCase{"http://a@b@host/", false},
    ValidityCase{"http://[::1/", false},
    ValidityCase{"http://[1:2:3:4:5:6:7:8:9]/", false},
    ValidityCase{"http://[1::2::3]/", false},
    ValidityCase{"http://[12345::]/", false},
    ValidityCase{"http://[::1]x/", false},
    ValidityCase{"http://[v1.x]/", false}));

// Mixed case and escapes in one input show what is normalised: HTTPS comes back as https, but the
// host keeps its capital, %20 and %2F stay encoded, and text() returns the input unchanged, user
// information included.
TEST(URL, AccessorsGiveTheParts) {
    auto url = net::URL::parse("HTTPS://me:pw@Example.com:8443/a/b%20c?x=1&y=%2F#top");
    ASSERT_TRUE(url);
    EXPECT_EQ(url->scheme(), "https");
    EXPECT_EQ(url->host(), "Example.com");
    EXPECT_EQ(url->port(), 8443);
    EXPECT_EQ(url->path(), "/a/b%20c");
    EXPECT_EQ(url->query(), "x=1&y=%2F");
    EXPECT_EQ(url->fragment(), "top");
    EXPECT_EQ(url->text(), "HTTPS://me:pw@Example.com:8443/a/b%20c?x=1&y=%2F#top");
}

// For query and fragment, nullopt means the delimiter is missing and an empty string means nothing
// follows it. The path has no such distinction here: a URL without one reports an empty string.
TEST(URL, AbsentPartsAreAbsentAndEmptyPartsEmpty) {
    auto bare = net::URL::parse("http://[::1]");
    ASSERT_TRUE(bare);
    // The brackets belong to the URL syntax and are not part of the host.
    EXPECT_EQ(bare->host(), "::1");
    EXPECT_EQ(bare->port(), std::nullopt);
    EXPECT_EQ(bare->path(), "");
    EXPECT_EQ(bare->query(), std::nullopt);
    EXPECT_EQ(bare->fragment(), std::nullopt);

    auto empty = net::URL::parse("http://host:/?#");
    ASSERT_TRUE(empty);
    // The port differs from the query: a colon with no digits counts as no port.
    EXPECT_EQ(empty->port(), std::nullopt);
    EXPECT_EQ(empty->query(), "");
    EXPECT_EQ(empty->fragment(), "");
}

TEST(URL, RedactedTextHidesUserInformationQueryValuesAndFragment) {
    auto url = net::URL::parse("https://me:pw@host:1/login.php?username=a%40b&passcode=secret&flag#x");
    ASSERT_TRUE(url);
    // Parameter names survive while their values become dots; flag, which has no equals sign, is
    // replaced whole. The user information vanishes without a mark, and the host, port and path
    // stay.
    EXPECT_EQ(url->redactedText(), "https://host:1/login.php?username=...&passcode=...&...#...");
    EXPECT_EQ(net::URL::parse("http://host/p")->redactedText(), "http://host/p");
}

} // namespace
