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

// A line that crosses the antimeridian jumps by a whole turn; continuing it past 180° instead keeps
// it one shape (the map draws the copies of the world on either side).
void continueAcrossAntimeridian(Ring& line) {
    for (std::size_t i = 1; i < line.size(); ++i) {
        double step = line[i].longitude - line[i - 1].longitude;
        line[i].longitude -= 360 * std::round(step / 360);
    }
}

// A ring that goes once around a pole (Antarctica) ends a turn away from its start and is closed
// along that pole.
void unwrap(Ring& ring) {
    if (ring.empty())
        return;
    continueAcrossAntimeridian(ring);
    double sumLatitude = 0;
    for (const MapCoordinate& c : ring)
        sumLatitude += c.latitude;
    MapCoordinate first = ring.front(), last = ring.back();
    if (std::abs(last.longitude - first.longitude) > 180) {
        double pole = sumLatitude < 0 ? -90 : 90;
        ring.push_back({pole, last.longitude});
        ring.push_back({pole, first.longitude});
    }
}

// Unwrapping may have carried a shape a turn away; it starts within [-180, 180).
void shiftIntoFirstTurn(Bounds& box, std::vector<Ring*> rings) {
    double turns = std::floor((box.west + 180) / 360);
    if (turns == 0)
        return;
    for (Ring* ring : rings)
        for (MapCoordinate& c : *ring)
            c.longitude -= 360 * turns;
    box.west -= 360 * turns;
    box.east -= 360 * turns;
}

// Summing deltas, scaling and unwrapping huge positions can leave the doubles, and a coordinate
// that does stays infinite or NaN through every later step: checking the result catches them all.
void requireFinite(const Ring& ring) {
    for (const MapCoordinate& c : ring)
        if (!std::isfinite(c.latitude) || !std::isfinite(c.longitude))
            throw TopologyError("position out of range");
}

Polygon decodePolygon(const json& rings, const Arcs& arcs) {
    Polygon polygon;
    std::vector<Ring*> all;
    for (const json& indices : rings) {
        polygon.rings.push_back(decodeRing(indices, arcs));
        unwrap(polygon.rings.back());
    }
    for (Ring& ring : polygon.rings) {
        requireFinite(ring);
        all.push_back(&ring);
    }
    if (!polygon.rings.empty())
        polygon.include(polygon.rings.front());
    shiftIntoFirstTurn(polygon, all);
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

// Calls f(arc index) for every arc index in the nested arrays of a geometry's "arcs".
template <class F> void eachArcIndex(const json& arcs, F f) {
    if (arcs.is_array()) {
        for (const json& item : arcs)
            eachArcIndex(item, f);
    } else {
        f(arcs);
    }
}

json parseTopology(std::string_view text) {
    json topology = json::parse(text);
    if (topology.value("type", "") != "Topology")
        throw TopologyError("not a TopoJSON topology");
    return topology;
}

} // namespace

void Bounds::include(const Ring& ring) {
    for (const MapCoordinate& c : ring) {
        west = std::min(west, c.longitude);
        east = std::max(east, c.longitude);
        south = std::min(south, c.latitude);
        north = std::max(north, c.latitude);
    }
}

std::vector<Line> decodeSharedArcs(std::string_view text, const std::string& objectName) {
    try {
        json topology = parseTopology(text);
        Arcs arcs = decodeArcs(topology);
        const json& object = topology.at("objects").at(objectName);
        // The first geometry that uses each arc, and whether another one does too.
        constexpr std::size_t none = std::size_t(-1);
        std::vector<std::size_t> owner(arcs.lines.size(), none);
        std::vector<bool> shared(arcs.lines.size(), false);
        const json& geometries = object.value("type", "") == "GeometryCollection" ? object.at("geometries")
                                                                                  : json::array({object});
        for (std::size_t g = 0; g < geometries.size(); ++g) {
            if (!geometries[g].contains("arcs"))
                continue;
            eachArcIndex(geometries[g].at("arcs"), [&](const json& index) {
                bool reversed = false;
                std::size_t i = std::size_t(&arcs.at(index, reversed) - arcs.lines.data());
                if (owner[i] == none)
                    owner[i] = g;
                else if (owner[i] != g)
                    shared[i] = true;
            });
        }
        std::vector<Line> lines;
        for (std::size_t i = 0; i < arcs.lines.size(); ++i) {
            if (!shared[i] || arcs.lines[i].size() < 2)
                continue;
            Line line;
            line.points = arcs.lines[i];
            continueAcrossAntimeridian(line.points);
            requireFinite(line.points);
            line.include(line.points);
            shiftIntoFirstTurn(line, {&line.points});
            lines.push_back(std::move(line));
        }
        return lines;
    } catch (const json::exception& e) {
        throw TopologyError(std::string("malformed topology: ") + e.what());
    }
}

std::vector<Polygon> decodeTopology(std::string_view text, const std::string& objectName) {
    try {
        json topology = parseTopology(text);
        Arcs arcs = decodeArcs(topology);
        std::vector<Polygon> polygons;
        collect(topology.at("objects").at(objectName), arcs, polygons);
        return polygons;
    } catch (const json::exception& e) {
        throw TopologyError(std::string("malformed topology: ") + e.what());
    }
}

} // namespace ui::map
