#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <optional>
#include <vector>

// The map's land file, written at build time from GSHHG's shorelines and read a bin at a time as
// the map shows them: the world in square bins numbered from the north-west, column 0 starting at
// 0° E, each holding the rings that cover its land, closed along the bin's sides. The land comes in
// several details, the full one first, then ones simplified for views from further away. The file
// is a build-tree artefact, so it keeps the byte order of the machine that built it:
//
//   "NMLAND02", uint32 columns, uint32 rows, uint32 side in minutes, uint32 details,
//   per detail: uint32 tolerance in 1/65535 of the side (0 for the full detail),
//   per detail and bin: uint32 offset, uint32 size of its record (no land: 0, 0),
//   a record: per ring uint32 n, n x (uint16 x, uint16 y)
namespace ui::map {

// A point of a bin from its south-west corner, in 1/65535 of its side as GSHHG stores them.
struct BinPoint {
    std::uint16_t x = 0;
    std::uint16_t y = 0;
    bool operator==(const BinPoint&) const = default;
};
inline constexpr std::uint16_t binEdge = 65535;
using BinRing = std::vector<BinPoint>;
using BinLand = std::vector<BinRing>;

struct LandGrid {
    struct Detail {
        std::uint32_t tolerance = 0;
        std::vector<BinLand> bins; // columns x rows, row by row from the north
    };
    std::uint32_t columns = 0, rows = 0, sideMinutes = 0;
    std::vector<Detail> details;
};

bool writeLandFile(const std::filesystem::path& path, const LandGrid& grid);

class LandFile {
public:
    // Reads the header and the index of bins; nothing when the file is missing, of another format or
    // cut short.
    static std::optional<LandFile> open(const std::filesystem::path& path);

    std::uint32_t columns() const { return columnCount; }
    std::uint32_t rows() const { return rowCount; }
    double side() const { return sideMinutes / 60.0; } // degrees
    std::size_t details() const { return tolerances.size(); }
    // How far a detail's outlines may stray from the shore, in degrees.
    double tolerance(std::size_t detail) const { return tolerances.at(detail) * side() / binEdge; }
    // The land rings of a bin; nothing when its record is damaged.
    std::optional<BinLand> bin(std::size_t detail, std::size_t index);

private:
    struct Entry {
        std::uint32_t offset = 0, size = 0;
    };
    std::ifstream in;
    std::uint32_t columnCount = 0, rowCount = 0, sideMinutes = 0;
    std::vector<std::uint32_t> tolerances;
    std::vector<Entry> index; // detail by detail
};

} // namespace ui::map
