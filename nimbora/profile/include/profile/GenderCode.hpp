#pragma once

#include <string>

// The stored user keeps the gender as a code; the profile screens show and send the option text.
namespace nimbora {

// "1" is "Male", "2" is "Female", every other code (the empty one too) "Others".
std::string genderName(const std::string& code);
// "Male" is "1", "Female" is "2", every other text "0".
std::string genderCode(const std::string& name);

} // namespace nimbora
