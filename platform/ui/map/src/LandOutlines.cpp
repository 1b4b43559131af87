/*
 * Loads land polygons and country borders from the world-atlas files and keeps them for the
 * process. Each of the two public functions has a slot per detail that its first call fills
 * through load(), with the decoder passed in; the slots have no lock.
 */
#include "LandOutlines.hpp"

#include "foundation/DataFiles.hpp"

#include <array>
#include <cstdio>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>

#ifndef NIMBORA_WORLD_ATLAS_DIR
#error "the build defines NIMBORA_WORLD_ATLAS_DIR, the installed world-atlas package"
#endif

namespace ui::map {
namespace {

const char* scaleOf(Detail detail) {
    switch (detail) {
    case Detail::coarse:
        return "110m";
    case Detail::fine:
        return "50m";
    case Detail::finest:
        return "10m";
    }
    return "110m";
}

// Decodes objects.`object` of `kind`-`scale`.json with `decode`; nothing when it cannot.
template <class Decode>
auto load(const std::string& kind, Detail detail, const char* object, Decode decode)
    -> decltype(decode("", "")) {
    // For example "land" at Detail::fine reads land-50m.json.
    std::string file = kind + "-" + scaleOf(detail) + ".json";
    std::ifstream in(foundation::dataPath("world-atlas", NIMBORA_WORLD_ATLAS_DIR) / file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    try {
        // A file that cannot be opened gives an empty result without a message; only a
        // TopologyError is printed.
        if (in)
            return decode(text.str(), object);
    } catch (const TopologyError& e) {
        std::fprintf(stderr, "map: %s: %s\n", file.c_str(), e.what());
    }
    return {};
}

} // namespace

const std::vector<Polygon>& landOutlines(Detail detail) {
    static std::array<std::optional<std::vector<Polygon>>, 3> slots;
    // The enumerator's value is the index, so another Detail needs a larger array here and in
    // countryBorders.
    auto& slot = slots[std::size_t(detail)];
    if (!slot)
        slot = load("land", detail, "land", decodeTopology);
    return *slot;
}

const std::vector<Line>& countryBorders(Detail detail) {
    static std::array<std::optional<std::vector<Line>>, 3> slots;
    auto& slot = slots[std::size_t(detail)];
    // A failed load fills the slot with an empty list, so it is not tried again.
    if (!slot)
        slot = load("countries", detail, "countries", decodeSharedArcs);
    return *slot;
}

} // namespace ui::map
