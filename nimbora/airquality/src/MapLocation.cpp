/*
 * Creates map locations, giving each a fresh random id, so two calls with the same coordinate
 * yield different ids.
 */
#include "airquality/LocationDetails.hpp"

#include <cstdio>
#include <random>

namespace nimbora {
namespace {

// A version 4 (random) UUID in its canonical upper-case text form.
std::string randomUUID() {
    static thread_local std::mt19937_64 generator{std::random_device{}()};
    std::uint64_t high = generator(), low = generator();
    high = (high & ~0xF000ull) | 0x4000ull;               // version 4
    low = (low & ~(0xC000ull << 48)) | (0x8000ull << 48); // variant 10
    // Holds 8 + 4 + 4 + 4 + 12 = 32 hex digits, four hyphens and the terminating null.
    char text[37];
    std::snprintf(text, sizeof text, "%08X-%04X-%04X-%04X-%012llX", unsigned(high >> 32),
                  unsigned(high >> 16 & 0xFFFF), unsigned(high & 0xFFFF), unsigned(low >> 48),
                  static_cast<unsigned long long>(low & 0xFFFFFFFFFFFFull));
    return text;
}

} // namespace

MapLocation MapLocation::at(ui::MapCoordinate coordinate) {
    return {randomUUID(), coordinate};
}

} // namespace nimbora
