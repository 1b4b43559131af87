/*
 * Receives the location manager's reports, publishes the status and position, and hands each
 * report on to the subclass hooks. Creation only asks for authorisation; updates start in
 * didChangeAuthorization, once the status permits them.
 */
#include "location/ReadingsLocationProvider.hpp"

namespace nimbora {

ReadingsLocationProvider::ReadingsLocationProvider() {
    // The delegate is set before the request, so that the answer has a receiver.
    locationManager.setDelegate(this);
    locationManager.setDesiredAccuracy(geo::accuracyBest);
    locationManager.requestWhenInUseAuthorization();
}

void ReadingsLocationProvider::didChangeAuthorization(geo::LocationManager&, geo::AuthorizationStatus status) {
    authorizationStatus = status;
    if (status == geo::AuthorizationStatus::authorizedAlways ||
        status == geo::AuthorizationStatus::authorizedWhenInUse) {
        locationManager.startUpdatingLocation();
    } else {
        authorizationRefused();
    }
}

void ReadingsLocationProvider::didUpdateLocations(geo::LocationManager&, const std::vector<geo::Location>& locations) {
    if (locations.empty()) {
        return;
    }
    currentLocation = locations.back();
    positionPublished(locations.back());
}

void ReadingsLocationProvider::didFailWithError(geo::LocationManager&, const geo::Error& error) { failed(error); }

} // namespace nimbora
