/*
 * Checks text against emailRegex for the login and reset screens.
 */
#include "accounts/EmailPattern.hpp"

#include "foundation/RegularExpression.hpp"

namespace nimbora {

bool isEmailAddress(std::string_view text) { return foundation::matches(emailRegex, text); }

} // namespace nimbora
