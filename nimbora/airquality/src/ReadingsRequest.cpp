/*
 * Requests a list of records from an address and hands the decoded list to the caller's
 * completion. A reply without data, or one that can't be decoded, becomes an empty optional; only
 * the decoding failure is printed.
 */
#include "airquality/ReadingsRequest.hpp"

#include "foundation/Console.hpp"
#include "service/ReplyDecoding.hpp"
#include "service/RequestForm.hpp"

namespace nimbora {

template <class Record>
void fetchRecords(const std::string& address, std::function<void(std::vector<Record>)> completion) {
    auto decode = [](ReplyOutcome outcome) -> std::optional<std::vector<Record>> {
        if (!outcome.data) {
            return std::nullopt;
        }
        auto reply = decodeReply<Record>(bodyText(*outcome.data));
        if (!reply) {
            foundation::console("Failed to decode data: " + reply.error().description);
            return std::nullopt;
        }
        return reply.records();
    };
    sendRequest<std::vector<Record>>(address, decode, std::move(completion));
}

// The template body is visible only in this source file, so each record type used elsewhere needs
// an instantiation here, or linking fails.
template void fetchRecords<AirQualityData>(const std::string&, std::function<void(std::vector<AirQualityData>)>);
template void fetchRecords<WeatherData>(const std::string&, std::function<void(std::vector<WeatherData>)>);
template void fetchRecords<AlertModel>(const std::string&, std::function<void(std::vector<AlertModel>)>);

} // namespace nimbora
