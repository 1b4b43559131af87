#include "ui/map/Topology.hpp"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>

namespace ui::map {
namespace {

// Two quantised arcs forming a square (the second one used reversed), and a hole of one arc.
constexpr const char* square = R"({
  "type": "Topology",
  "transform": {"scale": [0.5, 0.25], "translate": [-10, 40]},
  "objects": {"land": {"type": "GeometryCollection", "geometries": [
    {"type": "Polygon", "arcs": [[0, -2], [2]]},
    {"type": "LineString", "arcs": [0]}
  ]}},
  "arcs": [
    [[0, 0], [20, 0], [0, 40]],
    [[0, 0], [0, 40], [20, 0]],
    [[8, 16], [4, 0], [0, 8], [-4, 0], [0, -8]]
  ]
})";

TEST(Topology, DecodesDeltaArcsReversedArcsAndHoles) {
    auto polygons = decodeTopology(square, "land");
    ASSERT_EQ(polygons.size(), 1u); // the line string is no polygon
    const Polygon& p = polygons.front();
    ASSERT_EQ(p.rings.size(), 2u);
    // Arc 0, then arc 1 backwards without repeating the shared corner.
    const Ring outer{{40, -10}, {40, 0}, {50, 0}, {50, -10}, {40, -10}};
    EXPECT_EQ(p.rings[0], outer);
    EXPECT_EQ(p.rings[1].size(), 5u);
    EXPECT_EQ(p.rings[1][1], (MapCoordinate{44, -4}));
    EXPECT_EQ(p.west, -10);
    EXPECT_EQ(p.east, 0);
    EXPECT_EQ(p.south, 40);
    EXPECT_EQ(p.north, 50);
}

// A topology whose land is one ring of the given arc indices.
std::string ring(const std::string& indices, const std::string& arcs = "[[[0,0],[1,1]], [[1,1],[0,0]]]",
                 const std::string& transform = "") {
    return R"({"type": "Topology", )" + transform + R"("objects": {"land": {"type": "Polygon", "arcs": [[)" +
           indices + R"(]]}}, "arcs": )" + arcs + "}";
}

TEST(Topology, RejectsWhatIsNoUsableTopology) {
    const std::string quantised = R"("transform": {"scale": [1, 1], "translate": [0, 0]}, )";
    const std::string cases[] = {
        "not json",
        R"({"type": "FeatureCollection", "features": []})",
        R"({"type": "Topology", "objects": {}, "arcs": []})", // no such object
        ring("3"),
        ring("-5"),
        // Arc indices are integers of the arcs' range, not numbers that would be cut to one.
        ring("1e300"),
        ring("-1e300"),
        ring("0.5"),
        ring("18446744073709551615"),
        ring("true"),
        // Positions whose deltas, scale or unwrapping leave the doubles.
        ring("0", "[[[1e308, 0], [1e308, 0]]]", quantised),
        ring("0", "[[[0, 0], [1e300, 0]]]", R"("transform": {"scale": [1e10, 1], "translate": [0, 0]}, )"),
        ring("0", "[[[1e308, 0], [-1e308, 0]]]"),
    };
    for (const std::string& text : cases)
        EXPECT_THROW(decodeTopology(text, "land"), TopologyError) << text;
}

TEST(Topology, InstalledLandOutlinesDecode) {
    std::ifstream in(std::string(NIMBORA_WORLD_ATLAS_DIR) + "/land-110m.json");
    std::ostringstream text;
    text << in.rdbuf();
    auto polygons = decodeTopology(text.str(), "land");
    ASSERT_GT(polygons.size(), 50u);
    // Some polygon covers Great Britain.
    bool britain = false;
    for (const Polygon& p : polygons) {
        // No ring jumps across the world at the antimeridian (Chukotka, Fiji).
        for (const Ring& ring : p.rings) {
            for (std::size_t i = 1; i < ring.size(); ++i) {
                if (std::abs(ring[i].latitude) != 90) { // not the closing edge along a pole
                    ASSERT_LE(std::abs(ring[i].longitude - ring[i - 1].longitude), 180);
                }
            }
        }
        EXPECT_GE(p.west, -180);
        EXPECT_LT(p.west, 180);
        britain = britain || (p.west < -4 && p.east > 1 && p.south < 51 && p.north > 57 && p.north < 60);
    }
    EXPECT_TRUE(britain);
    // Afro-Eurasia crosses the antimeridian at Chukotka: one polygon from the Atlantic past 180°.
    EXPECT_TRUE(std::any_of(polygons.begin(), polygons.end(), [](const Polygon& p) {
        return p.west < -17 && p.east > 180 && p.south < -34 && p.north > 77;
    }));
    // Antarctica goes around the South Pole and is closed along it.
    EXPECT_TRUE(std::any_of(polygons.begin(), polygons.end(),
                            [](const Polygon& p) { return p.south == -90 && p.east - p.west >= 359; }));
}

// Two countries side by side: A owns arcs 0 (its west side, used twice by it alone) and 1, B owns 2;
// arc 3 is the border between them, walked one way by A and the other by B. Arc 4 crosses the
// antimeridian between B and an island C.
constexpr const char* neighbours = R"({
  "type": "Topology",
  "objects": {"countries": {"type": "GeometryCollection", "geometries": [
    {"type": "MultiPolygon", "arcs": [[[0, 1, 3]], [[0]]]},
    {"type": "Polygon", "arcs": [[2, -4, 4]]},
    {"type": "Polygon", "arcs": [[-5]]},
    {"type": "Point", "coordinates": [0, 0]}
  ]}},
  "arcs": [
    [[0, 0], [0, 10]],
    [[0, 10], [10, 10]],
    [[10, 10], [20, 10], [20, 0]],
    [[10, 10], [10, 0]],
    [[179, 5], [-179, 5]]
  ]
})";

TEST(Topology, SharedArcsAreTheBordersBetweenTwoGeometries) {
    auto borders = decodeSharedArcs(neighbours, "countries");
    ASSERT_EQ(borders.size(), 2u);
    EXPECT_EQ(borders[0].points, (Ring{{10, 10}, {0, 10}}));
    EXPECT_EQ(borders[0].west, 10);
    EXPECT_EQ(borders[0].north, 10);
    // Continued past 180° rather than jumping back across the world.
    EXPECT_EQ(borders[1].points, (Ring{{5, 179}, {5, 181}}));
    EXPECT_EQ(borders[1].west, 179);
    EXPECT_EQ(borders[1].east, 181);
    EXPECT_THROW(
        decodeSharedArcs(
            R"({"type": "Topology", "objects": {"countries": {"type": "Polygon", "arcs": [[7]]}}, "arcs": []})",
            "countries"),
        TopologyError);
}

TEST(Topology, InstalledCountriesShareBorders) {
    std::ifstream in(std::string(NIMBORA_WORLD_ATLAS_DIR) + "/countries-50m.json");
    std::ostringstream text;
    text << in.rdbuf();
    auto borders = decodeSharedArcs(text.str(), "countries");
    ASSERT_GT(borders.size(), 200u);
    // The France-Spain border runs along the Pyrenees; no border crosses the open Atlantic.
    auto crosses = [&](double latitude, double west, double east) {
        return std::any_of(borders.begin(), borders.end(), [&](const Line& b) {
            return b.south <= latitude && b.north >= latitude && b.west <= east && b.east >= west;
        });
    };
    EXPECT_TRUE(crosses(42.7, -1, 2));
    EXPECT_FALSE(crosses(40, -40, -30));
}

} // namespace
} // namespace ui::map
