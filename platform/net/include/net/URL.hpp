#pragma once

#include <optional>
#include <string>
#include <string_view>

// An absolute http or https URL, checked against the generic syntax of RFC 3986.
//
//   if (auto url = net::URL::parse("https://127.0.0.1:8443/nimbora/v1/login.php?username=a")) {
//       url->host();   // "127.0.0.1"
//       url->query();  // "username=a"
//   }
//
// Parsing never repairs a text: a space, a control character, a character outside ASCII, a
// malformed percent-escape, a missing scheme or host makes the whole text no URL.
namespace net {

class URL {
public:
    static std::optional<URL> parse(std::string_view text);

    const std::string& text() const { return whole; } // exactly the parsed text
    std::string scheme() const;                         // "http" or "https", lower case
    std::string host() const;                           // as written; an IPv6 address without brackets
    std::optional<int> port() const;                    // absent when the text names none
    std::string path() const;                           // "" or starting with '/', still percent-encoded
    std::optional<std::string> query() const;           // the text after '?', absent without one
    std::optional<std::string> fragment() const;        // the text after '#', absent without one

    // The text with user information removed and every query value and the fragment replaced by
    // "...", for messages that may be logged: queries carry passwords and keys.
    std::string redactedText() const;

    friend bool operator==(const URL& a, const URL& b) { return a.whole == b.whole; }

private:
    struct Span {
        std::size_t begin = 0;
        std::size_t end = 0;
        bool present = false;
    };
    std::string slice(Span span) const { return whole.substr(span.begin, span.end - span.begin); }

    std::string whole;
    Span schemePart, userInfoPart, hostPart, portPart, pathPart, queryPart, fragmentPart;

    friend class URLParser;
};

} // namespace net
