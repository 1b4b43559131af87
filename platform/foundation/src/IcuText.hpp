#pragma once

#include <stdexcept>
#include <string>
#include <string_view>
#include <unicode/unistr.h>
#include <unicode/utypes.h>

namespace foundation {

inline icu::UnicodeString fromUtf8(std::string_view text) {
    return icu::UnicodeString::fromUTF8(icu::StringPiece(text.data(), static_cast<int32_t>(text.size())));
}

inline std::string toUtf8(const icu::UnicodeString& text) {
    std::string out;
    text.toUTF8String(out);
    return out;
}

// ICU failed to build a formatter or pattern the caller relies on.
class IcuError : public std::runtime_error {
public:
    IcuError(const std::string& what, UErrorCode status)
        : std::runtime_error(what + ": " + u_errorName(status)) {}
};

} // namespace foundation
