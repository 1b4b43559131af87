#include "foundation/HexScanner.hpp"

#include <limits>
#include <optional>
#include <unicode/uchar.h>
#include <unicode/utf8.h>

namespace foundation {
namespace {

std::optional<unsigned> hexDigit(char c) {
    if (c >= '0' && c <= '9') {
        return static_cast<unsigned>(c - '0');
    }
    if (c >= 'a' && c <= 'f') {
        return static_cast<unsigned>(c - 'a' + 10);
    }
    if (c >= 'A' && c <= 'F') {
        return static_cast<unsigned>(c - 'A' + 10);
    }
    return std::nullopt;
}

// Offset of the first code point at or after `from` that is not white space or a newline.
std::size_t skipWhiteSpace(std::string_view text, std::size_t from) {
    const auto* bytes = reinterpret_cast<const uint8_t*>(text.data());
    const auto length = static_cast<int32_t>(text.size());
    auto i = static_cast<int32_t>(from);
    while (i < length) {
        const int32_t start = i;
        UChar32 c = 0;
        U8_NEXT(bytes, i, length, c);
        if (c < 0 || !u_isUWhiteSpace(c)) {
            return static_cast<std::size_t>(start);
        }
    }
    return text.size();
}

} // namespace

HexScan scanHex(std::string_view text, std::size_t from) {
    HexScan scan{.value = 0, .found = false, .end = from};
    if (from >= text.size()) {
        return scan;
    }
    std::size_t i = skipWhiteSpace(text, from);
    // A prefix counts only when a digit follows it; "0x" alone reads as the digit 0.
    if (i + 2 < text.size() && text[i] == '0' && (text[i + 1] == 'x' || text[i + 1] == 'X') &&
        hexDigit(text[i + 2])) {
        i += 2;
    }
    constexpr auto max = std::numeric_limits<std::uint64_t>::max();
    for (; i < text.size(); ++i) {
        const auto digit = hexDigit(text[i]);
        if (!digit) {
            break;
        }
        scan.value = scan.value > (max >> 4) ? max : (scan.value << 4) | *digit;
        scan.found = true;
        scan.end = i + 1;
    }
    return scan;
}

} // namespace foundation
