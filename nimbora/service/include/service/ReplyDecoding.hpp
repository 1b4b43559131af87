#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "service/Models.hpp"

namespace nimbora {

// Why a reply could not be decoded, and where: "Element 1, key \"aqi\": expected a string but found number."
struct DecodingError {
    std::string description;
};

// Either every record of a reply, in array order, or the error that discarded them all.
template <class Record>
class DecodeResult {
public:
    DecodeResult(std::vector<Record> records) : value(std::move(records)) {}
    DecodeResult(DecodingError error) : value(std::move(error)) {}

    bool ok() const { return std::holds_alternative<std::vector<Record>>(value); }
    explicit operator bool() const { return ok(); }
    // Throws std::bad_variant_access when used on the other outcome.
    const std::vector<Record>& records() const { return std::get<std::vector<Record>>(value); }
    const DecodingError& error() const { return std::get<DecodingError>(value); }

private:
    std::variant<std::vector<Record>, DecodingError> value;
};

// Decodes a reply body: a JSON array of objects, each holding every key of Record (matched exactly,
// case included) with a string value; other keys are ignored. Any fault fails the whole reply.
//
//   auto reply = decodeReply<AlertModel>(body);
//   if (!reply) foundation::console("Error decoding JSON: " + reply.error().description);
template <class Record>
DecodeResult<Record> decodeReply(std::string_view body);

extern template DecodeResult<LoginModel> decodeReply<LoginModel>(std::string_view);
extern template DecodeResult<AlertModel> decodeReply<AlertModel>(std::string_view);
extern template DecodeResult<AirQualityData> decodeReply<AirQualityData>(std::string_view);
extern template DecodeResult<WeatherData> decodeReply<WeatherData>(std::string_view);
extern template DecodeResult<NotificationModel> decodeReply<NotificationModel>(std::string_view);
extern template DecodeResult<ProfileMedDetailsModel> decodeReply<ProfileMedDetailsModel>(std::string_view);
extern template DecodeResult<ProfileMedModel> decodeReply<ProfileMedModel>(std::string_view);
extern template DecodeResult<ProfileSubModel> decodeReply<ProfileSubModel>(std::string_view);

} // namespace nimbora
