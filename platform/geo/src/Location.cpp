/*
 * Stamps each location made from a coordinate with the current time and the next number of a
 * process-wide atomic counter, starting at 1.
 */
#include "geo/Location.hpp"

#include <atomic>

namespace geo {
namespace {
std::atomic<std::uint64_t> lastIdentity{0};
} // namespace

Location::Location(Coordinate coordinate)
    : coord(coordinate), time(std::chrono::system_clock::now()), id(++lastIdentity) {}

} // namespace geo
