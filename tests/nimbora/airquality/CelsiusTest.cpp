/*
 * Checks the conversion of Kelvin text to Celsius text.
 */
#include "airquality/Celsius.hpp"

#include <gtest/gtest.h>

namespace nimbora {
namespace {

// 272.65 less 273.15 is -0.5 and rounds to -1.0, and 273 gives -0.15, shown as -0.0. Text that
// does not start as a number counts as zero Kelvin.
TEST(CelsiusTest, RoundsKelvinTextToWholeDegreesHalfAwayFromZero) {
    const std::pair<const char*, const char*> cases[] = {
        {"295.65", "23.0°C"}, {"273.15", "0.0°C"},    {"273", "-0.0°C"},    {"272.65", "-1.0°C"},
        {"300.15", "27.0°C"}, {"290", "17.0°C"},      {"22", "-251.0°C"},   {"abc", "-273.0°C"},
        {"", "-273.0°C"},     {" 300", "-273.0°C"},   {"1e3", "727.0°C"},
    };
    for (auto [kelvin, celsius] : cases) {
        EXPECT_EQ(celsiusText(kelvin), celsius) << '"' << kelvin << '"';
    }
    EXPECT_EQ(celsiusNumberText("295.65"), "23.0");
}

} // namespace
} // namespace nimbora
