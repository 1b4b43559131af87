/*
 * Lays out the header card: town and date, a status line with the AQI ring, a side-scrolling row
 * of pollutant rings and a DaysView. The body draws from state members, and its appearance starts
 * location updates. A changed location goes to onLocationChange, which requests readings; the
 * reply is written back to the same state members that the body and the gauges read. The gauges
 * share ringGauge and differ in the arguments they pass to it.
 */
#include "airquality/MainHeaderView.hpp"

#include "airquality/CardView1.hpp"
#include "airquality/DaysView.hpp"
#include "airquality/WhiteBold.hpp"
#include "foundation/Dates.hpp"

namespace nimbora {

ui::Node MainHeaderView::body() const {
    // townName may hold no value, and "Loading.." then takes its place. The date is worked out
    // when the body runs, not kept in a state.
    ui::Node townAndDate =
        ui::HStack({
                       ui::SystemImage("location.fill").foregroundColor(ui::Color::white()),
                       whiteBold(locationManager->townName->value_or("Loading..")),
                       ui::Spacer(),
                       whiteBold(foundation::longDate(foundation::now())),
                   })
            .padding(ui::Edge::horizontal, 10);
    ui::Node status = ui::HStack({
                                     ui::Text(*txt_status)
                                         .foregroundColor(*statusColor)
                                         .bold()
                                         .font(ui::Font::system(18))
                                         .padding(ui::Edge::horizontal, 20),
                                     ui::Spacer(),
                                     ui::ZStack({aqiGauge()}),
                                 })
                          .padding(ui::Edge::horizontal, 10)
                          .padding(ui::Edge::top, 10)
                          .padding(ui::Edge::bottom, 20);
    ui::Node content =
        ui::VStack({.spacing = 10},
                   {
                       townAndDate,
                       status,
                       ui::ScrollView({.axes = ui::Axis::horizontal, .showsIndicators = false}, pollutantGauges()),
                       ui::view<DaysView>(std::string("0")),
                   })
            .padding(ui::Edge::vertical, 20);
    // The callbacks below hold a copy of the view instead of a pointer to it, so they don't depend
    // on how long this object lives.
    auto self = *this;
    return ui::view<CardView1>(content)
        .onAppear([self] { self.startLocationUpdates(); })
        .onChange(locationManager->currentLocation,
                  [self](const std::optional<geo::Location>& location) { self.onLocationChange(location); });
}

// The reading goes in twice, once bare and once under a heading: 42 gives "42" and the two-line
// text "AQI", "42".
ui::Node MainHeaderView::aqiGauge() const { return ringGauge(Gauge::aqi, *txt_aqi, "AQI\n" + *txt_aqi, 100, "AQI dot"); }

ui::Node MainHeaderView::gaugeCell(const std::string& label, const ui::Node& content) {
    return ui::VStack({content, whiteBold(label).padding(ui::Edge::top, 10)}).padding(ui::Edge::horizontal, 5);
}

// Takes the state itself and reads it here. The label is both the caption and the stem of the last
// argument, so "CO" also gives "CO dot".
ui::Node MainHeaderView::pollutantGauge(Gauge gauge, const std::string& label,
                                        const ui::State<std::string>& value) const {
    return gaugeCell(label, ringGauge(gauge, *value, *value, 80, label + " dot"));
}

// Each of these pairs a Gauge value, a label and a state. The states share one type, so the
// compiler accepts a mismatched pair.
ui::Node MainHeaderView::coGauge() const { return pollutantGauge(Gauge::co, "CO", txt_co); }
ui::Node MainHeaderView::noGauge() const { return pollutantGauge(Gauge::no, "NO", txt_no); }
ui::Node MainHeaderView::no2Gauge() const { return pollutantGauge(Gauge::no2, "NO2", txt_no2); }
ui::Node MainHeaderView::o3Gauge() const { return pollutantGauge(Gauge::o3, "O3", txt_o3); }
ui::Node MainHeaderView::so2Gauge() const { return pollutantGauge(Gauge::so2, "SO2", txt_so2); }
ui::Node MainHeaderView::pm25Gauge() const { return pollutantGauge(Gauge::pm25, "PM2.5", txt_pm25); }
ui::Node MainHeaderView::pm10Gauge() const { return pollutantGauge(Gauge::pm10, "PM10", txt_pm10); }
ui::Node MainHeaderView::nh3Gauge() const { return pollutantGauge(Gauge::nh3, "NH3", txt_nh3); }

ui::Node MainHeaderView::pollutantGauges() const {
    return ui::HStack({.spacing = 10},
                      {coGauge(), noGauge(), no2Gauge(), o3Gauge(), so2Gauge(), pm25Gauge(), pm10Gauge(), nh3Gauge()})
        .padding(ui::Edge::horizontal, 10)
        .padding(ui::Edge::top, 10);
}

} // namespace nimbora
