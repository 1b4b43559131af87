/*
 * Pins the angle gaugeAngle returns for a gauge and a reading given as text, first over a table of
 * formulas, then for texts that do or do not count as numbers. Division by zero is part of the
 * expected behaviour: it comes out as infinity or NaN instead of a default angle.
 */
#include "airquality/Gauges.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace nimbora {
namespace {

constexpr double nan = std::numeric_limits<double>::quiet_NaN();
constexpr double inf = std::numeric_limits<double>::infinity();

struct Case {
    Gauge gauge;
    const char* value;
    double angle;
};

TEST(GaugeAngleTest, EachGaugeKeepsItsOwnFormula) {
    // The CO rows fit 360 * v / (v - 100): 250 gives 90000 / 150 = 600. Rows such as O3 divide the
    // reading by itself, so the size of a nonzero reading does not matter.
    const Case cases[] = {
        {Gauge::aqi, "0", 0},
        {Gauge::aqi, "50", 4500}, // twelve and a half turns: the dot rests at 6 o'clock
        {Gauge::aqi, "100", 9000},
        {Gauge::aqi, "500", 45000},
        {Gauge::aqi, "7", 630},
        {Gauge::co, "0", 0},
        {Gauge::co, "50", -360},
        {Gauge::co, "250", 600},
        {Gauge::co, "-50", 120},
        {Gauge::co, "100", inf},
        {Gauge::no, "0", nan},
        {Gauge::no, "0.5", 359},
        {Gauge::no, "-7", 359},
        {Gauge::no2, "0", 0},
        {Gauge::no2, "2.5", 90},
        {Gauge::no2, "n/a", 0},
        {Gauge::o3, "68.66", 260},
        {Gauge::o3, "0", nan},
        {Gauge::so2, "1.2", 260},
        {Gauge::so2, "1e2", 260},
        {Gauge::pm25, "5", 260},
        {Gauge::pm10, "0x10", 260},
        {Gauge::nh3, "0.9", 260},
        {Gauge::nh3, "", nan},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("gauge ") + std::to_string(int(c.gauge)) + " value \"" + c.value + "\"");
        double angle = gaugeAngle(c.gauge, c.value);
        // NaN compares unequal even to itself, so it needs its own check.
        if (std::isnan(c.angle)) {
            EXPECT_TRUE(std::isnan(angle)) << angle;
        } else {
            EXPECT_DOUBLE_EQ(angle, c.angle);
        }
    }
}

TEST(GaugeAngleTest, TextsThatAreNotWholeNumbersCountAsZero) {
    // Zero gives 0 on the NO2 gauge, so any non-number shows there as 0 degrees.
    for (const char* text : {" 2.5", "2.5 ", "", "abc", "2,5", "1e"}) {
        EXPECT_EQ(gaugeAngle(Gauge::no2, text), 0) << '"' << text << '"';
    }
    // These two texts do count as numbers; otherwise the result would be 0.
    EXPECT_EQ(gaugeAngle(Gauge::no2, "INF"), inf);
    EXPECT_TRUE(std::isnan(gaugeAngle(Gauge::no2, "nan")));
}

} // namespace
} // namespace nimbora
