/*
 * Builds the service addresses. The fixed ones go through endpoint(), which joins baseURL() and a
 * file name once and then returns the same string; those carrying a position are assembled by
 * requestURLText() on each call.
 */
#include "service/Endpoints.hpp"

#include <algorithm>
#include <cstddef>

#include "service/RequestForm.hpp"
#include "settings/Settings.hpp"

namespace nimbora {
namespace {

// An endpoint's file name as a template argument, so that each endpoint gets its own one-time value.
template <std::size_t Size>
struct FileName {
    // Size counts the terminating null, so "login.php" takes 10 characters and `text` can be
    // appended as a C string.
    char text[Size];
    constexpr FileName(const char (&name)[Size]) { std::copy_n(name, Size, text); }
};

template <FileName name>
const std::string& endpoint() {
    // Each file name instantiates its own function and thus its own static. The first call also
    // initialises baseURL(), so no start-up order between the strings matters.
    static const std::string url = baseURL() + name.text;
    return url;
}

} // namespace

const std::string& baseURL() {
    // The host setting is read once, here; a later change to it does not reach this address or the
    // endpoints built on it.
    static const std::string url = "https://" + settings::serviceHost() + "/nimbora/v1/";
    return url;
}

const std::string& registerURL() { return endpoint<"register.php">(); }
const std::string& loginURL() { return endpoint<"login.php">(); }
const std::string& resetPassURL() { return endpoint<"resetpass.php">(); }
const std::string& updateUserURL() { return endpoint<"updateuser.php">(); }
const std::string& saveMedicalURL() { return endpoint<"savemedical.php">(); }
const std::string& checkMedicalDetailsURL() { return endpoint<"checkmedicaldetails.php">(); }
const std::string& checkMedicalURL() { return endpoint<"checkmedical.php">(); }
const std::string& checkSubscriptionURL() { return endpoint<"checksubscription.php">(); }
const std::string& notificationURL() { return endpoint<"notification.php">(); }
const std::string& locationLogsURL() { return endpoint<"locationlogs.php">(); }
const std::string& feedbacksURL() { return endpoint<"feedbacks.php">(); }
const std::string& logoutURL() { return endpoint<"logout.php">(); }
const std::string& airQualityURL() { return endpoint<"airquality.php">(); }
const std::string& weatherURL() { return endpoint<"weatherapi.php">(); }

std::string readingsURL(const std::string& endpoint, const std::string& lat, const std::string& lon) {
    // `false` inserts the coordinates unescaped, so callers must pass text that is already fit for
    // a URL: "51.5" and "-0.1" give "?lat=51.5&lon=-0.1".
    return requestURLText(endpoint, {{"lat", lat, false}, {"lon", lon, false}});
}

std::string historyURL(const std::string& lat, const std::string& lon, std::int64_t start, std::int64_t end) {
    // The path begins with a slash, so the base setting should end without one. Both settings are
    // read on every call.
    return requestURLText(settings::historyBase() + "/data/2.5/air_pollution/history",
                          {{"lat", lat, false},
                           {"lon", lon, false},
                           {"start", std::to_string(start), false},
                           {"end", std::to_string(end), false},
                           {"appid", settings::historyAppId(), false}});
}

} // namespace nimbora
