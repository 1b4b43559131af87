#pragma once

#include "ui/View.hpp"

#include <string>

namespace nimbora {

// The nine ring gauges of the header card.
enum class Gauge { aqi, co, no, no2, o3, so2, pm25, pm10, nh3 };

// The dot's angle in degrees, clockwise from 12 o'clock, for the value text of `gauge`. Each gauge
// keeps its own formula; several divide by the value, so the result may be NaN or infinite.
double gaugeAngle(Gauge gauge, const std::string& valueText);

// A ring of `size` points swept green, yellow, red, with a white dot at the gauge's angle (left
// out when the angle is not finite) and `caption` in the middle. Changes of `valueText` animate
// the dot along the whole angle difference, however many turns that is. The dot carries the
// accessibility identifier `dotIdentifier`.
ui::Node ringGauge(Gauge gauge, const std::string& valueText, const std::string& caption, double size,
                   const std::string& dotIdentifier);

} // namespace nimbora
