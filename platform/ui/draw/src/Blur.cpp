#include "Blur.hpp"

#include <array>
#include <cmath>
#include <vector>

namespace ui::draw {
namespace {

// Half-widths of three boxes whose repeated application has the variance of the Gaussian.
std::array<int, 3> boxRadii(double sigma) {
    constexpr int passes = 3;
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

// One running-sum box pass along a line of `count` samples `step` apart, through `line` scratch.
void boxLine(std::uint8_t* first, int count, int step, int radius, std::vector<std::uint8_t>& line) {
    line.resize(count);
    for (int i = 0; i < count; ++i)
        line[i] = first[i * step];
    int window = 2 * radius + 1;
    int sum = 0;
    for (int i = 0; i < radius && i < count; ++i)
        sum += line[i];
    for (int i = 0; i < count; ++i) {
        int entering = i + radius;
        int leaving = i - radius - 1;
        if (entering < count)
            sum += line[entering];
        if (leaving >= 0)
            sum -= line[leaving];
        first[i * step] = std::uint8_t((sum + window / 2) / window);
    }
}

} // namespace

void blurAlpha(std::uint8_t* pixels, int width, int height, int stride, double sigma) {
    if (sigma < 0.5 || width <= 0 || height <= 0)
        return;
    std::vector<std::uint8_t> line;
    for (int radius : boxRadii(sigma)) {
        if (radius <= 0)
            continue;
        for (int y = 0; y < height; ++y)
            boxLine(pixels + y * stride, width, 1, radius, line);
        for (int x = 0; x < width; ++x)
            boxLine(pixels + x, height, stride, radius, line);
    }
}

} // namespace ui::draw
