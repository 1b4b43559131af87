/*
 * Shows the past week's air quality as a horizontal row of day cells. Appearing starts the
 * location updates; each position published then sends a history request, and the decoded, grouped
 * reply replaces `aqiData`, from which the body builds its cells.
 */
#include "airquality/DaysView.hpp"

#include "airquality/WhiteBold.hpp"
#include "foundation/Console.hpp"
#include "foundation/Dates.hpp"
#include "foundation/NumberText.hpp"
#include "service/Endpoints.hpp"
#include "service/RequestForm.hpp"

#include <chrono>

namespace nimbora {
namespace {

// Seven days of 86400 seconds, the length of the history asked for.
constexpr std::int64_t weekSeconds = 604800;

std::int64_t nowSeconds() {
    return std::chrono::duration_cast<std::chrono::seconds>(foundation::now().time_since_epoch()).count();
}

ui::Node cell(const DayAQI& day) {
    return ui::VStack({
                          whiteBold(AQIView::isToday(day.first) ? "Today" : day.first),
                          whiteBold(std::to_string(historyDisplayNumber(day.second))),
                          whiteBold("AQI"),
                      })
        .frame({.width = 50, .height = 60});
}

} // namespace

std::shared_ptr<LocationManagerFunHD> AQIView::makeLocationManagerFunHD() {
    return std::make_shared<LocationManagerFunHD>();
}

void AQIView::startLocationUpdates() const { locationManager->locationManager.startUpdatingLocation(); }

// The position is stored as text first, and the request reads those same texts, so both hold the
// same coordinates.
void AQIView::onLocationChange(const std::optional<geo::Location>& location) const {
    if (!location) {
        return;
    }
    searchlat = foundation::numberText(location->coordinate().latitude);
    searchlog = foundation::numberText(location->coordinate().longitude);
    fetchAQIData(*searchlat, *searchlog);
}

void AQIView::fetchAQIData(const std::string& lat, const std::string& lon) const {
    std::int64_t start = nowSeconds() - weekSeconds;
    std::int64_t end = nowSeconds();
    // The callback holds its own copy of the state and not `this`, because the view value may be
    // gone when the reply arrives.
    auto cells = aqiData;
    sendRequest<std::vector<DayAQI>>(historyURL(lat, lon, start, end), handleAQIResponse,
                                     [cells](std::vector<DayAQI> days) { cells = std::move(days); });
}

// No body gives nullopt silently, while an undecodable one is printed first. A reply with an empty
// list is still a result: an empty vector, not nullopt.
std::optional<std::vector<DayAQI>> AQIView::handleAQIResponse(const ReplyOutcome& outcome) {
    if (!outcome.data) {
        return std::nullopt;
    }
    auto decoded = decodeAQIResponse(bodyText(*outcome.data));
    if (auto* error = std::get_if<std::string>(&decoded)) {
        foundation::console("Error decoding JSON: " + *error);
        return std::nullopt;
    }
    return groupByWeekday(std::get<AQIResponse>(decoded), foundation::deviceLocale());
}

// Compares weekday names, not dates, so it relies on the groups being named with the same "EEE"
// pattern.
bool AQIView::isToday(const std::string& day) { return foundation::formatDate(foundation::now(), "EEE") == day; }

ui::Node AQIView::body() const {
    // The weekday name can serve as a cell's identity because grouping leaves one entry per name.
    ui::Node cells = ui::HStack({.spacing = 10}, {ui::ForEach(*aqiData, [](const DayAQI& d) { return d.first; }, cell)});
    auto self = *this;
    return ui::VStack({.alignment = ui::HorizontalAlignment::leading, .spacing = 10},
                      {ui::ScrollView({.axes = ui::Axis::horizontal, .showsIndicators = false}, cells)
                           .padding(ui::Edge::top, 30)})
        .onAppear([self] { self.startLocationUpdates(); })
        .onChange(locationManager->currentLocation,
                  [self](const std::optional<geo::Location>& location) { self.onLocationChange(location); })
        .padding(ui::Edge::vertical, 20)
        .frame({.maxWidth = ui::infinity});
}

} // namespace nimbora
