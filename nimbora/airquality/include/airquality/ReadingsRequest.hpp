#pragma once

#include "service/Models.hpp"

#include <functional>
#include <string>
#include <vector>

// The dashboard's record requests (readings, weather, location log): a GET of an address from
// Endpoints.hpp. A reply that is not an array of complete records prints "Failed to decode data: "
// and the decoding error; a decoded list, empty or not, reaches `completion` once on the main
// queue. Transport failures pass silently; the status code is not looked at.
//
//   fetchRecords<AirQualityData>(readingsURL(airQualityURL(), lat, lon), completion);
namespace nimbora {

template <class Record>
void fetchRecords(const std::string& address, std::function<void(std::vector<Record>)> completion);

extern template void fetchRecords<AirQualityData>(const std::string&, std::function<void(std::vector<AirQualityData>)>);
extern template void fetchRecords<WeatherData>(const std::string&, std::function<void(std::vector<WeatherData>)>);
extern template void fetchRecords<AlertModel>(const std::string&, std::function<void(std::vector<AlertModel>)>);

} // namespace nimbora
