// The land outlines' TopoJSON decoder: any text gives polygons of finite coordinates or a
// TopologyError, never undefined arithmetic, an out-of-bounds read or another exception.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "ui/map/Topology.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    try {
        for (const ui::map::Polygon& polygon : ui::map::decodeTopology(text, "land")) {
            for (const ui::map::Ring& ring : polygon.rings) {
                for (const auto& c : ring) {
                    if (!std::isfinite(c.latitude) || !std::isfinite(c.longitude)) {
                        std::abort();
                    }
                }
            }
        }
    } catch (const ui::map::TopologyError&) {
        // not a usable topology
    }
    return 0;
}
