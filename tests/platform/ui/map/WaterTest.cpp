#include "Water.hpp"

#include "Clipping.hpp"
#include "WaterFile.hpp"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

namespace ui::map {
namespace {

std::filesystem::path scratch(const char* name) {
    const char* dir = std::getenv("NIMBORA_SNAPSHOT_DIR");
    return std::filesystem::path(dir ? dir : ".") / name;
}

TEST(WaterFile, ReadsWhatWasWrittenAndNothingOfADamagedFile) {
    const std::vector<WaterFeature> features{
        {WaterFeature::ring, 2, {34'000'000, -1'000'000, 34'500'000, -1'000'000, 34'500'000, -500'000}},
        {WaterFeature::line, 4, {-179'000'000, 5'000'000, 181'000'000, 5'000'000}},
    };
    auto path = scratch("water-test.bin");
    ASSERT_TRUE(writeWaterFile(path, features));
    auto read = readWaterFile(path);
    ASSERT_TRUE(read);
    ASSERT_EQ(read->size(), 2u);
    EXPECT_EQ((*read)[0].kind, WaterFeature::ring);
    EXPECT_EQ((*read)[1].rank, 4);
    EXPECT_EQ((*read)[1].lonLat, features[1].lonLat);

    auto size = std::filesystem::file_size(path);
    std::filesystem::resize_file(path, size - 4); // the last point cut short
    EXPECT_FALSE(readWaterFile(path));
    std::ofstream(path, std::ios::binary) << "NMWATER0";
    EXPECT_FALSE(readWaterFile(path));
    EXPECT_FALSE(readWaterFile(scratch("no-such-water.bin")));
}

TEST(Water, TheConvertedFileHoldsTheGreatLakesAndRivers) {
    const auto& all = lakes();
    // Lake Victoria, whole: its pieces from GSHHG's 2° bins are joined back into one ring.
    bool victoria = std::any_of(all.begin(), all.end(), [](const Polygon& lake) {
        return lake.west < 32 && lake.east > 34.5 && lake.south < -2.5 && lake.north > 0.3 && lake.north < 1;
    });
    EXPECT_TRUE(victoria);
    for (const Polygon& lake : all) {
        const Ring& ring = lake.rings.front();
        ASSERT_GE(ring.size(), 3u);
        // Closed where it began, also the lakes across the Greenwich meridian, where GSHHG's bins
        // start again at 0°.
        EXPECT_NEAR(ring.front().latitude, ring.back().latitude, 1e-3);
        EXPECT_NEAR(ring.front().longitude, ring.back().longitude, 1e-3) << lake.west << " " << lake.south;
        EXPECT_GE(lake.west, -180);
        EXPECT_LT(lake.west, 180);
    }
    EXPECT_GT(rivers().size(), 1000u);
}

TEST(Clipping, AnOpenLineKeepsOnlyItsRunsInsideTheBox) {
    const Rect box{{0, 0}, {10, 10}};
    // In, out across the right side, back in: two runs, cut where the line meets the side.
    auto runs = clipLine({{5, 5}, {15, 5}, {15, 8}, {5, 8}}, box);
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_EQ(runs[0], (std::vector<Point>{{5, 5}, {10, 5}}));
    EXPECT_EQ(runs[1], (std::vector<Point>{{10, 8}, {5, 8}}));
    // A segment passing through the box from outside to outside, and one wholly outside.
    runs = clipLine({{-5, 5}, {15, 5}, {20, 20}}, box);
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(runs[0], (std::vector<Point>{{0, 5}, {10, 5}}));
    EXPECT_TRUE(clipLine({{-5, -5}, {-1, 20}}, box).empty());
}

} // namespace
} // namespace ui::map
