/*
 * Softens an alpha image by averaging it over sliding windows, up to three times along the rows
 * and down the columns, each pass working on the last one's result. Running sums keep the cost per
 * pixel the same for any radius. blurAlpha() and blurReach() both take their widths from
 * boxRadii(), so the reach matches what the blur does.
 */
#include "Blur.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace ui::draw {
namespace {

// Half-widths of three boxes whose repeated application has the variance of the Gaussian.
std::array<int, 3> boxRadii(double sigma) {
    constexpr int passes = 3;
    // A window must be odd to centre on its pixel, so the first m passes take the odd width below
    // the ideal and the rest the one above. For sigma 2 the ideal is 4.12: widths 3 and 5, m = 2,
    // radii 1, 1, 2.
    double ideal = std::sqrt(12 * sigma * sigma / passes + 1);
    int lower = int(std::floor(ideal));
    if (lower % 2 == 0)
        --lower;
    int upper = lower + 2;
    double m = std::round((12 * sigma * sigma - passes * lower * lower - 4 * passes * lower - 3 * passes) /
                          (-4 * lower - 4));
    std::array<int, 3> radii{};
    for (int i = 0; i < passes; ++i)
        radii[i] = ((i < m ? lower : upper) - 1) / 2;
    return radii;
}

// A division by the window length as a multiplication (16-bit fixed point), rounding to nearest.
struct Divider {
    std::uint32_t reciprocal;
    explicit Divider(int window) : reciprocal((1u << 16) / std::uint32_t(window)) {}
    std::uint8_t operator()(std::uint32_t sum) const {
        // The sum is at most 255 times the window, so the product fits 32 bits. For a window of 5
        // the reciprocal is 13107, and a sum of 1275 gives 255 again only thanks to the added
        // half.
        return std::uint8_t(std::min<std::uint32_t>(255, (sum * reciprocal + (1u << 15)) >> 16));
    }
};

// One running-sum box pass along each row, through `line` scratch.
void boxRows(std::uint8_t* pixels, int width, int height, int stride, int radius, std::vector<std::uint8_t>& line) {
    Divider divide(2 * radius + 1);
    line.resize(width);
    for (int y = 0; y < height; ++y) {
        std::uint8_t* row = pixels + y * stride;
        // The copy keeps the original values, which are still subtracted after their place in the
        // row has been overwritten. Pixels beyond the ends add nothing while the divisor stays the
        // full window: 0, 255, 0 with radius 1 becomes 85, 85, 85.
        std::copy(row, row + width, line.begin());
        std::uint32_t sum = 0;
        for (int i = 0; i < radius && i < width; ++i)
            sum += line[i];
        for (int x = 0; x < width; ++x) {
            if (x + radius < width)
                sum += line[x + radius];
            if (x - radius - 1 >= 0)
                sum -= line[x - radius - 1];
            row[x] = divide(sum);
        }
    }
}

// One running-sum box pass down the columns, a whole row at a time (cache friendly).
void boxColumns(std::uint8_t* pixels, int width, int height, int stride, int radius,
                std::vector<std::uint8_t>& copy, std::vector<std::uint32_t>& sums) {
    Divider divide(2 * radius + 1);
    // Reads whole strides, so the last row's padding must be in the buffer too.
    copy.assign(pixels, pixels + std::size_t(height) * stride);
    sums.assign(width, 0);
    for (int y = 0; y < radius && y < height; ++y)
        for (int x = 0; x < width; ++x)
            sums[x] += copy[y * stride + x];
    for (int y = 0; y < height; ++y) {
        if (y + radius < height) {
            const std::uint8_t* entering = copy.data() + (y + radius) * stride;
            for (int x = 0; x < width; ++x)
                sums[x] += entering[x];
        }
        if (y - radius - 1 >= 0) {
            const std::uint8_t* leaving = copy.data() + (y - radius - 1) * stride;
            for (int x = 0; x < width; ++x)
                sums[x] -= leaving[x];
        }
        std::uint8_t* row = pixels + y * stride;
        for (int x = 0; x < width; ++x)
            row[x] = divide(sums[x]);
    }
}

} // namespace

int blurReach(double sigma) {
    if (sigma < 0.5)
        return 0;
    int reach = 0;
    // Each pass carries a pixel's effect further by its radius: sigma 2 gives 1 + 1 + 2 = 4.
    for (int radius : boxRadii(sigma))
        reach += std::max(0, radius);
    return reach;
}

void blurAlpha(std::uint8_t* pixels, int width, int height, int stride, double sigma) {
    if (sigma < 0.5 || width <= 0 || height <= 0)
        return;
    std::vector<std::uint8_t> line, copy;
    std::vector<std::uint32_t> sums;
    for (int radius : boxRadii(sigma)) {
        if (radius <= 0)
            continue;
        boxRows(pixels, width, height, stride, radius, line);
        boxColumns(pixels, width, height, stride, radius, copy, sums);
    }
}

} // namespace ui::draw
