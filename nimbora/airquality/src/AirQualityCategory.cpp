#include "airquality/AirQualityCategory.hpp"

#include <array>

namespace nimbora {

const AirQualityCategory* airQualityCategory(const std::string& aqi) {
    // The display numbers are the upper bounds the dashboard shows, not index values: 3 gives 200.
    static const std::array<AirQualityCategory, 6> categories{{
        {"1", ui::Color::green(), "Good", "50"},
        {"2", ui::Color::yellow(), "Moderate", "100"},
        {"3", ui::Color::orange(), "Unhealthy for sensitive groups", "200"},
        {"4", ui::Color::red(), "Unhealthy", "300"},
        {"5", ui::Color::purple(), "Very unhealthy", "400"},
        {"6", ui::Color::purple(), "Hazardous", "500"},
    }};
    for (const auto& category : categories) {
        if (aqi == category.aqi) {
            return &category;
        }
    }
    return nullptr;
}

} // namespace nimbora
