#include "ui/map/Topology.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <nlohmann/json.hpp>

namespace ui::map {
namespace {

using nlohmann::json;

struct Arcs {
    std::vector<std::vector<MapCoordinate>> lines;

    // Arc `index`, or the reverse of arc ~index for a negative one. Only a JSON integer is an
    // index: a fraction or a number past 64 bits must not be cut down to some arc.
    const std::vector<MapCoordinate>& at(const json& index, bool& reversed) const {
        if (!index.is_number_integer())
            throw TopologyError("arc index is not an integer");
        std::uint64_t i = 0;
        if (index.is_number_unsigned()) {
            reversed = false;
            i = index.get<std::uint64_t>();
        } else {
            const auto signedIndex = index.get<std::int64_t>();
            reversed = signedIndex < 0;
            i = std::uint64_t(reversed ? ~signedIndex : signedIndex);
        }
        if (i >= lines.size())
            throw TopologyError("arc index out of range");
        return lines[i];
    }
};

Arcs decodeArcs(const json& topology) {
    double sx = 1, sy = 1, tx = 0, ty = 0;
    bool quantised = topology.contains("transform");
    if (quantised) {
        const json& t = topology.at("transform");
        sx = t.at("scale").at(0).get<double>();
        sy = t.at("scale").at(1).get<double>();
        tx = t.at("translate").at(0).get<double>();
        ty = t.at("translate").at(1).get<double>();
    }
    Arcs arcs;
    for (const json& arc : topology.at("arcs")) {
        std::vector<MapCoordinate> line;
        double x = 0, y = 0;
        for (const json& position : arc) {
            double px = position.at(0).get<double>(), py = position.at(1).get<double>();
            // Quantised positions are deltas from the previous one.
            x = quantised ? x + px : px;
            y = quantised ? y + py : py;
            line.push_back({quantised ? y * sy + ty : y, quantised ? x * sx + tx : x});
        }
        arcs.lines.push_back(std::move(line));
    }
    return arcs;
}

// Consecutive arcs share their end points, so each arc after the first drops its first position.
Ring decodeRing(const json& indices, const Arcs& arcs) {
    Ring ring;
    for (const json& index : indices) {
        bool reversed = false;
        const auto& line = arcs.at(index, reversed);
        std::size_t skip = ring.empty() ? 0 : 1;
        if (reversed) {
            for (auto it = line.rbegin() + std::ptrdiff_t(std::min(skip, line.size())); it != line.rend();
                 ++it)
                ring.push_back(*it);
        } else {
            ring.insert(ring.end(), line.begin() + std::ptrdiff_t(std::min(skip, line.size())), line.end());
        }
    }
    return ring;
}

// A ring that crosses the antimeridian jumps by a whole turn; continuing it past 180° instead keeps
// it one shape (the map draws the copies of the world on either side). A ring that goes once
// around a pole (Antarctica) ends a turn away from its start and is closed along that pole.
void unwrap(Ring& ring) {
    if (ring.empty())
        return;
    double sumLatitude = ring.front().latitude;
    for (std::size_t i = 1; i < ring.size(); ++i) {
        double step = ring[i].longitude - ring[i - 1].longitude;
        ring[i].longitude -= 360 * std::round(step / 360);
        sumLatitude += ring[i].latitude;
    }
    MapCoordinate first = ring.front(), last = ring.back();
    if (std::abs(last.longitude - first.longitude) > 180) {
        double pole = sumLatitude < 0 ? -90 : 90;
        ring.push_back({pole, last.longitude});
        ring.push_back({pole, first.longitude});
    }
}

// Summing deltas, scaling and unwrapping huge positions can leave the doubles, and a coordinate
// that does stays infinite or NaN through every later step: checking the result catches them all.
void requireFinite(const Polygon& polygon) {
    for (const Ring& ring : polygon.rings)
        for (const MapCoordinate& c : ring)
            if (!std::isfinite(c.latitude) || !std::isfinite(c.longitude))
                throw TopologyError("position out of range");
}

Polygon decodePolygon(const json& rings, const Arcs& arcs) {
    Polygon polygon{{}, 180, -180, 90, -90};
    for (const json& indices : rings) {
        polygon.rings.push_back(decodeRing(indices, arcs));
        unwrap(polygon.rings.back());
    }
    for (const MapCoordinate& c : polygon.rings.empty() ? Ring{} : polygon.rings.front()) {
        polygon.west = std::min(polygon.west, c.longitude);
        polygon.east = std::max(polygon.east, c.longitude);
        polygon.south = std::min(polygon.south, c.latitude);
        polygon.north = std::max(polygon.north, c.latitude);
    }
    // Unwrapping may have carried the whole polygon a turn away; it starts within [-180, 180).
    double turns = std::floor((polygon.west + 180) / 360);
    if (turns != 0) {
        for (Ring& ring : polygon.rings)
            for (MapCoordinate& c : ring)
                c.longitude -= 360 * turns;
        polygon.west -= 360 * turns;
        polygon.east -= 360 * turns;
    }
    requireFinite(polygon);
    return polygon;
}

void collect(const json& geometry, const Arcs& arcs, std::vector<Polygon>& out) {
    const std::string type = geometry.at("type").get<std::string>();
    if (type == "GeometryCollection") {
        for (const json& child : geometry.at("geometries"))
            collect(child, arcs, out);
    } else if (type == "Polygon") {
        out.push_back(decodePolygon(geometry.at("arcs"), arcs));
    } else if (type == "MultiPolygon") {
        for (const json& rings : geometry.at("arcs"))
            out.push_back(decodePolygon(rings, arcs));
    }
}

} // namespace

std::vector<Polygon> decodeTopology(std::string_view text, const std::string& objectName) {
    try {
        json topology = json::parse(text);
        if (topology.value("type", "") != "Topology")
            throw TopologyError("not a TopoJSON topology");
        Arcs arcs = decodeArcs(topology);
        std::vector<Polygon> polygons;
        collect(topology.at("objects").at(objectName), arcs, polygons);
        return polygons;
    } catch (const json::exception& e) {
        throw TopologyError(std::string("malformed topology: ") + e.what());
    }
}

} // namespace ui::map
