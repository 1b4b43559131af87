/*
 * Copies the first weather record into the text fields; an empty list leaves the earlier values
 * standing.
 */
#include "airquality/WeatherTexts.hpp"

namespace nimbora {

void WeatherTexts::write(const std::vector<WeatherData>& list) const {
    if (list.empty()) {
        return;
    }
    const WeatherData& first = list.front();
    temp = first.temp;
    humid = first.humid;
    wind = first.wind;
    uv = first.uv;
    pollen = first.pollen;
}

} // namespace nimbora
