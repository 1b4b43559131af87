#include "airquality/Celsius.hpp"

#include "foundation/NumberText.hpp"

#include <cmath>

namespace nimbora {

std::string celsiusNumberText(const std::string& kelvin) {
    double t = foundation::readNumber(kelvin).value_or(0);
    // Scaling by ten before rounding keeps no tenth: the result is whole degrees.
    double c = std::round(((t - 273.15) * 10) / 10);
    return foundation::numberText(c);
}

std::string celsiusText(const std::string& kelvin) { return celsiusNumberText(kelvin) + "°C"; }

} // namespace nimbora
