#pragma once

#include "service/Models.hpp"

#include <functional>
#include <string>
#include <vector>

// The readings requests of the web service: base + file + "?lat=" + lat + "&lon=" + lon, with the
// coordinate texts as given (never percent-encoded). A reply that is not an array of complete
// records prints "Failed to decode data: " and the decoding error; a decoded list, empty or not,
// reaches `completion` once on the main queue.
namespace nimbora {

void fetchReadings(const std::string& file, const std::string& lon, const std::string& lat,
                   std::function<void(std::vector<AirQualityData>)> completion);
void fetchReadings(const std::string& file, const std::string& lon, const std::string& lat,
                   std::function<void(std::vector<WeatherData>)> completion);

} // namespace nimbora
