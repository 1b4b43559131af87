// URL parsing and query encoding with round-trip checks: a parsed URL keeps its text, parses again
// to itself and has a redacted form naming the same place; an encoded query value decodes to the
// input and makes a URL.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include "foundation/PercentEncoding.hpp"
#include "net/URL.hpp"

namespace {

void require(bool condition) {
    if (!condition) {
        std::abort();
    }
}

int hexValue(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1; // encoding writes upper-case digits only
}

std::optional<std::string> percentDecode(std::string_view text) {
    std::string bytes;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%') {
            bytes += text[i];
            continue;
        }
        if (i + 2 >= text.size()) {
            return std::nullopt;
        }
        const int high = hexValue(text[i + 1]);
        const int low = hexValue(text[i + 2]);
        if (high < 0 || low < 0) {
            return std::nullopt;
        }
        bytes += static_cast<char>(high * 16 + low);
        i += 2;
    }
    return bytes;
}

void checkParse(std::string_view text) {
    const auto url = net::URL::parse(text);
    if (!url) {
        return;
    }
    require(url->text() == text);
    require(url->scheme() == "http" || url->scheme() == "https");
    require(net::URL::parse(url->text()) == url);
    // The redacted form is what error messages print; it must still be a URL of the same place.
    const auto redacted = net::URL::parse(url->redactedText());
    require(redacted && redacted->host() == url->host() && redacted->path() == url->path());
    if (const auto query = url->query()) {
        require(text.find("?" + *query) != std::string_view::npos);
    }
}

void checkQueryValue(std::string_view value) {
    static const auto allowed = foundation::AllowedCharacters::urlQuery().removing("&=+");
    const auto encoded = foundation::percentEncode(value, allowed);
    require(encoded.has_value() == foundation::isValidUtf8(value));
    if (!encoded) {
        return;
    }
    require(percentDecode(*encoded) == std::string(value));
    const auto url = net::URL::parse("https://example.com/a.php?v=" + *encoded);
    require(url && url->query() == "v=" + *encoded);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    checkParse(input);
    checkQueryValue(input);
    return 0;
}
