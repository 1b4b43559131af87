/*
 * Lets the user search for a place by name and shows it on a map with a pin and a bottom sheet. A
 * search goes to the geocoder, whose first result moves the map, sets the pin and fills
 * locationDetails before the sheet is made visible. The body derives the pin and the sheet from
 * those states. Closing the sheet only clears its visibility flag, so the pin and the details
 * remain.
 */
#include "airquality/SearchLocationView.hpp"

#include "airquality/BottomSheetView.hpp"
#include "geo/Geocoder.hpp"

#include <array>

namespace nimbora {
namespace {

// Raised before each geocoding request and lowered in its callback. The type is unsigned, so a
// decrement without its increment would wrap to a huge number.
std::size_t inFlight = 0; // main thread only

} // namespace

std::size_t SearchLocationView::searchesInFlight() {
    return inFlight;
}

void SearchLocationView::startUpdatingOnAppear() const {
    if (geo::LocationManager::locationServicesEnabled()) {
        locationManager->locationManager.startUpdatingLocation();
    }
}

void SearchLocationView::searchLocation() const {
    if (searchQuery->empty()) {
        return;
    }
    // Counted before the call, so the count is right however soon the callback runs.
    ++inFlight;
    auto self = *this;
    geo::Geocoder().geocodeAddressString(*searchQuery, [self](auto placemarks, auto error) {
        // Lowered before the result is handled, so the count drops for failed and empty results as
        // well.
        --inFlight;
        self.handleGeocodeResult(placemarks, error);
    });
}

void SearchLocationView::handleGeocodeResult(const std::optional<std::vector<geo::Placemark>>& placemarks,
                                             const std::optional<geo::Error>&) const {
    // Without a first result that has a location, the earlier pin, details and map position stay
    // as they are. The error itself isn't looked at.
    if (!placemarks || placemarks->empty() || !placemarks->front().location) {
        return;
    }
    const geo::Placemark& first = placemarks->front();
    geo::Coordinate found = first.location->coordinate();
    ui::MapCoordinate c{found.latitude, found.longitude};
    // The region is copied, changed and written back as a whole, so only the centre moves and the
    // rest of the region is kept.
    ui::MapRegion region = locationManager->region.get();
    region.center = c;
    locationManager->region = region;
    searchedLocationCoordinate = c;
    // Set before the sheet is shown, because the body shows it only when details are present.
    locationDetails =
        LocationDetails{first.name.value_or("Unknown"), formatAddress(first), c.latitude, c.longitude};
    auto self = *this;
    ui::withAnimation([self] { self.showBottomSheet(); });
    isSearchFieldFocused = false;
}

// Joins the parts that are present with ", ": a placemark with only the locality "Oslo" and the
// country "Norway" gives "Oslo, Norway". With no parts the result is empty.
std::string SearchLocationView::formatAddress(const geo::Placemark& placemark) {
    std::string address;
    bool first = true;
    for (const auto* part :
         std::array{&placemark.thoroughfare, &placemark.locality, &placemark.administrativeArea,
                    &placemark.postalCode, &placemark.country}) {
        if (*part) {
            address += (first ? "" : ", ") + **part;
            first = false;
        }
    }
    return address;
}

void SearchLocationView::showBottomSheet() const {
    isBottomSheetVisible = true;
}

void SearchLocationView::closeBottomSheet() const {
    // A copy of the state is enough for the lambda: assigning to it changes the same state the
    // view reads.
    auto visible = isBottomSheetVisible;
    ui::withAnimation([visible] { visible = false; });
}

ui::MapAnnotation SearchLocationView::makeAnnotationPin(const MapLocation& location) {
    return {location.id, location.coordinate, ui::Color::blue()};
}

ui::Node SearchLocationView::body() const {
    auto self = *this;
    auto provider = locationManager.get();
    // The map writes the provider's region.
    ui::Binding<ui::MapRegion> region = provider->region.binding();
    std::vector<ui::MapAnnotation> pins;
    // Only the latest search result gets a pin; before the first one the list is empty.
    if (*searchedLocationCoordinate) {
        pins.push_back(makeAnnotationPin(MapLocation::at(**searchedLocationCoordinate)));
    }
    ui::Node map = ui::Map({.region = region,
                            .showsUserLocation = true,
                            .userLocation = provider->userLocation.get(),
                            .annotations = std::move(pins)})
                       .ignoresSafeArea();
    ui::Node searchRow = ui::HStack({
        ui::TextField("Search location", searchQuery.binding())
            .textFieldStyle(ui::TextFieldStyle::roundedBorder)
            .padding()
            .focused(isSearchFieldFocused.binding()),
        ui::Button([self] { self.searchLocation(); },
                   ui::Text("Search")
                       .padding()
                       .background(ui::Color::blue())
                       .foregroundColor(ui::Color::white())
                       .clipShape(ui::Shape::roundedRectangle(8, ui::CornerStyle::continuous)))
            .padding(ui::Edge::trailing),
    });
    const bool sheetShown = *isBottomSheetVisible && locationDetails->has_value();
    // The sheet is built before ui::when gets it, even if it is hidden, so the empty view is
    // needed to avoid reading details that aren't there.
    ui::Node sheet = sheetShown
                         ? ui::view<BottomSheetView>(**locationDetails, [self] { self.closeBottomSheet(); })
                         : ui::EmptyView();
    return ui::ZStack(
               {
                   map,
                   ui::VStack({searchRow.padding(ui::Edge::top), ui::Spacer()}),
                   ui::when(sheetShown, sheet.transition(ui::Transition::move(ui::Edge::bottom))
                                            .animation(ui::Animation::spring(0.5), *isBottomSheetVisible)),
               })
        .onAppear([self] { self.startUpdatingOnAppear(); })
        .onTapGesture([self] { self.closeBottomSheet(); });
}

} // namespace nimbora
