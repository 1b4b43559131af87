#include "PixelMatchers.hpp"
#include "ui/draw/Canvas.hpp"
#include "ui/draw/Surface.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace ui::draw {
namespace {

using namespace colors;

TEST(Gradient, ColourAtInterpolatesBetweenStopsAndClampsAtTheEnds) {
    auto stops = evenStops({green, yellow, red});
    EXPECT_EQ(colorAt(stops, -1), green);
    EXPECT_EQ(colorAt(stops, 0.5), yellow);
    EXPECT_EQ(colorAt(stops, 2), red);
    Rgba quarter = colorAt(stops, 0.25);
    EXPECT_NEAR(quarter.g, (green.g + yellow.g) / 2, 1e-9);
}

TEST(Gradient, LinearRunsFromStartToEndOfTheRectangle) {
    Surface surface({40, 100}, 2);
    Canvas canvas(surface);
    canvas.fill(Shape::rectangle(), {{0, 0}, {40, 100}}, LinearGradient{evenStops({blue, red})});
    EXPECT_TRUE(near(surface.colorAt({20, 0.2}), blue, 0.02));
    EXPECT_TRUE(near(surface.colorAt({20, 99.8}), red, 0.02));
    EXPECT_TRUE(near(surface.colorAt({20, 50}), colorAt(evenStops({blue, red}), 0.5), 0.03));
}

// The gauge ring: a circle outline stroked 10 wide with green, yellow, red swept clockwise from
// 3 o'clock.
class GaugeRing : public testing::TestWithParam<double> {
protected:
    static constexpr Rect frame{{10, 10}, {100, 100}};
    Surface surface{{120, 120}, GetParam()};

    void SetUp() override {
        Canvas canvas(surface);
        canvas.stroke(Shape::circle(), frame, AngularGradient{evenStops({green, yellow, red})}, {.lineWidth = 10});
    }
    // A point on the ring's middle line at an angle clockwise from 3 o'clock.
    Rgba onRing(double degrees) const {
        double radians = degrees * std::numbers::pi / 180;
        return surface.colorAt({60 + 50 * std::cos(radians), 60 + 50 * std::sin(radians)});
    }
};

INSTANTIATE_TEST_SUITE_P(Scales, GaugeRing, testing::Values(1.0, 2.0, 3.0));

TEST_P(GaugeRing, GreenAtThreeYellowAtNineRedArrivingBackAtThree) {
    EXPECT_TRUE(near(onRing(2), green, 0.05));
    EXPECT_TRUE(near(onRing(180), yellow, 0.05));
    EXPECT_TRUE(near(onRing(357), red, 0.05));
    // 6 o'clock lies halfway from green to yellow, 12 o'clock halfway from yellow to red.
    EXPECT_TRUE(near(onRing(90), colorAt(evenStops({green, yellow, red}), 0.25), 0.05));
    EXPECT_TRUE(near(onRing(270), colorAt(evenStops({green, yellow, red}), 0.75), 0.05));
}

TEST_P(GaugeRing, PaintsOnlyTheRing) {
    EXPECT_TRUE(near(surface.colorAt({60, 60}), clear));
    // The stroke is centred on the outline: 5 points out to 5 points in.
    EXPECT_TRUE(near(surface.colorAt({60, 3.5}), clear));
    EXPECT_TRUE(near(surface.colorAt({60, 6}), onRing(270), 0.05));
    EXPECT_TRUE(near(surface.colorAt({60, 14}), onRing(270), 0.05));
    EXPECT_TRUE(near(surface.colorAt({60, 16.5}), clear));
}

} // namespace
} // namespace ui::draw
