/*
 * Draws a ring with a caption in its centre and a white dot whose place on the ring follows a
 * reading. gaugeAngle turns the reading's text into degrees by a formula per gauge, and ringGauge
 * rotates the dot by that angle.
 */
#include "airquality/Gauges.hpp"

#include "foundation/NumberText.hpp"

#include <cmath>

namespace nimbora {

// Text that is not a number counts as 0. For `aqi`, "2" gives 2 * 360 * 0.25 = 180 degrees; for
// `no2`, "5" gives 180 as well. The divisions can yield a non-finite result, as `co` does at 100,
// and the caller has to check for that.
double gaugeAngle(Gauge gauge, const std::string& valueText) {
    double v = foundation::readNumber(valueText).value_or(0);
    switch (gauge) {
    case Gauge::aqi: return v * 360 * 0.25;
    case Gauge::co: return (v * 360) / (v - 100);
    case Gauge::no: return ((v * 360) / v) - 1;
    case Gauge::no2: return (v * 360) / 10;
    case Gauge::o3:
    case Gauge::so2:
    case Gauge::pm25:
    case Gauge::pm10:
    case Gauge::nh3: return ((v * 360) / v) - 100;
    }
    return 0;
}

ui::Node ringGauge(Gauge gauge, const std::string& valueText, const std::string& caption, double size,
                   const std::string& dotIdentifier) {
    // Green at 3 o'clock, clockwise through yellow to red, back beside the green.
    ui::AngularGradient sweep{{{ui::Color::green(), ui::Color::yellow(), ui::Color::red()}}};
    ui::Node ring = ui::Circle()
                        .stroke(sweep, ui::StrokeStyle{10, ui::LineCap::butt, ui::LineJoin::miter})
                        .frame({.width = size, .height = size});
    // The dot is first moved up by half the size and then rotated about the ring's centre, so 0
    // degrees is the top and 180 the bottom.
    double angle = gaugeAngle(gauge, valueText);
    // A non-finite angle cannot be drawn or animated, so such a gauge shows no dot.
    ui::Node dot = ui::when(std::isfinite(angle),
                            ui::Circle()
                                .fill(ui::Color::white())
                                .frame({.width = 10, .height = 10})
                                .offset(0, -size / 2)
                                .rotationEffect(ui::Angle::degrees(std::isfinite(angle) ? angle : 0))
                                .animation(ui::Animation::easeInOut(), valueText)
                                .accessibilityIdentifier(dotIdentifier));
    ui::Node text = ui::Text(caption)
                        .foregroundColor(ui::Color::white())
                        .bold()
                        .multilineTextAlignment(ui::TextAlignment::center);
    return ui::ZStack({ring, dot, text});
}

} // namespace nimbora
