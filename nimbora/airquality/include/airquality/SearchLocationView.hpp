#pragma once

#include "airquality/LocationDetails.hpp"
#include "geo/Placemark.hpp"
#include "location/LocationManager.hpp"
#include "ui/View.hpp"

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace nimbora {

// The "Map" tab: a full-screen map centred once on the device, a search field whose text is
// geocoded forward, and for the place found a blue pin and a bottom sheet with its readings.
// Every construction of the value makes a new provider, which starts at its fixed region.
struct SearchLocationView {
    ui::State<std::string> searchQuery{""};
    ui::State<std::optional<LocationDetails>> locationDetails;
    ui::State<bool> isBottomSheetVisible{false};
    ui::State<std::optional<ui::MapCoordinate>> searchedLocationCoordinate;
    ui::ObservedObject<LocationManager> locationManager{std::make_shared<LocationManager>()};
    ui::State<bool> isSearchFieldFocused{false};

    ui::Node body() const;

    void startUpdatingOnAppear() const;
    // Geocodes the field's text as typed; an empty field does nothing.
    void searchLocation() const;
    // Only the first placemark counts, and only when it has a location; errors are not looked at.
    void handleGeocodeResult(const std::optional<std::vector<geo::Placemark>>& placemarks,
                             const std::optional<geo::Error>& error) const;
    // Thoroughfare, locality, administrative area, postal code and country, those present, joined
    // with ", ".
    static std::string formatAddress(const geo::Placemark& placemark);
    void showBottomSheet() const;
    void closeBottomSheet() const;
    static ui::MapAnnotation makeAnnotationPin(const MapLocation& location);

    // Searches sent and not yet completed on the main queue (tests wait for it to reach 0).
    static std::size_t searchesInFlight();
};

} // namespace nimbora
