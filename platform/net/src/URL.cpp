/*
 * Parses an http or https URL into offsets within its own text and hands out the parts. URLParser
 * stores the text first, then checks scheme, authority and the rest from left to right, giving up
 * at the first rule broken, so a URL that parse() returns has a host and well-formed parts. The
 * accessors rely on those checks and cut their part out when asked. redactedText() rebuilds the
 * text without what may be private.
 */
#include "net/URL.hpp"

#include <algorithm>
#include <cctype>
#include <charconv>

namespace net {
namespace {

constexpr std::string_view subDelimiters = "!$&'()*+,;=";

bool isAlpha(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool isDigit(char c) { return c >= '0' && c <= '9'; }
bool isHex(char c) { return std::isxdigit(static_cast<unsigned char>(c)) != 0; }
bool isUnreserved(char c) { return isAlpha(c) || isDigit(c) || c == '-' || c == '.' || c == '_' || c == '~'; }
bool isSubDelimiter(char c) { return subDelimiters.find(c) != std::string_view::npos; }

// Whether every character is unreserved, a sub-delimiter, one of `extra`, or part of a
// well-formed percent-escape.
bool consistsOf(std::string_view text, std::string_view extra) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c == '%') {
            // Both digits must exist: "%4" fails because i + 2 is 2 and so is the size, while
            // "%41" passes.
            if (i + 2 >= text.size() || !isHex(text[i + 1]) || !isHex(text[i + 2])) return false;
            i += 2;
        } else if (!isUnreserved(c) && !isSubDelimiter(c) && extra.find(c) == std::string_view::npos) {
            return false;
        }
    }
    return true;
}

bool isScheme(std::string_view text) {
    if (text.empty() || !isAlpha(text[0])) return false;
    return std::all_of(text.begin(), text.end(),
                       [](char c) { return isAlpha(c) || isDigit(c) || c == '+' || c == '-' || c == '.'; });
}

std::string lowered(std::string_view text) {
    std::string result(text);
    std::transform(result.begin(), result.end(), result.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return result;
}

bool isDecimalOctet(std::string_view text) {
    if (text.empty() || text.size() > 3 || !std::all_of(text.begin(), text.end(), isDigit)) return false;
    // A leading zero is refused because some readers take such a number as octal; "0" itself is
    // fine.
    if (text.size() > 1 && text[0] == '0') return false;
    int value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value <= 255;
}

bool isIPv4(std::string_view text) {
    for (int octet = 0; octet < 4; ++octet) {
        auto dot = text.find('.');
        // The first three octets need a dot after them and the fourth must have none, so "1.2.3"
        // fails at the third and "1.2.3.4.5" at the fourth.
        if ((octet < 3) != (dot != std::string_view::npos)) return false;
        if (!isDecimalOctet(text.substr(0, dot))) return false;
        text = octet < 3 ? text.substr(dot + 1) : std::string_view{};
    }
    return true;
}

// Counts the 16-bit groups of a colon-separated run ("1:2:3", possibly ending in an IPv4 address
// worth two groups); -1 when the run is malformed. An empty run has none.
int groupCount(std::string_view run, bool ipv4Allowed) {
    if (run.empty()) return 0;
    int count = 0;
    while (true) {
        auto colon = run.find(':');
        std::string_view group = run.substr(0, colon);
        if (colon == std::string_view::npos && ipv4Allowed && group.find('.') != std::string_view::npos) {
            return isIPv4(group) ? count + 2 : -1;
        }
        // An empty group means a leading, trailing or doubled colon: "1:" leaves an empty run for
        // the second pass.
        if (group.empty() || group.size() > 4 || !std::all_of(group.begin(), group.end(), isHex)) return -1;
        ++count;
        if (colon == std::string_view::npos) return count;
        run = run.substr(colon + 1);
    }
}

bool isIPv6(std::string_view text) {
    auto gap = text.find("::");
    if (gap == std::string_view::npos) return groupCount(text, true) == 8;
    std::string_view before = text.substr(0, gap);
    std::string_view after = text.substr(gap + 2);
    if (after.find("::") != std::string_view::npos) return false;
    int left = groupCount(before, false);
    int right = groupCount(after, true);
    // The gap stands for at least one group, so at most 7 may be written out: "1::2" has 2 and
    // passes, "1:2:3:4::5:6:7:8" has 8 and fails.
    return left >= 0 && right >= 0 && left + right <= 7;
}

bool isPort(std::string_view text) {
    if (!std::all_of(text.begin(), text.end(), isDigit)) return false;
    // A colon with no digits after it is allowed and leaves the URL without a port.
    if (text.empty()) return true;
    // Only a port a socket can use; longer digit runs would also overflow.
    if (text.size() > 5) return false;
    int value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value <= 65535;
}

// "a=1&b=2" becomes "a=...&b=...": the keys say what was sent, the values stay private.
std::string redactedQuery(std::string_view query) {
    std::string result;
    while (true) {
        auto amp = query.find('&');
        std::string_view item = query.substr(0, amp);
        auto equals = item.find('=');
        // Cuts at the first equals sign, so "a=b=c" gives "a=...". An item without one might
        // itself be a value and is hidden whole: "a=1&b" gives "a=...&...".
        if (equals != std::string_view::npos) result += item.substr(0, equals + 1);
        result += "...";
        if (amp == std::string_view::npos) return result;
        result += '&';
        query = query.substr(amp + 1);
    }
}

} // namespace

// Fills one URL in place. The parts are half-open offsets into url.whole, which must not change
// after construction. Offsets, unlike views, stay valid when the finished URL is copied out.
class URLParser {
public:
    explicit URLParser(std::string_view text) { url.whole = std::string(text); }

    std::optional<URL> parse() {
        const std::string& t = url.whole;
        // Visible ASCII only. A byte from 0x80 up fails whether char is signed (negative) or
        // unsigned (above 0x7f).
        if (!std::all_of(t.begin(), t.end(), [](char c) { return c > ' ' && c < 0x7f; })) return std::nullopt;
        auto colon = t.find(':');
        if (colon == std::string::npos || !isScheme(std::string_view(t).substr(0, colon))) return std::nullopt;
        std::string scheme = lowered(std::string_view(t).substr(0, colon));
        if (scheme != "http" && scheme != "https") return std::nullopt;
        url.schemePart = {0, colon, true};
        // http and https URLs always name an authority, and that authority a host.
        if (t.compare(colon + 1, 2, "//") != 0) return std::nullopt;
        // With the colon at 4 the authority begins at 7. If no delimiter follows, find_first_of
        // gives npos and min() brings it back to the size.
        std::size_t authorityBegin = colon + 3;
        std::size_t authorityEnd = std::min(t.find_first_of("/?#", authorityBegin), t.size());
        if (!parseAuthority(authorityBegin, authorityEnd)) return std::nullopt;
        if (!parseRest(authorityEnd)) return std::nullopt;
        return url;
    }

private:
    std::string_view view(std::size_t begin, std::size_t end) const {
        return std::string_view(url.whole).substr(begin, end - begin);
    }

    bool parseAuthority(std::size_t begin, std::size_t end) {
        // The first '@' ends the user info. A second one stays in the host or port, where no check
        // accepts it.
        auto at = view(begin, end).find('@');
        if (at != std::string_view::npos) {
            url.userInfoPart = {begin, begin + at, true};
            if (!consistsOf(view(begin, begin + at), ":")) return false;
            begin += at + 1;
        }
        std::string_view hostAndPort = view(begin, end);
        std::size_t hostEnd;
        if (!hostAndPort.empty() && hostAndPort[0] == '[') {
            auto close = hostAndPort.find(']');
            // IPvFuture literals ("[v1.x]") are grammatical but no resolver understands them.
            if (close == std::string_view::npos || !isIPv6(hostAndPort.substr(1, close - 1))) return false;
            // The brackets are left out of the host part, so host() gives "::1" for "[::1]", while
            // hostEnd lies past the closing one.
            url.hostPart = {begin + 1, begin + close, true};
            hostEnd = begin + close + 1;
        } else {
            hostEnd = begin + std::min(hostAndPort.find(':'), hostAndPort.size());
            url.hostPart = {begin, hostEnd, true};
            if (hostEnd == begin || !consistsOf(view(begin, hostEnd), "")) return false;
        }
        if (hostEnd == end) return true;
        if (url.whole[hostEnd] != ':' || !isPort(view(hostEnd + 1, end))) return false;
        if (hostEnd + 1 < end) url.portPart = {hostEnd + 1, end, true};
        return true;
    }

    bool parseRest(std::size_t pathBegin) {
        const std::string& t = url.whole;
        // The fragment is looked for first because a '?' after the '#' belongs to it: in "/a#b?c"
        // both marks fall on the '#' and there is no query.
        std::size_t fragmentMark = std::min(t.find('#', pathBegin), t.size());
        std::size_t queryMark = std::min(t.find('?', pathBegin), fragmentMark);
        url.pathPart = {pathBegin, queryMark, true};
        if (!consistsOf(view(pathBegin, queryMark), ":@/")) return false;
        if (queryMark < fragmentMark) {
            // A lone '?' gives a query that is present but empty, which differs from none.
            url.queryPart = {queryMark + 1, fragmentMark, true};
            if (!consistsOf(view(queryMark + 1, fragmentMark), ":@/?")) return false;
        }
        if (fragmentMark < t.size()) {
            url.fragmentPart = {fragmentMark + 1, t.size(), true};
            if (!consistsOf(view(fragmentMark + 1, t.size()), ":@/?")) return false;
        }
        return true;
    }

    URL url;
};

std::optional<URL> URL::parse(std::string_view text) { return URLParser(text).parse(); }

std::string URL::scheme() const { return lowered(slice(schemePart)); }
std::string URL::host() const { return slice(hostPart); }
std::string URL::path() const { return slice(pathPart); }

std::optional<int> URL::port() const {
    if (!portPart.present) return std::nullopt;
    int value = 0;
    // The result needs no check, as isPort() has admitted only one to five digits up to 65535.
    std::from_chars(whole.data() + portPart.begin, whole.data() + portPart.end, value);
    return value;
}

std::optional<std::string> URL::query() const {
    return queryPart.present ? std::optional(slice(queryPart)) : std::nullopt;
}

std::optional<std::string> URL::fragment() const {
    return fragmentPart.present ? std::optional(slice(fragmentPart)) : std::nullopt;
}

std::string URL::redactedText() const {
    std::size_t authorityBegin = schemePart.end + 3;
    // Taken from the end of the user info, not from hostPart, which would lose the opening bracket
    // of an IPv6 host.
    std::size_t hostBegin = userInfoPart.present ? userInfoPart.end + 1 : authorityBegin;
    // Host, port and path are adjacent and copied in one piece, so "u:p@h:80/a?k=v#f" after the
    // scheme becomes "h:80/a?k=...#...".
    std::string result = whole.substr(0, authorityBegin) + whole.substr(hostBegin, pathPart.end - hostBegin);
    if (queryPart.present) {
        result += '?';
        result += redactedQuery(slice(queryPart));
    }
    if (fragmentPart.present) result += "#...";
    return result;
}

} // namespace net
