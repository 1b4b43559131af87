/*
 * Lays out the tips screen: a panel of health recommendations from a fixed table, followed by
 * pollutant cards in pairs. The card texts come from the view's states, and each is also parsed to
 * a number that places the marker on the card's scale. The screen starts location updates when it
 * appears, passes location changes to onLocationChange and stops the updates when it disappears.
 */
#include "airquality/PollutantCard.hpp"
#include "airquality/TipsView.hpp"
#include "foundation/DecimalNumber.hpp"

#include <array>

namespace nimbora {
namespace {

// Plain pointers to string literals, which lets the whole table be a compile-time constant.
struct Tip {
    const char* image;
    const char* title;
    const char* text;
};

// The size is part of the type: a sixth tip doesn't compile until it is raised, and a size larger
// than the list would leave null pointers in the remaining entries. Adjacent literals are joined
// without a separator, so a piece that ends inside a sentence needs its trailing space.
constexpr std::array<Tip, 5> tips{{
    {"indoors", "Stay Indoors", "Stay indoors as much as possible during an air quality alert."},
    {"close_window", "Windows and Doors.",
     "If you must go outside, close your windows and doors to keep polluted air out of your home."},
    {"air_purifier", "Air Purifier",
     "Running the air purifier continuously helps maintain cleaner air, especially in rooms with pets, "
     "smoke, or "
     "allergens."},
    {"medical_mask", "Wear a mask",
     "For better protection, choose masks with multiple layers or those with an N95/KN95 rating, especially "
     "in "
     "high-risk areas."},
    {"monitor_health", "Monitor your Health",
     "If you have access to a thermometer, blood pressure cuff, or a pulse oximeter, check your temperature, "
     "blood "
     "pressure, and oxygen levels regularly."},
}};

// The picture has a fixed size of 50 by 60, so the texts of all rows start at the same distance
// from the edge.
ui::Node tipRow(const Tip& tip) {
    return ui::HStack({
        ui::Image(tip.image).resizable().frame({.width = 50, .height = 60}),
        ui::VStack({.alignment = ui::HorizontalAlignment::leading},
                   {ui::Text(tip.title).font(ui::Font::subheadline()).bold(),
                    ui::Text(tip.text).font(ui::Font::caption())})
            .padding(ui::Edge::horizontal),
    });
}

// Starts with the heading and appends one row per tip, in table order.
ui::Node recommendations() {
    std::vector<ui::Node> rows{
        ui::Text("Health Recommendations").font(ui::Font::headline()).padding(ui::Edge::horizontal)};
    for (const Tip& tip : tips) {
        rows.push_back(tipRow(tip));
    }
    // The order of the modifiers matters: the first padding lies inside the coloured panel, the
    // clipping rounds that panel, and the last padding is a margin outside it.
    return ui::VStack({.alignment = ui::HorizontalAlignment::leading}, rows)
        .padding()
        .background(ui::Color::named("Kprimary"))
        .clipShape(ui::Shape::roundedRectangle(16, ui::CornerStyle::continuous))
        .padding(ui::Edge::horizontal);
}

// The device's locale decides how a value is read; a text it cannot read places the marker at 0.
ui::Node card(const char* title, const std::string& value) {
    // The text is displayed as it came, with the unit appended, whether or not it can be parsed:
    // "12.5" is shown as "12.5 mg/m3", and "n/a" as "n/a mg/m3".
    return ui::view<PollutantCard>(std::string(title), value + " mg/m3", ui::Color::named("Kprimary"),
                                   ui::Color::green(), ui::Color::yellow(),
                                   foundation::parseDecimal(value).value_or(0));
}

} // namespace

// Puts two cards side by side, 20 points apart. Titles and values alternate in the parameters, so
// each value must follow its own title.
ui::Node TipsView::pollutantCardPair(const char* leftTitle, const std::string& leftValue,
                                     const char* rightTitle, const std::string& rightValue) {
    return ui::HStack({.spacing = 20}, {card(leftTitle, leftValue), card(rightTitle, rightValue)});
}

ui::Node TipsView::body() const {
    // Reads all eight pollutant states. A card gets its title and value here and nowhere else, so
    // this is the place to check that the two belong together.
    ui::Node pollutants =
        ui::VStack({.alignment = ui::HorizontalAlignment::leading},
                   {
                       ui::Text("POLLUTANTS").font(ui::Font::headline()).padding(ui::Edge::horizontal),
                       ui::Text("Volatile organic compounds (VOCs gases)")
                           .font(ui::Font::subheadline())
                           .padding(ui::Edge::horizontal),
                       pollutantCardPair("Carbon Monoxide (CO)", *txt_co, "Nitric Oxide (NO)", *txt_no),
                       pollutantCardPair("Nitrogen Dioxide (NO2)", *txt_no2, "Ozone Gas (O3)", *txt_o3),
                       pollutantCardPair("Sulfur Dioxide (SO2)", *txt_so2, "Ammonia (NH3)", *txt_nh3),
                       pollutantCardPair("Particulate Matter (PM10)", *txt_pm10, "Particulate Matter (PM2.5)",
                                         *txt_pm25),
                   })
            .padding();
    // The copy gives the three handlers below a view of their own, independent of the lifetime of
    // this one.
    auto self = *this;
    return ui::ScrollView(ui::VStack({.spacing = 20}, {recommendations(), pollutants})
                              .padding(ui::Edge::top)
                              .padding(ui::Edge::bottom, 40))
        .background(ui::Image("clouds_logo"))
        .onAppear([self] { self.startLocationUpdates(); })
        .onChange(locationManager->currentLocation,
                  [self](const std::optional<geo::Location>& location) { self.onLocationChange(location); })
        .onDisappear([self] { self.stopLocationUpdates(); });
}

} // namespace nimbora
