#pragma once

#include "geo/Error.hpp"
#include "geo/Location.hpp"
#include "geo/Placemark.hpp"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace geo {

// Called on the main thread with placemarks or, when nothing was found, an error (never both).
using GeocodeCompletion =
    std::function<void(std::optional<std::vector<Placemark>> placemarks, std::optional<Error> error)>;

// Forward and reverse geocoding from the offline gazetteer (see geo/Gazetteer.hpp), off the main
// thread. Each request completes once, also when the geocoder is gone by then; requests overlap
// freely and complete in any order.
//
//   geo::Geocoder geocoder;
//   geocoder.geocodeAddressString("London", [](auto placemarks, auto error) { ... });
class Geocoder {
public:
    // Country names in `locale` (an ICU locale name such as "fr_FR"); the device's by default.
    void reverseGeocodeLocation(const Location& location, GeocodeCompletion completion);
    void reverseGeocodeLocation(const Location& location, const std::string& locale,
                                GeocodeCompletion completion);
    void geocodeAddressString(const std::string& text, GeocodeCompletion completion);
};

} // namespace geo
