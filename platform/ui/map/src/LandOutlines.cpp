#include "LandOutlines.hpp"

#include "foundation/DataFiles.hpp"

#include <cstdio>
#include <fstream>
#include <optional>
#include <sstream>

#ifndef NIMBORA_WORLD_ATLAS_DIR
#error "the build defines NIMBORA_WORLD_ATLAS_DIR, the installed world-atlas package"
#endif

namespace ui::map {
namespace {

std::vector<Polygon> load(const char* file) {
    std::ifstream in(foundation::dataPath("world-atlas", NIMBORA_WORLD_ATLAS_DIR) / file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    try {
        if (in)
            return decodeTopology(text.str(), "land");
    } catch (const TopologyError& e) {
        std::fprintf(stderr, "map: %s: %s\n", file, e.what());
    }
    return {};
}

} // namespace

const std::vector<Polygon>& landOutlines(Detail detail) {
    static std::optional<std::vector<Polygon>> coarse, fine;
    auto& slot = detail == Detail::coarse ? coarse : fine;
    if (!slot)
        slot = load(detail == Detail::coarse ? "land-110m.json" : "land-50m.json");
    return *slot;
}

} // namespace ui::map
