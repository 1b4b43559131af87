/*
 * Pins the exact texts of network errors: the short description shown to users and the long one
 * with domain, code and details. Both are compared whole, so any change of wording or punctuation
 * fails.
 */
#include "net/Error.hpp"

#include <gtest/gtest.h>

namespace {

// The text depends on the code alone for these cases: the URL passed in does not show up. Some are
// full sentences and others bare lower-case phrases, and callers see them exactly so.
TEST(Error, LocalizedDescriptionsUseThePhonesWords) {
    struct Case {
        net::ErrorCode code;
        const char* text;
    };
    const Case cases[] = {
        {net::ErrorCode::timedOut, "The request timed out."},
        {net::ErrorCode::cannotConnectToHost, "Could not connect to the server."},
        {net::ErrorCode::cannotFindHost, "A server with the specified hostname could not be found."},
        {net::ErrorCode::secureConnectionFailed,
         "An SSL error has occurred and a secure connection to the server cannot be made."},
        {net::ErrorCode::networkConnectionLost, "The network connection was lost."},
        {net::ErrorCode::unsupportedURL, "unsupported URL"},
        {net::ErrorCode::badServerResponse, "bad server response"},
        {net::ErrorCode::secureConnectionRequired,
         "The resource could not be loaded because a secure connection is required."},
        {net::ErrorCode::dataLengthExceedsMaximum, "resource exceeds maximum size"},
        {net::ErrorCode::cancelled, "cancelled"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(net::Error(c.code, "https://host/").localizedDescription(), c.text);
    }
}

TEST(Error, UntrustedCertificateNamesTheHost) {
    net::Error error(net::ErrorCode::serverCertificateUntrusted, "https://127.0.0.1:8443/x");
    EXPECT_EQ(error.localizedDescription(),
              "The certificate for this server is invalid. You might be connecting to a server that is "
              "pretending to be \u201c127.0.0.1\u201d which could put your confidential information at risk.");
}

// The description masks every query value but keeps path and names, so "username=a" becomes
// "username=...". The third argument ends up as NSDebugDescription.
TEST(Error, DescriptionHasDomainCodeAndMaskedFailingURL) {
    net::Error error(net::ErrorCode::timedOut, "https://host/nimbora/v1/login.php?username=a&passcode=secret",
                     "no data within the time-out");
    EXPECT_EQ(error.description(),
              "Error Domain=NSURLErrorDomain Code=-1001 \"The request timed out.\" "
              "UserInfo={NSLocalizedDescription=The request timed out., "
              "NSErrorFailingURLStringKey=https://host/nimbora/v1/login.php?username=...&passcode=..., "
              "NSErrorFailingURLKey=https://host/nimbora/v1/login.php?username=...&passcode=..., "
              "NSDebugDescription=no data within the time-out}");
    // The accessor returns the URL unmasked, so text meant for logs should come from
    // description().
    EXPECT_EQ(error.failingURL(), "https://host/nimbora/v1/login.php?username=a&passcode=secret");
}

} // namespace
