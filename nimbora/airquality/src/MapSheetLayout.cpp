/*
 * Builds the sheet for a searched town: a title card above a card with pollutant and weather
 * readings. The body also wires the chain that fills it. Its appearance calls handleAppear, which
 * requests air quality; a changed AQI text calls onAqiChange, which requests the weather; a
 * changed temperature text calls onTempChange, which sends the log entry. Location changes are
 * handled apart from that chain, and updates stop when the sheet disappears.
 */
#include "airquality/Celsius.hpp"
#include "airquality/CustomCardView.hpp"
#include "airquality/MapSheetView.hpp"

namespace nimbora {
namespace {

ui::Node whiteBold16(ui::Node node) {
    return node.foregroundColor(ui::Color::white()).font(ui::Font::system(16, ui::FontWeight::bold));
}

// The spacer pushes the title to the leading edge of the row.
ui::Node sectionTitle(const char* title, double bottomPadding) {
    return ui::HStack({whiteBold16(ui::Text(title)).padding(ui::Edge::bottom, bottomPadding), ui::Spacer()});
}

// Lets a cell grow to share the spare width of its row.
ui::Node stretched(ui::Node cell) {
    return cell.frame({.maxWidth = ui::infinity});
}

ui::Node sideScroll(ui::Node content) {
    return ui::ScrollView({.axes = ui::Axis::horizontal, .showsIndicators = false}, content);
}

} // namespace

// The label and the value get the same style, one above the other, so pollutant and weather cells
// look alike.
ui::Node MapSheetView::valueCard(const std::string& label, const std::string& value) {
    auto line = [](const std::string& text) {
        return ui::Text(text).foregroundColor(ui::Color::white()).font(ui::Font::system(12)).padding(5);
    };
    return ui::VStack({line(label), line(value)});
}

ui::Node MapSheetView::body() const {
    ui::Node titleCard =
        ui::view<CustomCardView>(ui::VStack({ui::HStack({
                                                            whiteBold16(ui::SystemImage("location.fill"))
                                                                .padding(ui::Edge::leading, 10)
                                                                .padding(ui::Edge::trailing, 8),
                                                            whiteBold16(ui::Text(searchTown).padding(5)),
                                                            ui::Spacer(),
                                                        })
                                                 .padding(ui::Edge::horizontal)})
                                     .padding(ui::Edge::horizontal))
            .padding(ui::Edge::top, 10)
            .ignoresSafeArea();

    std::vector<ui::Node> pollutants;
    // Only the first entry names std::pair: the element type is deduced from it, and the plain
    // braces after it are converted to that type. Keep a typed entry in front when reordering. The
    // order here is the order on screen.
    for (const auto& [label, value] : {std::pair{"AQI", *txt_aqi},
                                       {"CO", *txt_co},
                                       {"NO", *txt_no},
                                       {"NO2", *txt_no2},
                                       {"O3", *txt_o3},
                                       {"PM2.5", *txt_pm25},
                                       {"PM10", *txt_pm10},
                                       {"NH3", *txt_nh3}}) {
        pollutants.push_back(stretched(valueCard(label, value)));
    }
    // Symbols and labels, matched by index with weatherValues below. Both lists need the same
    // length and order: index 3 pairs "%HUM" with the humidity text, and the loop uses the size of
    // this list to index the other.
    const std::vector<std::pair<const char*, std::string>> weather{{"thermometer", "Temp"},
                                                                   {"wind", "Wind"},
                                                                   {"sun.max", "UV"},
                                                                   {"humidity", "%HUM"},
                                                                   {"leaf.fill", "Pollen"}};
    const std::vector<std::string> weatherValues{celsiusText(*txt_temp), *txt_wind + "km/h", *txt_uv,
                                                 *txt_humid + "%", *txt_pollen};
    std::vector<ui::Node> icons, values;
    for (std::size_t i = 0; i < weather.size(); ++i) {
        // Icons and values are collected for two separate rows. The shared minimum width of 90 is
        // what holds an icon above its value, so change it in both places.
        icons.push_back(ui::SystemImage(weather[i].first)
                            .foregroundColor(ui::Color::white())
                            .padding()
                            .frame({.minWidth = 90}));
        values.push_back(stretched(valueCard(weather[i].second, weatherValues[i])).frame({.minWidth = 90}));
    }
    ui::Node readingsCard =
        ui::view<CustomCardView>(
            ui::VStack({
                           sectionTitle("Pollutants", 10),
                           sideScroll(ui::HStack(pollutants).padding(ui::Edge::bottom, 10)),
                           sectionTitle("Weather", 5),
                           sideScroll(ui::VStack({ui::HStack(icons), ui::HStack(values)})),
                       })
                .padding(ui::Edge::horizontal))
            .padding(ui::Edge::top, 5);

    // The handlers keep their own copy of the view and so don't rely on this object still existing
    // when they run.
    auto self = *this;
    return ui::VStack({titleCard, readingsCard})
        .ignoresSafeArea()
        .onAppear([self] { self.handleAppear(); })
        .onChange(locationManager->currentLocation,
                  [self](const std::optional<geo::Location>& location) { self.onLocationChange(location); })
        .onChange(*txt_aqi, [self] { self.onAqiChange(); })
        .onChange(*txt_temp, [self] { self.onTempChange(); })
        .onDisappear([self] { self.stopLocationUpdates(); });
}

} // namespace nimbora
