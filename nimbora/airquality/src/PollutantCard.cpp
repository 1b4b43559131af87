/*
 * Draws a card with a title, a value and a gradient bar on which a red circle marks the reading.
 * The number is turned into a position by markerPosition, apart from the value text, which is
 * shown as given.
 */
#include "airquality/PollutantCard.hpp"

namespace nimbora {
namespace {
// Two points more than the bar's height, so the circle stands out one point above and below it.
constexpr double markerSize = 12;
constexpr double barHeight = 10;
} // namespace

// Maps 0 to 600 onto 0 to 300 points and clamps the rest: 150 gives 75, and 900 gives 450, cut to
// 300.
double PollutantCard::markerPosition(double v) {
    double x = v / 600 * 300;
    if (x > 300) {
        x = 300;
    }
    if (!(x >= 0)) { // negative, or not a number
        x = 0;
    }
    return x;
}

ui::Node PollutantCard::body() const {
    auto caption = [](const std::string& text) {
        return ui::Text(text).font(ui::Font::caption()).foregroundColor(ui::Color::white());
    };
    ui::Node bar = ui::RoundedRectangle(5, ui::CornerStyle::continuous)
                       .fill(ui::LinearGradient{
                           {{gradientStart, gradientEnd}}, ui::UnitPoint::leading, ui::UnitPoint::trailing})
                       .frame({.height = barHeight});
    // Leading-aligned, so an offset of x - 6 puts the marker's centre x points from the bar's start.
    ui::Node marker = ui::Circle()
                          .fill(ui::Color::red())
                          .frame({.width = markerSize, .height = markerSize})
                          .offset(markerPosition(txt_co) - markerSize / 2, 0);
    ui::Node scale = ui::ZStack({.alignment = ui::Alignment::leading}, {bar, marker})
                         .frame({.height = barHeight, .maxWidth = ui::infinity})
                         .accessibilityIdentifier("scale:" + title);
    return ui::VStack({.alignment = ui::HorizontalAlignment::leading},
                      {caption(title), caption(value), scale})
        .padding()
        .background(color)
        .clipShape(ui::Shape::roundedRectangle(5, ui::CornerStyle::continuous));
}

} // namespace nimbora
