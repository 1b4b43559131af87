// The places file reader, on which the gazetteer is built: any bytes decode to places or are
// rejected as malformed, never overflow, read out of bounds or throw anything else.
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>

#include "CitiesReader.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    try {
        static_cast<void>(geo::tools::decodeCities(std::string(reinterpret_cast<const char*>(data), size)));
    } catch (const std::runtime_error&) {
        // a malformed file
    }
    return 0;
}
