// Every reply decoder on the same body: each must answer with records or a decoding error, never
// throw or read out of bounds.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "airquality/AQIResponse.hpp"
#include "service/ReplyDecoding.hpp"

namespace {

template <class... Records>
void decodeAs(std::string_view body) {
    (static_cast<void>(nimbora::decodeReply<Records>(body)), ...);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view body(reinterpret_cast<const char*>(data), size);
    decodeAs<nimbora::LoginModel, nimbora::AlertModel, nimbora::AirQualityData, nimbora::WeatherData,
             nimbora::NotificationModel, nimbora::ProfileMedDetailsModel, nimbora::ProfileMedModel,
             nimbora::ProfileSubModel>(body);
    static_cast<void>(nimbora::decodeAQIResponse(body));
    return 0;
}
