#pragma once

#include <string_view>

namespace nimbora {

// The address form the login and password-reset screens accept.
inline constexpr std::string_view emailRegex = "^[A-Z0-9a-z._%+-]+@[A-Za-z0-9.-]+\\.[A-Za-z]{2,}$";

// Whether the whole text matches emailRegex.
bool isEmailAddress(std::string_view text);

} // namespace nimbora
