/*
 * Gives handlers read access to the request's parameters and finds values that are absent, too
 * long or not valid UTF-8.
 */
#include "Query.hpp"

namespace devservice {

namespace {

bool isUtf8(const std::string& text) {
    std::size_t i = 0;
    while (i < text.size()) {
        auto lead = static_cast<unsigned char>(text[i]);
        std::size_t length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xe ? 3 : (lead >> 3) == 0x1e ? 4 : 0;
        // A two-byte lead below 0xc2 would encode a character that fits in one byte.
        if (length == 0 || i + length > text.size() || (length == 2 && lead < 0xc2))
            return false;
        // The shift leaves the lead's payload bits: for the bytes e2 82 ac the mask is 0x0f, the
        // lead gives 2, and the loop builds 0x20ac.
        unsigned codePoint = length == 1 ? lead : lead & (0x7f >> length);
        for (std::size_t k = 1; k < length; ++k) {
            auto next = static_cast<unsigned char>(text[i + k]);
            if ((next >> 6) != 0x2)
                return false;
            codePoint = (codePoint << 6) | (next & 0x3f);
        }
        bool overlong = (length == 3 && codePoint < 0x800) || (length == 4 && codePoint < 0x10000);
        if (overlong || codePoint > 0x10ffff || (codePoint >= 0xd800 && codePoint <= 0xdfff))
            return false;
        i += length;
    }
    return true;
}

// Lives as long as the program, so operator[] can return a reference to it for an absent key.
const std::string empty;

} // namespace

const std::string& Query::operator[](const std::string& key) const {
    auto found = params.find(key);
    return found == params.end() ? empty : found->second;
}

std::optional<std::string> Query::missing(std::initializer_list<const char*> keys) const {
    for (const char* key : keys) {
        // A key sent with an empty value is not missing.
        if (params.find(key) == params.end())
            return key;
    }
    return std::nullopt;
}

std::optional<std::string> Query::invalidValue(std::size_t maxLength) const {
    for (const auto& [key, value] : params) {
        // maxLength counts the value's bytes. The key returned may itself be the invalid text.
        if (value.size() > maxLength || !isUtf8(value) || !isUtf8(key))
            return key;
    }
    return std::nullopt;
}

} // namespace devservice
