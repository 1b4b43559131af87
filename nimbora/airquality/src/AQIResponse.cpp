/*
 * Turns the air-quality history reply into one number per weekday. The body is parsed and checked
 * field by field into an AQIResponse, or into a sentence that says where it failed; the response
 * is then grouped by weekday name and ordered by time. The index values pass through unchanged, so
 * the caller applies historyDisplayNumber when it draws them.
 */
#include "airquality/AQIResponse.hpp"

#include "foundation/Dates.hpp"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <stdexcept>

namespace nimbora {
namespace {

using nlohmann::json;

// Carries the finished error sentence up from the nested checks; decodeAQIResponse catches it, so
// callers get a string and not this exception.
struct DecodeFault : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// The result refers into `object`, so the parsed root has to outlive it. `where` is the path so
// far and opens the error sentence.
const json& member(const json& object, const char* key, const std::string& where) {
    if (!object.is_object()) {
        throw DecodeFault(where + ": expected an object but found " + object.type_name() + ".");
    }
    auto it = object.find(key);
    if (it == object.end()) {
        throw DecodeFault(where + ": no value for key \"" + key + "\".");
    }
    return *it;
}

std::int64_t wholeNumber(const json& value, const std::string& where) {
    if (value.is_number_integer()) {
        // An unsigned value above INT64_MAX would turn negative in the conversion, so it is
        // refused first.
        if (value.is_number_unsigned() && value.get<std::uint64_t>() > std::uint64_t(INT64_MAX)) {
            throw DecodeFault(where + ": the number does not fit a whole number.");
        }
        return value.get<std::int64_t>();
    }
    // 3.0 is a whole number written with a point; 3.5 or 1e30 is not one.
    if (value.is_number_float()) {
        double d = value.get<double>();
        // The bound lies just under 2^63 (about 9.223e18), which keeps the cast to int64 defined.
        if (std::trunc(d) == d && std::fabs(d) < 9.2e18) {
            return static_cast<std::int64_t>(d);
        }
        throw DecodeFault(where + ": " + value.dump() + " is not a whole number.");
    }
    throw DecodeFault(where + ": expected a whole number but found " + value.type_name() + ".");
}

double number(const json& value, const std::string& where) {
    if (!value.is_number()) {
        throw DecodeFault(where + ": expected a number but found " + value.type_name() + ".");
    }
    return value.get<double>();
}

// One faulty entry rejects the whole reply, since the exception leaves the loop. An empty list is
// valid and gives an empty response.
AQIResponse decode(const json& root) {
    const json& list = member(root, "list", "Top level");
    if (!list.is_array()) {
        throw DecodeFault(std::string("Key \"list\": expected an array but found ") + list.type_name() + ".");
    }
    AQIResponse response;
    for (std::size_t i = 0; i < list.size(); ++i) {
        std::string where = "Key \"list\", element " + std::to_string(i);
        const json& entry = list[i];
        const json& main = member(entry, "main", where);
        AQIEntry decoded;
        decoded.main.aqi = wholeNumber(member(main, "aqi", where + ", key \"main\""), where + ", key \"main\", key \"aqi\"");
        decoded.dt = number(member(entry, "dt", where), where + ", key \"dt\"");
        response.list.push_back(decoded);
    }
    return response;
}

// The moment `dt` seconds after 1970, kept inside the range dates can be written in.
foundation::Date dateOf(double dt) {
    constexpr double limit = 8.64e15; // milliseconds in 275 000 years
    // Clamping comes before the cast because converting a double beyond the int64 range is
    // undefined; a `dt` of 1e300 ends at the limit.
    double ms = std::clamp(std::floor(dt * 1000), -limit, limit);
    return foundation::Date(std::chrono::milliseconds(static_cast<std::int64_t>(ms)));
}

} // namespace

std::variant<AQIResponse, std::string> decodeAQIResponse(std::string_view body) {
    // With exceptions turned off, malformed text comes back as a discarded value, which the next
    // check turns into a message.
    json root = json::parse(body, nullptr, false);
    if (root.is_discarded()) {
        return std::string("The data couldn't be read because it isn't valid JSON.");
    }
    try {
        return decode(root);
    } catch (const DecodeFault& fault) {
        return std::string(fault.what());
    }
}

// Entries a week apart share a weekday name and so fall into one group.
std::vector<DayAQI> groupByWeekday(const AQIResponse& response, const foundation::DeviceLocale& device) {
    struct First {
        std::int64_t aqi;
        double dt;
    };
    std::map<std::string, First> firstOfDay;
    for (const AQIEntry& entry : response.list) {
        // emplace keeps the group's first entry in reply order, even when a later one is older.
        firstOfDay.emplace(foundation::formatDate(dateOf(entry.dt), "EEE", device), First{entry.main.aqi, entry.dt});
    }
    std::vector<std::pair<std::string, First>> groups(firstOfDay.begin(), firstOfDay.end());
    // The map is ordered alphabetically by name (Fri before Mon), so the groups are put back in
    // time order by the `dt` of the entry each one kept.
    std::stable_sort(groups.begin(), groups.end(), [](const auto& a, const auto& b) { return a.second.dt < b.second.dt; });
    std::vector<DayAQI> days;
    for (const auto& [day, first] : groups) {
        days.emplace_back(day, first.aqi);
    }
    return days;
}

// An index of 3 reads slot 2 and gives 200; numbers outside 1 to 6, such as 0 or 7, are returned
// as they are.
std::int64_t historyDisplayNumber(std::int64_t aqi) {
    static constexpr std::array<std::int64_t, 6> shown{50, 100, 200, 400, 500, 600};
    return aqi >= 1 && aqi <= 6 ? shown[static_cast<std::size_t>(aqi - 1)] : aqi;
}

} // namespace nimbora
