#pragma once

// Positions on the earth and map regions, in degrees (WGS 84).
//
//   geo::Region region{{37.7749, -122.4194}, {0.05, 0.05}};
//   double metres = geo::distance(region.center, {51.5, -0.12});
namespace geo {

struct Coordinate {
    double latitude = 0;
    double longitude = 0;

    friend bool operator==(const Coordinate&, const Coordinate&) = default;
};

// The extent of a region: latitude and longitude deltas in degrees.
struct Span {
    double latitudeDelta = 0;
    double longitudeDelta = 0;

    friend bool operator==(const Span&, const Span&) = default;
};

// A map region: its centre and its span.
struct Region {
    Coordinate center;
    Span span;

    friend bool operator==(const Region&, const Region&) = default;
};

// Great-circle distance in metres between two coordinates (haversine, mean earth radius).
double distance(Coordinate from, Coordinate to);

} // namespace geo
