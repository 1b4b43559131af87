/*
 * Runs blurAlpha() over small 8-bit alpha images: a wide blur must spread a block evenly and keep
 * its sum, and a tiny one must change nothing.
 */
#include "Blur.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <numeric>
#include <vector>

namespace ui::draw {
namespace {

TEST(Blur, SpreadsAPointLikeAGaussianAndKeepsItsMass) {
    constexpr int size = 81;
    std::vector<std::uint8_t> pixels(size * size, 0);
    // A 9 x 9 opaque block in the middle: enough mass to survive 8-bit rounding.
    for (int y = 36; y < 45; ++y)
        for (int x = 36; x < 45; ++x)
            pixels[y * size + x] = 255;
    long before = std::accumulate(pixels.begin(), pixels.end(), 0L);
    blurAlpha(pixels.data(), size, size, size, 4);
    long after = std::accumulate(pixels.begin(), pixels.end(), 0L);
    // The block sums to 81 * 255 = 20655, so rounding may cost or add about 620.
    EXPECT_NEAR(double(after), double(before), before * 0.03);
    auto at = [&](int x, int y) { return int(pixels[y * size + x]); };
    EXPECT_EQ(at(40 - 10, 40), at(40 + 10, 40)); // symmetric
    EXPECT_EQ(at(40, 40 - 10), at(40 + 10, 40));
    EXPECT_GT(at(40, 40), at(40 + 6, 40));
    EXPECT_GT(at(40 + 6, 40), at(40 + 12, 40));
    EXPECT_LT(at(40, 40), 255);
    // The corner lies 36 pixels from the block in both directions, nine times the sigma of 4, so
    // nothing visible may reach it.
    EXPECT_EQ(at(0, 0), 0);
}

TEST(Blur, TinySigmaLeavesTheImageAlone) {
    std::vector<std::uint8_t> pixels{0, 255, 0, 0};
    blurAlpha(pixels.data(), 4, 1, 4, 0.2);
    EXPECT_EQ(pixels, (std::vector<std::uint8_t>{0, 255, 0, 0}));
}

} // namespace
} // namespace ui::draw
