/*
 * Computes distances on a spherical earth; longitudes need no wrapping at the antimeridian,
 * because the squared sine of half the difference repeats every 360 degrees.
 */
#include "geo/Coordinate.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace geo {
namespace {
constexpr double earthRadiusMetres = 6371008.8;

double radians(double degrees) {
    return degrees * std::numbers::pi / 180.0;
}
} // namespace

double distance(Coordinate from, Coordinate to) {
    const double dLat = radians(to.latitude - from.latitude);
    const double dLon = radians(to.longitude - from.longitude);
    const double a = std::sin(dLat / 2) * std::sin(dLat / 2) + std::cos(radians(from.latitude)) *
                                                                   std::cos(radians(to.latitude)) *
                                                                   std::sin(dLon / 2) * std::sin(dLon / 2);
    // Rounding can lift the sum just above 1 for opposite points, where asin would return NaN.
    return 2 * earthRadiusMetres * std::asin(std::sqrt(std::min(1.0, a)));
}

} // namespace geo
