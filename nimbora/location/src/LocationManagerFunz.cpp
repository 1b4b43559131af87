/*
 * Writes to the console what the base provider reports: a refused authorisation, each published
 * position and each failure. The functions change no state, and the base class decides when they
 * run.
 */
#include "location/LocationManagerFunz.hpp"

#include "foundation/Console.hpp"
#include "foundation/NumberText.hpp"

namespace nimbora {

void LocationManagerFunz::authorizationRefused() {
    foundation::console("Location authorization denied or restricted.");
}

void LocationManagerFunz::positionPublished(const geo::Location& location) {
    foundation::console("Latitude: " + foundation::numberText(location.coordinate().latitude) +
                        ", Longitude: " + foundation::numberText(location.coordinate().longitude));
}

void LocationManagerFunz::failed(const geo::Error& error) {
    foundation::console("Location error: " + error.localizedDescription());
}

} // namespace nimbora
