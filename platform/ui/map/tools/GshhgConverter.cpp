// Builds the map's water and land files from GSHHG's binned files (as Debian's gmt-gshhg packages
// install them): the lakes, islands in lakes and ponds of the shorelines file, joined back into
// whole rings from their pieces in each 2° bin, and the rivers of the river file; and the land
// within the sea shores, left in its bins so the map reads only those it shows.
//
//   gshhg_converter binned_GSHHS_h.nc binned_river_h.nc water.bin land.bin
#include "LandFile.hpp"
#include "ShoreBins.hpp"
#include "WaterFile.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <map>
#include <netcdf.h>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using ui::map::BinPoint;
using ui::map::BinRing;
using ui::map::LandGrid;
using ui::map::ShorePiece;
using ui::map::WaterFeature;

// Rivers of these WDBII classes: the double-lined ones, then the permanent major and additional
// rivers. Minor, intermittent rivers and canals would crowd the map and the file.
constexpr int maxRiverClass = 4;

// The land's simpler details, how far each may stray from the shore in 1/65535 of a bin's side
// (3.4 m in a 2° bin): some 200 m and 900 m, half a point in views about 1.5° and 6° wide at the
// equator.
constexpr std::uint32_t simplerDetails[] = {64, 256};

class NcFile {
public:
    explicit NcFile(const char* path) {
        if (nc_open(path, NC_NOWRITE, &id) != NC_NOERR)
            throw std::runtime_error(std::string("cannot open ") + path);
    }
    ~NcFile() { nc_close(id); }
    NcFile(const NcFile&) = delete;
    NcFile& operator=(const NcFile&) = delete;

    template <class T> std::vector<T> read(const char* name) const {
        int var = 0, dim = 0;
        std::size_t length = 0;
        if (nc_inq_varid(id, name, &var) != NC_NOERR || nc_inq_vardimid(id, var, &dim) != NC_NOERR ||
            nc_inq_dimlen(id, dim, &length) != NC_NOERR)
            throw std::runtime_error(std::string("no variable ") + name);
        std::vector<T> values(length);
        int status = NC_NOERR;
        if constexpr (sizeof(T) == 2)
            status = nc_get_var_short(id, var, reinterpret_cast<short*>(values.data()));
        else
            status = nc_get_var_int(id, var, reinterpret_cast<int*>(values.data()));
        if (status != NC_NOERR)
            throw std::runtime_error(std::string("cannot read ") + name);
        return values;
    }
    int scalar(const char* name) const { return read<int>(name).at(0); }

private:
    int id = 0;
};

struct Point {
    double lon, lat;
};
using Piece = std::vector<Point>;

// The bins and the points of a binned file; each segment is the part of a polygon or line in one
// bin, its points relative to the bin's south-west corner in 1/65535 of the bin's side.
struct Bins {
    int sideMinutes = 0;
    int across = 0, down = 0;
    std::vector<int> firstSegment, firstPoint;
    std::vector<short> segments, dx, dy;

    explicit Bins(const NcFile& file)
        : sideMinutes(file.scalar("Bin_size_in_minutes")),
          across(file.scalar("N_bins_in_360_longitude_range")),
          down(file.scalar("N_bins_in_180_degree_latitude_range")),
          firstSegment(file.read<int>("Id_of_first_segment_in_a_bin")),
          firstPoint(file.read<int>("Id_of_first_point_in_a_segment")),
          segments(file.read<short>("N_segments_in_a_bin")),
          dx(file.read<short>("Relative_longitude_from_SW_corner_of_bin")),
          dy(file.read<short>("Relative_latitude_from_SW_corner_of_bin")) {}

    // Calls f(bin, segment, points) for every segment, bin by bin; bins are numbered from the
    // north-west.
    template <class F> void each(F f) const {
        for (std::size_t bin = 0; bin < segments.size(); ++bin) {
            for (int s = firstSegment[bin]; s < firstSegment[bin] + segments[bin]; ++s) {
                std::size_t from = std::size_t(firstPoint[std::size_t(s)]);
                std::size_t to = std::size_t(s) + 1 < firstPoint.size()
                                     ? std::size_t(firstPoint[std::size_t(s) + 1])
                                     : dx.size();
                BinRing points;
                for (std::size_t p = from; p < to; ++p)
                    points.push_back({std::uint16_t(dx[p]), std::uint16_t(dy[p])});
                f(bin, std::size_t(s), std::move(points));
            }
        }
    }

    Piece degrees(std::size_t bin, const BinRing& points) const {
        double side = sideMinutes / 60.0;
        double west = double(bin % std::size_t(across)) * side;
        double south = 90 - double(bin / std::size_t(across) + 1) * side;
        Piece piece;
        for (BinPoint p : points)
            piece.push_back({west + p.x * side / ui::map::binEdge, south + p.y * side / ui::map::binEdge});
        return piece;
    }
};

// Whole turns between two longitudes: the bins run from 0° to 360°, so a polygon across the
// Greenwich meridian has pieces a turn apart, as does one across the antimeridian once it is
// continued past it.
double turnsBetween(Point from, Point to) {
    return std::round((to.lon - from.lon) / 360);
}

double gap(Point a, Point b) {
    return std::hypot(b.lon - 360 * turnsBetween(a, b) - a.lon, a.lat - b.lat);
}

// Pieces of one polygon meet on the bin sides; each is followed by the piece that starts where it
// ends, carried whole turns so the ring stays continuous. A piece whose end meets no start closes
// the ring there.
std::vector<Piece> joinRings(std::vector<Piece> pieces) {
    constexpr double sameSpot = 1e-3; // degrees; a bin side is quantised to 3e-5
    std::vector<Piece> rings;
    std::vector<bool> used(pieces.size(), false);
    for (std::size_t start = 0; start < pieces.size(); ++start) {
        if (used[start])
            continue;
        used[start] = true;
        Piece ring = pieces[start];
        for (;;) {
            std::size_t next = pieces.size();
            double nearest = sameSpot;
            for (std::size_t i = 0; i < pieces.size(); ++i) {
                if (!used[i] && !pieces[i].empty() && gap(ring.back(), pieces[i].front()) < nearest) {
                    nearest = gap(ring.back(), pieces[i].front());
                    next = i;
                }
            }
            if (next == pieces.size())
                break;
            used[next] = true;
            double shift = -360 * turnsBetween(ring.back(), pieces[next].front());
            for (auto it = pieces[next].begin() + 1; it != pieces[next].end(); ++it)
                ring.push_back({it->lon + shift, it->lat});
        }
        if (ring.size() >= 3)
            rings.push_back(std::move(ring));
    }
    return rings;
}

std::vector<std::int32_t> microDegrees(const Piece& piece) {
    // Longitudes run from 0 to 360; a feature starts within [-180, 180) and one that crosses the
    // antimeridian continues past it, as the map's land does.
    double west =
        std::min_element(piece.begin(), piece.end(), [](Point a, Point b) { return a.lon < b.lon; })->lon;
    double shift = west >= 180 ? -360 : 0;
    std::vector<std::int32_t> out;
    for (const Point& p : piece) {
        out.push_back(std::int32_t(std::lround((p.lon + shift) * 1e6)));
        out.push_back(std::int32_t(std::lround(p.lat * 1e6)));
    }
    return out;
}

void addLakes(const NcFile& file, const Bins& bins, std::vector<WaterFeature>& out) {
    auto info = file.read<int>("Embedded_npts_levels_exit_entry_for_a_segment");
    auto polygonOf = file.read<int>("Id_of_GSHHS_ID");
    std::map<int, std::pair<int, std::vector<Piece>>> polygons; // id: level, pieces
    bins.each([&](std::size_t bin, std::size_t s, const BinRing& points) {
        int level = (info[s] >> 6) & 7;
        if (level >= 2 && level <= 4 && !points.empty()) {
            auto& polygon = polygons[polygonOf[s]];
            polygon.first = level;
            polygon.second.push_back(bins.degrees(bin, points));
        }
    });
    for (auto& [id, polygon] : polygons)
        for (const Piece& ring : joinRings(std::move(polygon.second)))
            out.push_back({WaterFeature::ring, std::uint8_t(polygon.first), microDegrees(ring)});
}

void addRivers(const char* path, std::vector<WaterFeature>& out) {
    NcFile file(path);
    Bins bins(file);
    auto level = file.read<short>("Hierarchial_level_of_a_segment");
    bins.each([&](std::size_t bin, std::size_t s, const BinRing& points) {
        if (level[s] >= 1 && level[s] <= maxRiverClass && points.size() >= 2)
            out.push_back(
                {WaterFeature::line, std::uint8_t(level[s]), microDegrees(bins.degrees(bin, points))});
    });
}

// The land within the sea shores (level 1), bin by bin. A segment's word holds its level in bits 6
// to 8 and 4 in its low bits when it is closed within its bin; a bin's word holds the levels of its
// four corners, three bits each, which are all the same in a bin that no shore crosses. Antarctica
// is the ice front, GSHHG's default, not the grounding line (level 6).
LandGrid landOf(const NcFile& file, const Bins& bins) {
    auto info = file.read<int>("Embedded_npts_levels_exit_entry_for_a_segment");
    auto corners = file.read<short>("Embedded_node_levels_in_a_bin");
    std::vector<std::vector<ShorePiece>> pieces(bins.segments.size());
    bins.each([&](std::size_t bin, std::size_t s, BinRing points) {
        if (((info[s] >> 6) & 7) == 1)
            pieces[bin].push_back({std::move(points), (info[s] & 7) == 4});
    });
    LandGrid grid{
        std::uint32_t(bins.across), std::uint32_t(bins.down), std::uint32_t(bins.sideMinutes), {{}}};
    for (std::size_t bin = 0; bin < pieces.size(); ++bin)
        grid.details[0].bins.push_back(ui::map::landRings(pieces[bin], (corners[bin] & 07777) != 0));
    for (std::uint32_t tolerance : simplerDetails) {
        LandGrid::Detail detail{tolerance, {}};
        for (const auto& land : grid.details[0].bins)
            detail.bins.push_back(ui::map::simplified(land, tolerance));
        grid.details.push_back(std::move(detail));
    }
    return grid;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 5) {
        std::fprintf(stderr, "usage: %s binned_GSHHS.nc binned_river.nc water.bin land.bin\n", argv[0]);
        return 2;
    }
    try {
        NcFile shores(argv[1]);
        Bins shoreBins(shores);
        std::vector<WaterFeature> features;
        addLakes(shores, shoreBins, features);
        addRivers(argv[2], features);
        if (!ui::map::writeWaterFile(argv[3], features))
            throw std::runtime_error(std::string("cannot write ") + argv[3]);
        if (!ui::map::writeLandFile(argv[4], landOf(shores, shoreBins)))
            throw std::runtime_error(std::string("cannot write ") + argv[4]);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "gshhg_converter: %s\n", e.what());
        return 1;
    }
    return 0;
}
