#pragma once

#include "ui/Style.hpp"

#include <string>

namespace nimbora {

// How the header card shows one of the web service's categories "1" to "6".
struct AirQualityCategory {
    const char* aqi;     // the service's text
    ui::Color color;     // of the label
    const char* label;
    const char* display; // the number shown in the AQI gauge
};

// The category whose text is exactly `aqi`, or null (also for " 1", "01" or a display number).
const AirQualityCategory* airQualityCategory(const std::string& aqi);

} // namespace nimbora
