#pragma once

#include "geo/LocationManager.hpp"
#include "ui/Node.hpp"
#include "ui/Observable.hpp"

#include <optional>

namespace nimbora {

// The provider of the place-search screen: a map region that follows the device's first fix.
// It asks for authorisation when made but leaves starting updates to its owner; after the first
// position it stops them again.
class LocationManager : public ui::ObservableObject, public geo::LocationManagerDelegate {
public:
    LocationManager();

    geo::LocationManager locationManager;
    ui::Published<ui::MapRegion> region{this, ui::MapRegion{{37.7749, -122.4194}, {0.05, 0.05}}};
    ui::Published<std::optional<ui::MapCoordinate>> userLocation{this};

    // Authorisation changes are of no interest here.
    void didChangeAuthorization(geo::LocationManager&, geo::AuthorizationStatus) override {}
    void didUpdateLocations(geo::LocationManager& manager, const std::vector<geo::Location>& locations) override;
    void didFailWithError(geo::LocationManager& manager, const geo::Error& error) override;
};

} // namespace nimbora
