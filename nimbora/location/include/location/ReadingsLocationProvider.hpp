#pragma once

#include "geo/LocationManager.hpp"
#include "ui/Observable.hpp"

#include <optional>

namespace nimbora {

// What the providers of the readings screens share: the published position and authorisation,
// best accuracy, when-in-use authorisation asked for on creation, and updates started as soon as
// the user allows them. Subclasses decide what else a report does.
class ReadingsLocationProvider : public ui::ObservableObject, public geo::LocationManagerDelegate {
public:
    ui::Published<std::optional<geo::Location>> currentLocation{this};
    ui::Published<std::optional<geo::AuthorizationStatus>> authorizationStatus{this};
    // Owners start and stop updates through it.
    geo::LocationManager locationManager;

    void didChangeAuthorization(geo::LocationManager& manager, geo::AuthorizationStatus status) override;
    void didUpdateLocations(geo::LocationManager& manager, const std::vector<geo::Location>& locations) override;
    void didFailWithError(geo::LocationManager& manager, const geo::Error& error) override;

protected:
    ReadingsLocationProvider();

    // A status other than always or when-in-use; not-determined counts as a refusal.
    virtual void authorizationRefused() {}
    // Runs after `location` was published as the current one.
    virtual void positionPublished(const geo::Location& location) { (void)location; }
    virtual void failed(const geo::Error& error) { (void)error; }
};

} // namespace nimbora
