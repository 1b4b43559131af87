#pragma once

#include <string>

namespace nimbora {

// Whole degrees Celsius for a kelvin text, rounded half away from zero and written as a double
// always is ("23.0", "-0.0"). A text that is not a number counts as 0 kelvin.
std::string celsiusNumberText(const std::string& kelvin);
// The same followed by "°C".
std::string celsiusText(const std::string& kelvin);

} // namespace nimbora
