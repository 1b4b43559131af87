#pragma once

#include "geo/Coordinate.hpp"

#include <chrono>
#include <cstdint>

namespace geo {

// One position fix. Every Location made is a fix of its own: two fixes compare equal only when one
// is a copy of the other, even if their coordinates are the same, so each delivered position counts
// as a change to whoever watches it.
//
//   geo::Location here{51.5, -0.12};
//   here.coordinate().latitude; // 51.5
class Location {
public:
    explicit Location(Coordinate coordinate);
    Location(double latitude, double longitude) : Location(Coordinate{latitude, longitude}) {}

    Coordinate coordinate() const { return coord; }
    std::chrono::system_clock::time_point timestamp() const { return time; }
    std::uint64_t identity() const { return id; }

    // Distance in metres to another fix.
    double distanceFrom(const Location& other) const { return distance(coord, other.coord); }

    friend bool operator==(const Location& a, const Location& b) { return a.id == b.id; }

private:
    Coordinate coord;
    std::chrono::system_clock::time_point time;
    std::uint64_t id;
};

} // namespace geo
