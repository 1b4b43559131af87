#pragma once

#include "ui/Node.hpp"

#include <string>

namespace nimbora {

// The place found by a search.
struct LocationDetails {
    std::string name;    // the placemark's name, or "Unknown"
    std::string address; // kept, shown nowhere
    double latitude = 0;
    double longitude = 0;
};

// The map's annotation item: a new identity each time the pin list is built.
struct MapLocation {
    std::string id; // a random UUID
    ui::MapCoordinate coordinate;

    static MapLocation at(ui::MapCoordinate coordinate);
};

} // namespace nimbora
