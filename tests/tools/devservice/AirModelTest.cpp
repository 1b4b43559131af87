/*
 * Checks properties of the air and weather model instead of fixed readings: how categories are
 * distributed, how little values move between near places and hours, and which bounds hold. The
 * model is called directly, with place and time as arguments, so no service or clock is involved.
 * The tests share one instant, noon, and each samples its own places or grid.
 */
#include "devservice/AirModel.hpp"

#include <cmath>
#include <gtest/gtest.h>
#include <map>

namespace devservice {

namespace {
// A whole multiple of 3600, so adding up to 3599 seconds stays within the same hour.
constexpr std::int64_t noon = 1'765'022'400; // 2025-12-06 12:00 UTC
}

TEST(AirModel, CategoriesSpreadOverTheWorld) {
    std::map<int, int> counts;
    int places = 0;
    for (double lat = -80; lat <= 80; lat += 2.5) {
        for (double lon = -180; lon < 180; lon += 2.5) {
            // The grid has 65 latitudes by 144 longitudes, 9360 places. Each category must
            // therefore occur more than 93 and fewer than 4680 times.
            ++counts[airQualityAt(lat, lon, noon).category];
            ++places;
        }
    }
    for (int category = 1; category <= 6; ++category) {
        EXPECT_GT(counts[category], places / 100) << "category " << category;
        EXPECT_LT(counts[category], places / 2) << "category " << category;
    }
    // Indexing has already inserted any missing category from 1 to 6, so a different size means a
    // category outside that range.
    EXPECT_EQ(counts.size(), 6u);
}

TEST(AirModel, ReadingsChangeSmoothlyWithPlaceAndHour) {
    for (double lat = -60; lat <= 60; lat += 30) {
        for (double lon = -150; lon <= 150; lon += 50) {
            auto here = airQualityAt(lat, lon, noon);
            auto step = airQualityAt(lat + 0.01, lon + 0.01, noon);
            auto nextHour = airQualityAt(lat, lon, noon + 3600);
            EXPECT_LE(std::abs(here.category - step.category), 1);
            for (std::size_t i = 0; i < pollutantCount; ++i) {
                // The floor of 10 keeps tiny concentrations from failing on relative change: a
                // reading of 2 may move by almost 0.5 per step, one of 200 by almost 10.
                double scale = std::max(10.0, here.concentrations[i]);
                EXPECT_LT(std::abs(step.concentrations[i] - here.concentrations[i]) / scale, 0.05);
                EXPECT_LT(std::abs(nextHour.concentrations[i] - here.concentrations[i]) / scale, 0.3);
            }
            auto weather = weatherAt(lat, lon, noon);
            auto weatherStep = weatherAt(lat + 0.01, lon + 0.01, noon);
            EXPECT_LT(std::abs(weather.kelvin - weatherStep.kelvin), 0.5);
            EXPECT_LT(std::abs(weather.humidityPercent - weatherStep.humidityPercent), 2);
        }
    }
}

TEST(AirModel, WithinOneHourNothingChanges) {
    auto start = airQualityAt(35.7, 139.7, noon);
    auto later = airQualityAt(35.7, 139.7, noon + 3599);
    EXPECT_EQ(start.category, later.category);
    EXPECT_EQ(start.concentrations, later.concentrations);
    EXPECT_EQ(weatherAt(35.7, 139.7, noon).kelvin, weatherAt(35.7, 139.7, noon + 3599).kelvin);
    EXPECT_EQ(historyIndex(35.7, 139.7, noon), historyIndex(35.7, 139.7, noon + 1800));
}

TEST(AirModel, WeatherFollowsLatitudeAndTheSun) {
    EXPECT_GT(weatherAt(0, 20, noon).kelvin, weatherAt(75, 20, noon).kelvin);
    // At 12:00 UTC it is day at longitude 0 and night at 180.
    EXPECT_GT(weatherAt(0, 0, noon).uvIndex, 0);
    EXPECT_EQ(weatherAt(0, 180, noon).uvIndex, 0);
    for (double lat : {-85.0, -30.0, 0.0, 45.0, 85.0}) {
        auto w = weatherAt(lat, 10, noon);
        EXPECT_GT(w.kelvin, 220);
        EXPECT_LT(w.kelvin, 330);
        EXPECT_GE(w.humidityPercent, 5);
        EXPECT_LE(w.humidityPercent, 100);
        EXPECT_GE(w.windMetresPerSecond, 0);
        EXPECT_LE(w.uvIndex, 11);
    }
}

TEST(AirModel, HistoryIndexAgreesWithTheCategory) {
    for (double lat = -80; lat <= 80; lat += 10) {
        for (double lon = -180; lon < 180; lon += 20) {
            int category = airQualityAt(lat, lon, noon).category;
            // Both scales are mapped to 0..1 before comparing. Index 3 gives 0.5, so category 2
            // (0.2) agrees with it, while category 1 (0) is too far away.
            int index = historyIndex(lat, lon, noon);
            EXPECT_GE(index, 1);
            EXPECT_LE(index, 5);
            // Both scales grow with the same pollution level.
            EXPECT_LE(std::abs((index - 1) / 4.0 - (category - 1) / 5.0), 0.45);
        }
    }
}

} // namespace devservice
