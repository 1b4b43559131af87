#include "devservice/AirModel.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace devservice {

namespace {

constexpr double pi = std::numbers::pi;
constexpr double hoursPerDay = 24;
constexpr double hoursPerWeek = 24 * 7;
constexpr double hoursPerYear = 24 * 365.25;

// Concentrations (µg/m³) at the seven category boundaries 0/6 .. 6/6 of the pollution level;
// between them the value is linear, so it is continuous in the level. Particles and ozone follow the
// usual index breakpoints and decide the category; the gases stay in the ranges seen in towns.
// Carbon monoxide never falls to zero: its background level is some 150 µg/m³.
constexpr std::array<std::array<double, 7>, pollutantCount> bounds{{
    {150, 400, 800, 1500, 3000, 6000, 10000}, // co
    {0, 5, 15, 40, 80, 150, 250},             // no
    {0, 20, 50, 100, 180, 300, 400},          // no2
    {0, 106, 137, 167, 206, 392, 500},        // o3
    {0, 10, 30, 80, 200, 400, 600},           // so2
    {0, 12, 35.4, 55.4, 150.4, 250.4, 350.4}, // pm25
    {0, 54, 154, 254, 354, 424, 504},         // pm10
    {0, 5, 15, 40, 80, 150, 250},             // nh3
}};

struct Place {
    double lat; // radians
    double lon; // radians
    double hour;
    double localHour; // continuous hour of the local solar day, any real number
};

Place place(double latitude, double longitude, std::int64_t unixSeconds) {
    double hour = std::floor(static_cast<double>(unixSeconds) / 3600.0);
    return {latitude * pi / 180, longitude * pi / 180, hour, hour + longitude / 15};
}

double dailyWave(const Place& p, double peakHour) { return std::cos(2 * pi * (p.localHour - peakHour) / hoursPerDay); }

// Pollution level in [0, 1): large regional patterns, a daily rhythm with an evening peak and a weekly drift.
// The power makes clean air the most common and hazardous air the rarest, as it is in the world.
double pollutionLevel(const Place& p) {
    double regional = 0.5 + 0.28 * std::sin(3 * p.lat + 0.4) * std::cos(2 * p.lon - 0.7) +
                      0.14 * std::sin(5 * p.lon + 7 * p.lat + 1.3) + 0.08 * std::cos(11 * p.lat - 9 * p.lon);
    double rhythm = 0.07 * dailyWave(p, 19) + 0.04 * std::sin(2 * pi * p.hour / hoursPerWeek + p.lat);
    return std::pow(std::clamp(regional + rhythm, 0.0, 0.9999), 1.8);
}

double concentration(std::size_t pollutant, double level) {
    const auto& b = bounds[pollutant];
    double scaled = std::clamp(level, 0.0, 1.0) * 6;
    auto band = std::min<std::size_t>(static_cast<std::size_t>(scaled), 5);
    return b[band] + (scaled - static_cast<double>(band)) * (b[band + 1] - b[band]);
}

double round2(double value) { return std::round(value * 100) / 100; }

} // namespace

AirReading airQualityAt(double latitude, double longitude, std::int64_t unixSeconds) {
    Place p = place(latitude, longitude, unixSeconds);
    double level = pollutionLevel(p);
    AirReading reading;
    reading.category = 1 + static_cast<int>(level * 6);
    for (std::size_t i = 0; i < pollutantCount; ++i) {
        double k = static_cast<double>(i);
        // Each pollutant strays a little from the common level, smoothly, so they do not move in lockstep.
        double own = level + 0.04 * std::sin((k + 2) * p.lat + (3 - k) * p.lon + 0.05 * (k + 1) * p.hour);
        reading.concentrations[i] = round2(concentration(i, own));
    }
    return reading;
}

int historyIndex(double latitude, double longitude, std::int64_t unixSeconds) {
    return 1 + static_cast<int>(pollutionLevel(place(latitude, longitude, unixSeconds)) * 5);
}

Weather weatherAt(double latitude, double longitude, std::int64_t unixSeconds) {
    Place p = place(latitude, longitude, unixSeconds);
    double season = std::cos(2 * pi * (p.hour / hoursPerYear + 10.0 / 365.25)); // 1 in early January
    Weather w;
    w.kelvin = round2(273.15 + 27 * std::cos(p.lat) - 8 - 10 * std::sin(p.lat) * season + 6 * dailyWave(p, 15) +
                      3 * std::sin(2 * p.lon + p.lat));
    w.humidityPercent = std::round(std::clamp(65 + 20 * std::sin(2 * p.lat + p.lon) - 10 * dailyWave(p, 15), 5.0, 100.0));
    w.windMetresPerSecond =
        round2(1 + 3 * (1 + std::sin(3 * p.lon - 2 * p.lat + 0.02 * p.hour)) + 3 * std::abs(std::sin(p.lat)));
    double sunHeight = std::max(0.0, -dailyWave(p, 0)); // above zero between 06:00 and 18:00 local time
    double declination = 23.44 * pi / 180 * std::sin(2 * pi * (p.hour / hoursPerYear - 80.0 / 365.25));
    w.uvIndex = static_cast<int>(std::round(11 * std::max(0.0, std::cos(p.lat - declination)) * sunHeight));
    double pollen = std::sin(4 * p.lat - p.lon + 2 * pi * p.hour / hoursPerYear) * std::max(0.0, std::cos(p.lat));
    w.pollen = pollen < 0.2 ? "Low" : pollen < 0.6 ? "Moderate" : "High";
    return w;
}

} // namespace devservice
