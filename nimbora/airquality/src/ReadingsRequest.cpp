#include "airquality/ReadingsRequest.hpp"

#include "airquality/DashboardRequest.hpp"
#include "foundation/Console.hpp"
#include "service/Endpoints.hpp"
#include "service/ReplyDecoding.hpp"

namespace nimbora {
namespace {

template <class Record>
void fetch(const std::string& file, const std::string& lon, const std::string& lat,
           std::function<void(std::vector<Record>)> completion) {
    // Latitude first in the query, although callers hand the longitude first.
    std::string address = baseURL() + file + "?lat=" + lat + "&lon=" + lon;
    auto decode = [](std::string_view body) -> std::optional<std::vector<Record>> {
        auto reply = decodeReply<Record>(body);
        if (!reply) {
            foundation::console("Failed to decode data: " + reply.error().description);
            return std::nullopt;
        }
        return reply.records();
    };
    sendDashboardRequest<std::vector<Record>>(address, decode, std::move(completion));
}

} // namespace

void fetchReadings(const std::string& file, const std::string& lon, const std::string& lat,
                   std::function<void(std::vector<AirQualityData>)> completion) {
    fetch(file, lon, lat, std::move(completion));
}

void fetchReadings(const std::string& file, const std::string& lon, const std::string& lat,
                   std::function<void(std::vector<WeatherData>)> completion) {
    fetch(file, lon, lat, std::move(completion));
}

} // namespace nimbora
