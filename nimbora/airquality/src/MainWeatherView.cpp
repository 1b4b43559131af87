/*
 * Shows the weather card and keeps its readings current. When the card appears it starts location
 * updates; each change that carries a location is stored as text and used for a weather request,
 * whose records WeatherTexts writes to the states. The body reads those states into five columns
 * and draws them as three rows: symbols, labels and values.
 */
#include "airquality/MainWeatherView.hpp"

#include "airquality/CardView1.hpp"
#include "airquality/Celsius.hpp"
#include "airquality/ReadingsRequest.hpp"
#include "airquality/WeatherTexts.hpp"
#include "airquality/WhiteBold.hpp"
#include "foundation/NumberText.hpp"
#include "service/Endpoints.hpp"

#include <array>

namespace nimbora {
namespace {

// One weather reading as shown on the card. The value is finished text with its unit, ready to be
// drawn.
struct Column {
    const char* symbol;
    const char* label;
    std::string value;
};

// Draws one part of every column, chosen by item. The fixed cell width of 80 and spacing of 10 are
// the same in each row, which keeps symbol, label and value below one another: 5 * 80 + 4 * 10 =
// 440 points in all.
ui::Node row(const std::array<Column, 5>& columns, double height, const std::function<ui::Node(const Column&)>& item) {
    std::vector<ui::Node> items;
    for (const Column& column : columns) {
        items.push_back(item(column).frame({.width = 80, .height = height}));
    }
    return ui::HStack({.spacing = 10}, items);
}

} // namespace

std::shared_ptr<LocationManagerFunz> MainWeatherView::makeLocationManager() {
    return std::make_shared<LocationManagerFunz>();
}

void MainWeatherView::startLocationUpdates() const { locationManager->locationManager.startUpdatingLocation(); }

void MainWeatherView::onLocationChange(const std::optional<geo::Location>& location) const {
    if (!location) {
        return;
    }
    searchlat = foundation::numberText(location->coordinate().latitude);
    searchlog = foundation::numberText(location->coordinate().longitude);
    auto self = *this;
    // Longitude comes before latitude in this call; fetchWeatherData puts them in the other order
    // for readingsURL.
    fetchWeatherData(*searchlog, *searchlat, [self](std::vector<WeatherData> list) { self.applyWeather(list); });
}

void MainWeatherView::fetchWeatherData(const std::string& lon, const std::string& lat,
                                       std::function<void(std::vector<WeatherData>)> completion) {
    fetchRecords<WeatherData>(readingsURL(weatherURL(), lat, lon), std::move(completion));
}

void MainWeatherView::applyWeather(const std::vector<WeatherData>& list) const {
    // The states are matched by position, and this order (humidity second) differs from the column
    // order in the body.
    WeatherTexts{txt_temp, txt_humid, txt_wind, txt_uv, txt_pollen}.write(list);
}

ui::Node MainWeatherView::body() const {
    // The order here is the order on screen for all three rows, so a reading is moved or added in
    // this one place.
    const std::array<Column, 5> columns{{
        {"thermometer", "Temp", celsiusText(*txt_temp)},
        {"wind", "Wind", *txt_wind + "km/h"},
        {"sun.max", "UV", *txt_uv},
        {"leaf.fill", "Pollen", *txt_pollen},
        {"humidity", "%HUM", *txt_humid + "%"},
    }};
    ui::Node rows = ui::VStack({
        ui::HStack({whiteBold("WEATHER UPDATES"), ui::Spacer()}),
        row(columns, 40, [](const Column& c) { return ui::SystemImage(c.symbol).foregroundColor(ui::Color::white()); }),
        row(columns, 30, [](const Column& c) { return whiteBold(c.label); }),
        row(columns, 30, [](const Column& c) { return whiteBold(c.value); }),
    });
    ui::Node content = ui::VStack({.alignment = ui::HorizontalAlignment::leading, .spacing = 10},
                                  {ui::ScrollView({.axes = ui::Axis::horizontal, .showsIndicators = false}, rows)})
                           .padding(ui::Edge::vertical, 20);
    auto self = *this;
    return ui::view<CardView1>(content)
        .padding(ui::Edge::bottom, 30)
        .onAppear([self] { self.startLocationUpdates(); })
        .onChange(locationManager->currentLocation,
                  [self](const std::optional<geo::Location>& location) { self.onLocationChange(location); });
}

} // namespace nimbora
