#pragma once

#include <cstdint>
#include <string>

// The web service's addresses: "https://" + the service host setting + "/nimbora/v1/", and one
// address per endpoint, the base followed directly by the endpoint's file name. Each is built on
// its first use (safe from any thread) and then fixed for the life of the program. The addresses
// that carry a position are built by one routine each.
//
//   sendRequest(nimbora::loginURL(), {{"username", ...}}, handler);
//   fetchRecords(readingsURL(airQualityURL(), lat, lon), completion);
namespace nimbora {

const std::string& baseURL();

const std::string& registerURL();
const std::string& loginURL();
const std::string& resetPassURL();
const std::string& updateUserURL();
const std::string& saveMedicalURL();
const std::string& checkMedicalDetailsURL();
const std::string& checkMedicalURL();
const std::string& checkSubscriptionURL();
const std::string& notificationURL();
const std::string& locationLogsURL();
const std::string& feedbacksURL();
const std::string& logoutURL();
const std::string& airQualityURL(); // the readings of a position
const std::string& weatherURL();    // the weather at a position

// A readings endpoint for a position: endpoint + "?lat=" + lat + "&lon=" + lon, with the
// coordinate texts as given (never percent-encoded).
std::string readingsURL(const std::string& endpoint, const std::string& lat, const std::string& lon);

// The history service's air-pollution record of a position between two times (seconds since the
// epoch): the history base setting + "/data/2.5/air_pollution/history?lat=...&lon=...&start=...
// &end=...&appid=" + the history key setting.
std::string historyURL(const std::string& lat, const std::string& lon, std::int64_t start, std::int64_t end);

} // namespace nimbora
