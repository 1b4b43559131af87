/*
 * Shorelines cut into square bins become fillable rings through landRings, are thinned by
 * simplified and are stored and read back through LandFile; each step is tested on small hand-made
 * shapes. Closed rings are checked by asking whether chosen points fall on land, so the vertex a
 * ring starts from and the order of the rings don't matter. Thinned and stored rings are compared
 * point by point, because there the exact vertices count.
 */
#include "LandFile.hpp"
#include "ShoreBins.hpp"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

namespace ui::map {
namespace {

// Bin coordinates run from 0 to this value on both axes, with y growing to the north.
constexpr std::uint16_t E = binEdge;

// Under the even-odd rule, as the map fills a bin's rings.
bool inside(const BinLand& rings, double x, double y) {
    // Follows a ray from the point towards greater x and flips the answer at each side it crosses.
    // All rings share the one flag, so a ring inside another cuts a hole. In a square from 0 to
    // 10, the ray from (5, 5) crosses only the right side, one flip, hence inside.
    bool in = false;
    // Starting j at the last vertex includes the side that closes the ring. For an empty ring its
    // value wraps round, but the loop then never runs.
    for (const BinRing& ring : rings)
        for (std::size_t i = 0, j = ring.size() - 1; i < ring.size(); j = i++) {
            double xi = ring[i].x, yi = ring[i].y, xj = ring[j].x, yj = ring[j].y;
            // A side counts only if exactly one end is above y. That leaves out level sides, which
            // would divide by zero, and counts a vertex shared by two sides just once when the
            // ring passes through it.
            if ((yi > y) != (yj > y) && x < (xj - xi) * (y - yi) / (yj - yi) + xi)
                in = !in;
        }
    return in;
}

struct Probe {
    double x, y;
    bool land;
};

TEST(ShoreBins, RunsAreClosedCounterClockwiseAlongTheBinsSides) {
    constexpr std::uint16_t q = E / 4, h = E / 2, tq = 3 * (E / 4);
    // Land lies to the left of a run's direction: northwards along x = h it is the western half.
    // An island's piece repeats its first point at the end and sets the flag after its points.
    // With no pieces at all, landAtCorners alone decides whether the whole bin is land.
    struct Case {
        const char* what;
        std::vector<ShorePiece> pieces;
        bool landAtCorners;
        std::vector<Probe> probes;
    } cases[] = {
        {"a coast from south to north, land to its west",
         {{{{h, 0}, {h, E}}}},
         false,
         {{q, q, true}, {q, tq, true}, {tq, q, false}, {tq, tq, false}}},
        {"the same coast from north to south: land to its east",
         {{{{h, E}, {h, 0}}}},
         true,
         {{q, q, false}, {tq, tq, true}}},
        {"a cape from the south side, closed along that side without corners",
         {{{{tq, 0}, {h, h}, {q, 0}}}},
         false,
         {{h, q, true}, {h, tq, false}, {10, 10, false}, {E - 10, 10, false}}},
        {"a bay into land: closed round all four corners",
         {{{{q, 0}, {h, h}, {tq, 0}}}},
         true,
         {{h, q, false}, {h, tq, true}, {10, 10, true}, {E - 10, E - 10, true}}},
        {"a strait between two shores: two rings",
         {{{{q, 0}, {q, E}}}, {{{tq, E}, {tq, 0}}}},
         false,
         {{10, h, true}, {h, h, false}, {E - 10, h, true}}},
        {"an isthmus between two seas: the two runs make one ring",
         {{{{q, E}, {q, 0}}}, {{{tq, 0}, {tq, E}}}},
         false,
         {{10, h, false}, {h, h, true}, {E - 10, h, false}}},
        {"a run entering on the south side and leaving on the west: closed past the corner between",
         {{{{20000, 0}, {h, h}, {0, 20000}}}},
         false,
         {{3, 3, true}, {q, q, true}, {h, tq, false}, {E - 10, E - 10, false}}},
        {"an island in a sea bin",
         {{{{q, q}, {tq, q}, {h, tq}, {q, q}}, true}},
         false,
         {{h, h, true}, {10, 10, false}}},
        {"a land bin no shore crosses", {}, true, {{10, 10, true}, {h, h, true}}},
        {"a sea bin no shore crosses", {}, false, {{10, 10, false}, {h, h, false}}},
    };
    for (const Case& c : cases) {
        BinLand rings = landRings(c.pieces, c.landAtCorners);
        for (const Probe& p : c.probes)
            EXPECT_EQ(inside(rings, p.x, p.y), p.land) << c.what << " at (" << p.x << ", " << p.y << ")";
    }
}

TEST(ShoreBins, SimplerDetailsKeepThePointsOnTheSidesAndDropSmallIslands) {
    // A coast from south to north that wiggles by 3 units, then runs out to a cape 1000 units east.
    BinRing coast{{1000, 0}, {1003, 100}, {1000, 200}, {2000, 300}, {1000, 400}, {1000, E}, {0, E}, {0, 0}};
    BinRing islet{{5000, 5000}, {5010, 5000}, {5005, 5008}};
    BinRing island{{20000, 20000}, {30000, 20000}, {25000, 30000}};
    // The tolerance is in bin units. The point at (1003, 100) is 3 off the straight coast and
    // goes, while the cape is 1000 off and stays, and the points at its foot stay with it because
    // a straight line from the side to the cape's tip would pass far from them.
    BinLand simple = simplified({coast, islet, island}, 10);
    ASSERT_EQ(simple.size(), 2u) << "the islet within the tolerance is left out";
    EXPECT_EQ(simple[0],
              (BinRing{{1000, 0}, {1000, 200}, {2000, 300}, {1000, 400}, {1000, E}, {0, E}, {0, 0}}))
        << "the wiggle goes, the cape and every point on the sides stay";
    EXPECT_EQ(simple[1], island);
}

std::filesystem::path scratch(const char* name) {
    const char* dir = std::getenv("NIMBORA_SNAPSHOT_DIR");
    return std::filesystem::path(dir ? dir : ".") / name;
}

TEST(LandFile, ReadsEachBinOfEachDetailAndNothingOfADamagedFile) {
    const BinRing square{{0, 0}, {E, 0}, {E, E}, {0, E}};
    const BinRing cape{{100, 0}, {200, 300}, {300, 0}};
    // Two columns and one row, at two details with tolerances 0 and 64. The 120 is read back as a
    // side of 2. The second bin of the second detail is empty on purpose.
    LandGrid grid{2, 1, 120, {{0, {{square}, {cape, square}}}, {64, {{square}, {}}}}};
    auto path = scratch("land-test.bin");
    ASSERT_TRUE(writeLandFile(path, grid));
    auto file = LandFile::open(path);
    ASSERT_TRUE(file);
    EXPECT_EQ(file->columns(), 2u);
    EXPECT_EQ(file->rows(), 1u);
    EXPECT_EQ(file->side(), 2);
    ASSERT_EQ(file->details(), 2u);
    // The tolerance is stored in bin units and read back in the unit of the side: 64 parts of E,
    // times a side of 2.
    EXPECT_NEAR(file->tolerance(1), 64 * 2.0 / E, 1e-12);
    EXPECT_EQ(file->bin(0, 1), (BinLand{cape, square}));
    EXPECT_EQ(file->bin(1, 0), (BinLand{square}));
    EXPECT_EQ(file->bin(1, 1), BinLand{}) << "a bin without land";
    // An index past the end gives no value at all, unlike a bin without land, which gives an empty
    // list.
    EXPECT_FALSE(file->bin(2, 0));
    EXPECT_FALSE(file->bin(0, 2));

    // The last bin with any land is bin 0 of detail 1, so cutting two bytes harms only that
    // record. Opening checks the index, and each record is checked when it is read, so the other
    // bins still come back whole.
    auto size = std::filesystem::file_size(path);
    std::filesystem::resize_file(path, size - 2); // the last record's last point cut short
    file = LandFile::open(path);
    ASSERT_TRUE(file) << "the index is whole";
    EXPECT_FALSE(file->bin(1, 0));
    EXPECT_EQ(file->bin(0, 1), (BinLand{cape, square}));

    std::filesystem::resize_file(path, 40); // within the index
    EXPECT_FALSE(LandFile::open(path));
    // Counts of bins no file of its size can hold.
    std::ofstream(path, std::ios::binary | std::ios::trunc)
        .write("NMLAND02\xff\xff\xff\x0f\xff\xff\xff\x0f\x78\0\0\0\1\0\0\0", 24);
    // The bytes above are written with an explicit length because the literal contains zeros,
    // which would end it as a C string.
    EXPECT_FALSE(LandFile::open(path));
    // The temporary stream closes at the end of this statement, so its bytes are in the file
    // before it is opened below.
    std::ofstream(path, std::ios::binary | std::ios::trunc) << "NMLAND01";
    EXPECT_FALSE(LandFile::open(path));
    EXPECT_FALSE(LandFile::open(scratch("no-such-land.bin")));
}

} // namespace
} // namespace ui::map
