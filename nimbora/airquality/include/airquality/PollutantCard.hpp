#pragma once

#include "ui/View.hpp"

#include <string>

namespace nimbora {

// One pollutant of the health tips: its name, its value text and a scale bar with a red marker
// placed by the value (0 to 600 over 0 to 300 points).
struct PollutantCard {
    std::string title;
    std::string value;
    ui::Color color;
    ui::Color gradientStart;
    ui::Color gradientEnd;
    double txt_co = 0; // the number that places the marker, whatever the pollutant

    // The marker centre's distance from the bar's leading edge, 0 to 300 whatever the bar's width.
    static double markerPosition(double value);

    ui::Node body() const;
};

} // namespace nimbora
