/*
 * Answers which land shapes a view needs: it picks a detail from the magnification, turns the
 * view's box into rows and columns of bins, and converts a bin's rings the first time they are
 * asked for. The open file and the converted shapes sit in one static that calls share without a
 * lock, so calls must stay on one thread.
 */
#include "LandBins.hpp"

#include "LandFile.hpp"
#include "foundation/DataFiles.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <numbers>
#include <utility>

#ifndef NIMBORA_LAND_FILE
#error "the build defines NIMBORA_LAND_FILE, the converted GSHHG land file"
#endif

namespace ui::map {
namespace {

// Pointers into `bins` are handed out by landIn; a std::map leaves its elements in place as others
// are added, so entries must not be erased or replaced.
struct Land {
    std::optional<LandFile> file;
    std::map<std::pair<std::size_t, std::size_t>, WorldShape> bins; // by detail and bin
};

// The file is tried once: after a failure `file` stays empty, and later calls neither retry nor
// print again.
Land& land() {
    static std::optional<Land> opened;
    if (!opened) {
        opened.emplace();
        opened->file = LandFile::open(foundation::dataPath("land.bin", NIMBORA_LAND_FILE));
        if (!opened->file)
            std::fprintf(stderr, "map: %s cannot be read\n", NIMBORA_LAND_FILE);
    }
    return *opened;
}

WorldShape binShape(const BinLand& rings, std::size_t index, const LandFile& file) {
    double side = file.side();
    double west = double(index % file.columns()) * side;
    if (west >= 180)
        west -= 360; // the map's longitudes run from -180
    // One row is added because points count up from the bin's south side. With 1° bins in 360
    // columns, index 725 is row 2, column 5: west 5, south 87.
    double south = 90 - double(index / file.columns() + 1) * side;
    auto degrees = [&](const BinRing& points) {
        Ring ring;
        ring.reserve(points.size());
        for (BinPoint p : points)
            ring.push_back({south + p.y * side / binEdge, west + p.x * side / binEdge});
        return ring;
    };
    std::vector<Ring> areas;
    // Fewer than three points enclose no area.
    for (const BinRing& ring : rings)
        if (ring.size() >= 3)
            areas.push_back(degrees(ring));
    return areaInWorld(areas);
}

// The simplest detail that strays at most half a point from the shore where the view is the most
// magnified, towards the pole.
std::size_t detailFor(const LandFile& file, const Viewport& view, double north, double south) {
    double point = 360 / view.pointsPerWorld(); // degrees of longitude
    double poleward = std::min(std::max(std::abs(north), std::abs(south)), maxLatitude);
    // Mercator stretches the map by 1/cos(latitude), so a point covers fewer degrees towards the
    // pole. At 720 points per world a point is 0.5° at the equator; at 60° it is 0.25°, and half
    // of that allows 0.125°.
    double allowed = point * std::cos(poleward * std::numbers::pi / 180) / 2;
    std::size_t detail = 0;
    // Stops at the first detail that is too coarse, so tolerances must rise with the detail's
    // number.
    while (detail + 1 < file.details() && file.tolerance(detail + 1) <= allowed)
        ++detail;
    return detail;
}

} // namespace

std::optional<std::vector<const WorldShape*>> landIn(const Viewport& view) {
    Land& all = land();
    if (!all.file)
        return std::nullopt;
    LandFile& file = *all.file;
    // The world square's columns of bins start at 180° W; the file's start at 0°.
    double halfWide = view.size().width / 2 / view.pointsPerWorld();
    double halfHigh = view.size().height / 2 / view.pointsPerWorld();
    auto columns = double(file.columns());
    long west = long(std::floor((view.center().x - halfWide) * columns));
    // Capped at one turn of the world, so a wide view does not list a bin twice.
    long east = std::min(long(std::floor((view.center().x + halfWide) * columns)), west + long(columns) - 1);
    auto latitudeOf = [](double y) { return fromWorld({0, std::clamp(y, 0.0, 1.0)}).latitude; };
    auto rowOf = [&](double latitude) {
        // The clamp matters at the southern end: with 1° bins, latitude -90 gives row 180, one
        // past the last.
        return std::clamp(long(std::floor((90 - latitude) / file.side())), 0L, long(file.rows()) - 1);
    };
    double northmost = latitudeOf(view.center().y - halfHigh),
           southmost = latitudeOf(view.center().y + halfHigh);
    long north = rowOf(northmost), south = rowOf(southmost);
    std::size_t detail = detailFor(file, view, northmost, southmost);
    std::vector<const WorldShape*> shown;
    for (long row = north; row <= south; ++row)
        for (long column = west; column <= east; ++column) {
            // Shifts by half a turn, then wraps. The columns are added again because % keeps the
            // sign in C++: of 360 columns, -181 becomes -1 and then 359.
            long inFile = ((column + long(columns) / 2) % long(columns) + long(columns)) % long(columns);
            std::size_t index = std::size_t(row) * file.columns() + std::size_t(inFile);
            // The empty shape goes in before the read, so a damaged bin stays empty and is
            // reported once per detail, not on every frame.
            auto [found, added] = all.bins.try_emplace({detail, index});
            if (added) {
                if (auto rings = file.bin(detail, index))
                    found->second = binShape(*rings, index, file);
                else
                    std::fprintf(stderr, "map: bin %zu of %s is damaged\n", index, NIMBORA_LAND_FILE);
            }
            if (!found->second.paths.empty())
                shown.push_back(&found->second);
        }
    return shown;
}

} // namespace ui::map
