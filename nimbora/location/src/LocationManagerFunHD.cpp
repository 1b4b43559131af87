/*
 * Turns each position the base class publishes into a town name. The position goes to the
 * geocoder, and a reply with a placemark sets townName from the first one; an error or an empty
 * reply leaves the previous name in place.
 */
#include "location/LocationManagerFunHD.hpp"

#include "foundation/Console.hpp"

namespace nimbora {

void LocationManagerFunHD::positionPublished(const geo::Location& location) {
    // Every position starts a request of its own; whichever completes last names the town.
    std::weak_ptr<LocationManagerFunHD> weak = weak_from_this();
    // weak_from_this() is empty unless a shared_ptr owns this object, and then the reply is
    // dropped. Holding only the weak pointer, a pending request does not keep the provider alive.
    geocoder.reverseGeocodeLocation(location, [weak](auto placemarks, auto error) {
        if (auto self = weak.lock()) {
            self->reverseGeocodingFinished(placemarks, error);
        }
    });
}

void LocationManagerFunHD::reverseGeocodingFinished(const std::optional<std::vector<geo::Placemark>>& placemarks,
                                                    const std::optional<geo::Error>& error) {
    if (error) {
        foundation::console("Error during reverse geocoding: " + error->description());
        return;
    }
    if (!placemarks || placemarks->empty()) {
        return;
    }
    townName = placemarks->front().locality;
}

} // namespace nimbora
