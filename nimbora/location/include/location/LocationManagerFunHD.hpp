#pragma once

#include "geo/Geocoder.hpp"
#include "location/ReadingsLocationProvider.hpp"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace nimbora {

// The provider of the header card and the history strip: besides the position it publishes the
// town of every new position, found by reverse geocoding. Quiet on the console except for
// geocoding failures. Held by std::shared_ptr (as a state object), since geocoding completions
// may arrive after the provider is gone.
class LocationManagerFunHD : public ReadingsLocationProvider,
                             public std::enable_shared_from_this<LocationManagerFunHD> {
public:
    LocationManagerFunHD() = default;

    ui::Published<std::optional<std::string>> townName{this};
    geo::Geocoder geocoder;

    // The completion of a reverse geocoding request: an error keeps the town and is printed, an
    // absent or empty list keeps it, otherwise the first placemark's locality (maybe none) wins.
    void reverseGeocodingFinished(const std::optional<std::vector<geo::Placemark>>& placemarks,
                                  const std::optional<geo::Error>& error);

protected:
    void positionPublished(const geo::Location& location) override;
};

} // namespace nimbora
