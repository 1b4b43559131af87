#pragma once

#include "foundation/DeviceLocale.hpp"

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

// The reply of the air-pollution history service: {"list": [{"main": {"aqi": 2}, "dt": 1.7e9}, ...]}.
namespace nimbora {

struct AQIMain {
    std::int64_t aqi = 0;
};

struct AQIEntry {
    AQIMain main;
    double dt = 0; // seconds since 1970-01-01 00:00 UTC
};

struct AQIResponse {
    std::vector<AQIEntry> list;
};

// Every required member present with the right kind (`aqi` a whole number, `dt` a number);
// members not listed are ignored. Otherwise an error text saying what and where.
std::variant<AQIResponse, std::string> decodeAQIResponse(std::string_view body);

// One strip cell: the weekday text and the service's index.
using DayAQI = std::pair<std::string, std::int64_t>;

// Groups the readings by their weekday text ("EEE" in `device`'s locale and time zone), keeps the
// first reading of each group in reply order, and orders the groups by that reading's time. A
// window of seven days touches eight dates but has only seven weekday names, so the week-old
// readings share the group of today's.
std::vector<DayAQI> groupByWeekday(const AQIResponse& response, const foundation::DeviceLocale& device);

// The number a cell shows for the service's index: 1 to 6 become 50, 100, 200, 400, 500, 600;
// any other value is shown as it is.
std::int64_t historyDisplayNumber(std::int64_t aqi);

} // namespace nimbora
