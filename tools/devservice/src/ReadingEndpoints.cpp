/*
 * Answers requests for the air quality, the weather and the hourly history of a place, and saves
 * location logs. The handlers are plain functions that readingRoutes ties to their paths, and each
 * takes the shared context and the query of one request. The readings are computed by the air
 * model from position and time, so only the location log touches the store. The three handlers
 * under servicePath reply with an array of one record, while history replies with one object and
 * has its own error shape.
 */
#include "Endpoints.hpp"
#include "TextRules.hpp"
#include "devservice/AirModel.hpp"

#include <cmath>
#include <cstdio>

namespace devservice {

namespace {

constexpr std::int64_t secondsPerHour = 3600;
// A month of hourly entries is the longest reply; times end with the year 9999, the last one with a
// four-digit date, which also keeps the hour arithmetic far from overflow.
constexpr std::int64_t maxHistorySeconds = 31 * 24 * secondsPerHour;
constexpr std::int64_t lastHistoryTime = 253'402'300'799;
// An index in either name table is also the index into AirReading::concentrations, so a new
// pollutant must take the same place in both. The tables differ only in the key for pm25, which
// the history spells pm2_5.
constexpr std::array<const char*, pollutantCount> serviceNames = {"co", "no", "no2", "o3", "so2", "pm25", "pm10", "nh3"};
constexpr std::array<const char*, pollutantCount> historyNames = {"co",    "no",    "no2",  "o3",
                                                                  "so2",   "pm2_5", "pm10", "nh3"};

// Two decimals, rounded: 3.14159 becomes "3.14". snprintf cuts a text that would not fit the
// buffer.
std::string decimalText(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", value);
    return text;
}

struct Position {
    double lat, lon;
};

// An absent key reads as "", which does not parse, so missing, malformed and out-of-range
// coordinates end alike in nullopt.
std::optional<Position> position(const Query& q) {
    auto lat = parseLatitude(q["lat"]);
    auto lon = parseLongitude(q["lon"]);
    if (!lat || !lon)
        return std::nullopt;
    return Position{*lat, *lon};
}

// Readings change once an hour, so the hour is the record's id.
std::string hourId(std::int64_t now) { return std::to_string(now / secondsPerHour); }

Reply airQuality(Context& c, const Query& q) {
    auto p = position(q);
    if (!p)
        return badRequest("Please send lat and lon as decimal degrees");
    // The clock is read once, so the id and the reading belong to the same hour even if the hour
    // turns during the request. At 7199 the id is "1", at 7200 it is "2".
    std::int64_t now = c.now();
    AirReading reading = airQualityAt(p->lat, p->lon, now);
    nlohmann::json record{{"id", hourId(now)}, {"aqi", std::to_string(reading.category)}};
    for (std::size_t i = 0; i < pollutantCount; ++i)
        record[serviceNames[i]] = decimalText(reading.concentrations[i]);
    return {200, nlohmann::json::array({record})};
}

Reply weather(Context& c, const Query& q) {
    auto p = position(q);
    if (!p)
        return badRequest("Please send lat and lon as decimal degrees");
    std::int64_t now = c.now();
    Weather w = weatherAt(p->lat, p->lon, now);
    // Numbers go out as text here. The cast drops a fraction of the humidity instead of rounding
    // it, so 56.9 would be sent as "56".
    return {200, nlohmann::json::array({{{"id", hourId(now)},
                                         {"temp", decimalText(w.kelvin)},
                                         {"humid", std::to_string(static_cast<int>(w.humidityPercent))},
                                         {"wind", decimalText(w.windMetresPerSecond)},
                                         {"uv", std::to_string(w.uvIndex)},
                                         {"pollen", w.pollen}}})};
}

Reply locationLog(Context& c, const Query& q) {
    // Filled in the order of locationLogFields, which is also the order in which addLocationLog
    // lists its columns. Nothing is stored unless the whole set is there.
    std::array<std::string, locationLogFields.size()> values;
    for (std::size_t i = 0; i < locationLogFields.size(); ++i) {
        if (q.missing({locationLogFields[i]}))
            return badRequest(std::string("The request lacks the value ") + locationLogFields[i]);
        values[i] = q[locationLogFields[i]];
    }
    c.store.addLocationLog(values, c.today());
    return alertReply("1", "Location log saved");
}

// Errors take the history service's own shape, an object with a code and a message.
Reply historyError(const std::string& message) { return {400, {{"cod", "400"}, {"message", message}}}; }

Reply history(Context&, const Query& q) {
    auto p = position(q);
    auto start = parseInteger(q["start"]);
    auto end = parseInteger(q["end"]);
    if (!p)
        return historyError("wrong latitude or longitude");
    // Both times are checked before they are subtracted, so the difference below cannot overflow.
    auto inRange = [](std::optional<std::int64_t> time) { return time && *time >= 0 && *time <= lastHistoryTime; };
    if (!inRange(start) || !inRange(end))
        return historyError("start and end must be Unix times in seconds up to the end of the year 9999");
    // A start after the end gives a negative period, which passes; the loop then never runs and
    // the reply holds an empty list.
    if (*end - *start > maxHistorySeconds)
        return historyError("the requested period is longer than 31 days");
    // Made an array at once, because a default json value would be sent as null when no hour falls
    // in the period.
    nlohmann::json list = nlohmann::json::array();
    // The start is rounded up to a full hour: 3601 gives 7200, while 3600 stays 3600. The end is
    // inclusive, so 31 days that start on the hour give 745 entries.
    for (std::int64_t dt = (*start + secondsPerHour - 1) / secondsPerHour * secondsPerHour; dt <= *end;
         dt += secondsPerHour) {
        AirReading reading = airQualityAt(p->lat, p->lon, dt);
        nlohmann::json components;
        for (std::size_t i = 0; i < pollutantCount; ++i)
            components[historyNames[i]] = reading.concentrations[i];
        list.push_back({{"main", {{"aqi", historyIndex(p->lat, p->lon, dt)}}}, {"components", components}, {"dt", dt}});
    }
    return {200, {{"coord", {{"lon", p->lon}, {"lat", p->lat}}}, {"list", list}}};
}

} // namespace

// The history route also names historyError as its refusal, so a value that dispatch rejects
// before the handler runs gets the same error shape.
std::vector<Route> readingRoutes() {
    return {{servicePath + "airquality.php", airQuality},
            {servicePath + "weatherapi.php", weather},
            {servicePath + "locationlogs.php", locationLog},
            {historyPath, history, historyError}};
}

} // namespace devservice
