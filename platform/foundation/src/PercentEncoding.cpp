/*
 * Percent-encodes UTF-8 text byte by byte against a set of characters that may stay as they are.
 * The set is a bit table indexed by byte value; text that is not valid UTF-8 is refused before
 * anything is encoded.
 */
#include "foundation/PercentEncoding.hpp"

#include <unicode/utf8.h>

namespace foundation {

// The percent sign is not in the set, so text that is already encoded gets encoded again: "%20"
// becomes "%2520".
AllowedCharacters AllowedCharacters::urlQuery() {
    return AllowedCharacters("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789"
                             "-._~!$&'()*+,;=:@/?");
}

AllowedCharacters::AllowedCharacters(std::string_view characters) {
    for (char c : characters) {
        // Plain char may be signed; without the cast a byte above 127 could become a negative
        // index.
        if (static_cast<unsigned char>(c) < ascii.size()) {
            ascii.set(static_cast<unsigned char>(c));
        }
    }
}

AllowedCharacters AllowedCharacters::removing(std::string_view characters) const {
    AllowedCharacters result = *this;
    for (char c : characters) {
        if (static_cast<unsigned char>(c) < ascii.size()) {
            result.ascii.reset(static_cast<unsigned char>(c));
        }
    }
    return result;
}

bool AllowedCharacters::contains(unsigned char c) const {
    return c < ascii.size() && ascii.test(c);
}

bool isValidUtf8(std::string_view text) {
    const auto* bytes = reinterpret_cast<const uint8_t*>(text.data());
    const auto length = static_cast<int32_t>(text.size());
    for (int32_t i = 0; i < length;) {
        UChar32 c = 0;
        U8_NEXT(bytes, i, length, c);
        if (c < 0) {
            return false;
        }
    }
    return true;
}

std::optional<std::string> percentEncode(std::string_view text, const AllowedCharacters& allowed) {
    if (!isValidUtf8(text)) {
        return std::nullopt;
    }
    static constexpr char hex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (allowed.contains(byte)) {
            out.push_back(c);
        } else {
            // High half first, then low: a space, 0x20, becomes "%20".
            out += {'%', hex[byte >> 4], hex[byte & 0xF]};
        }
    }
    return out;
}

} // namespace foundation
