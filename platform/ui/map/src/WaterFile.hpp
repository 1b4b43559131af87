#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <vector>

// The map's water overlay file, written at build time from GSHHG and read at first use: lake
// outlines (with the islands in them and the ponds on those) and river courses, in micro-degrees.
// The file is a build-tree artefact, so it keeps the byte order of the machine that built it:
//
//   "NMWATER1", uint32 feature count, then per feature:
//   uint8 kind (0 ring, 1 line), uint8 rank, uint16 0, uint32 n, n x (int32 longitude, int32 latitude)
namespace ui::map {

struct WaterFeature {
    enum Kind : std::uint8_t { ring = 0, line = 1 };
    Kind kind = ring;
    std::uint8_t rank = 0;            // a ring's GSHHG level (2 lake, 3 island, 4 pond); a river's class
    std::vector<std::int32_t> lonLat; // micro-degrees, longitude then latitude
};

bool writeWaterFile(const std::filesystem::path& path, const std::vector<WaterFeature>& features);
// Nothing when the file is missing, of another format or cut short.
std::optional<std::vector<WaterFeature>> readWaterFile(const std::filesystem::path& path);

} // namespace ui::map
