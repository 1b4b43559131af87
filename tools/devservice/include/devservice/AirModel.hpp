#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace devservice {

// A deterministic model of air quality and weather: smooth in position and time, the same for the
// same place and hour. Positions are degrees, times Unix seconds (only the hour counts).

enum class Pollutant { co, no, no2, o3, so2, pm25, pm10, nh3 };
inline constexpr std::size_t pollutantCount = 8;

struct AirReading {
    int category = 1;                                    // the service's category, 1 (good) .. 6 (hazardous)
    std::array<double, pollutantCount> concentrations{}; // µg/m³, indexed by Pollutant
    double at(Pollutant p) const { return concentrations[static_cast<std::size_t>(p)]; }
};

struct Weather {
    double kelvin = 0;
    double humidityPercent = 0;
    double windMetresPerSecond = 0;
    int uvIndex = 0;
    std::string pollen; // "Low", "Moderate" or "High"
};

AirReading airQualityAt(double latitude, double longitude, std::int64_t unixSeconds);
Weather weatherAt(double latitude, double longitude, std::int64_t unixSeconds);

// The history service's own index, 1 (good) .. 5 (very poor), for the same reading.
int historyIndex(double latitude, double longitude, std::int64_t unixSeconds);

} // namespace devservice
