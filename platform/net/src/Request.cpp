/*
 * Checks header fields before they are stored in a request, and looks up fields of a response by
 * name.
 */
#include "net/Request.hpp"

#include <algorithm>
#include <cctype>
#include <strings.h>

namespace net {
namespace {

// RFC 9110 token characters.
bool isTokenCharacter(unsigned char c) {
    static constexpr std::string_view others = "!#$%&'*+-.^_`|~";
    return std::isalnum(c) || others.find(static_cast<char>(c)) != std::string_view::npos;
}

// Rejects CR, LF and NUL, so a value cannot end its line and start another header. Bytes from 0x80
// up pass, since the parameter is unsigned.
bool isFieldValueCharacter(unsigned char c) { return c == '\t' || (c >= 0x20 && c != 0x7f); }

} // namespace

// An empty value passes, and a repeated name adds a second entry.
bool Request::addHeaderField(std::string name, std::string value) {
    if (name.empty() || !std::all_of(name.begin(), name.end(), [](char c) { return isTokenCharacter(c); }) ||
        !std::all_of(value.begin(), value.end(), [](char c) { return isFieldValueCharacter(c); })) {
        return false;
    }
    fields.emplace_back(std::move(name), std::move(value));
    return true;
}

std::string Response::value(std::string_view fieldName) const {
    for (const auto& [name, fieldValue] : headerFields) {
        // Sizes are compared first because strncasecmp looks at that many characters only, so
        // "Age" would match "Agent". The first match wins.
        if (name.size() == fieldName.size() && strncasecmp(name.data(), fieldName.data(), name.size()) == 0) {
            return fieldValue;
        }
    }
    return {};
}

} // namespace net
