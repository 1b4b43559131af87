#pragma once

#include "geo/Location.hpp"

#include <optional>
#include <string>

namespace geo {

// A geocoded place. Every field may be absent; the offline gazetteer knows no streets or postal
// codes, so `thoroughfare` and `postalCode` stay absent.
struct Placemark {
    std::optional<std::string> name;
    std::optional<std::string> thoroughfare;
    std::optional<std::string> locality;           // the town
    std::optional<std::string> administrativeArea; // e.g. "England", "California"
    std::optional<std::string> postalCode;
    std::optional<std::string> country;        // in the requested locale, e.g. "United Kingdom"
    std::optional<std::string> isoCountryCode; // ISO 3166-1 alpha-2, e.g. "GB"
    std::optional<Location> location;
};

} // namespace geo
