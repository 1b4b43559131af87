/*
 * Reads the water file on the first request and sorts its features into two lists, rings as
 * polygons and the rest as ranked lines. Both accessors go through `water`, which loads once and
 * then hands out references into the same object, so their addresses do not change between calls.
 */
#include "Water.hpp"

#include "foundation/DataFiles.hpp"

#include "WaterFile.hpp"

#include <cstdio>
#include <optional>

#ifndef NIMBORA_WATER_FILE
#error "the build defines NIMBORA_WATER_FILE, the converted GSHHG water file"
#endif

namespace ui::map {
namespace {

struct Water {
    std::vector<Polygon> lakes;
    std::vector<Line> rivers;
};

// The file has longitude first and a ring's points have latitude first, so each pair is swapped:
// 10500000, 59900000 becomes {59.9, 10.5}.
Ring ringOf(const WaterFeature& feature) {
    Ring ring;
    ring.reserve(feature.lonLat.size() / 2);
    for (std::size_t i = 0; i + 1 < feature.lonLat.size(); i += 2)
        ring.push_back({feature.lonLat[i + 1] / 1e6, feature.lonLat[i] / 1e6});
    return ring;
}

Water load() {
    Water water;
    auto features = readWaterFile(foundation::dataPath("water.bin", NIMBORA_WATER_FILE));
    if (!features) {
        std::fprintf(stderr, "map: %s cannot be read\n", NIMBORA_WATER_FILE);
        return water;
    }
    for (const WaterFeature& feature : *features) {
        if (feature.kind == WaterFeature::ring) {
            Polygon lake;
            lake.rings.push_back(ringOf(feature));
            lake.include(lake.rings.front());
            water.lakes.push_back(std::move(lake));
        } else {
            Line river;
            river.points = ringOf(feature);
            river.rank = feature.rank;
            river.include(river.points);
            water.rivers.push_back(std::move(river));
        }
    }
    return water;
}

const Water& water() {
    // A failed read is kept too, as an empty Water, so it is reported once and not tried again.
    static std::optional<Water> loaded;
    if (!loaded)
        loaded = load();
    return *loaded;
}

} // namespace

const std::vector<Polygon>& lakes() {
    return water().lakes;
}

const std::vector<Line>& rivers() {
    return water().rivers;
}

} // namespace ui::map
