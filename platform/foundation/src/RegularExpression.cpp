/*
 * Tests whether a pattern matches the whole text; a pattern that does not compile or a match that
 * fails inside ICU counts as no match.
 */
#include "foundation/RegularExpression.hpp"

#include "IcuText.hpp"

#include <memory>
#include <unicode/regex.h>

namespace foundation {

bool matches(std::string_view pattern, std::string_view text) {
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::RegexPattern> compiled(icu::RegexPattern::compile(fromUtf8(pattern), 0, status));
    if (U_FAILURE(status)) {
        return false;
    }
    // The matcher refers to this string without copying it, so it must outlive the matcher.
    const icu::UnicodeString input = fromUtf8(text);
    std::unique_ptr<icu::RegexMatcher> matcher(compiled->matcher(input, status));
    if (U_FAILURE(status)) {
        return false;
    }
    const bool whole = matcher->matches(status);
    return U_SUCCESS(status) && whole;
}

} // namespace foundation
