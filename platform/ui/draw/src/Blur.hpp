#pragma once

#include <cstdint>

namespace ui::draw {

// Blurs an 8-bit alpha image in place with three box passes per axis, which approximate a
// Gaussian of the given standard deviation in pixels. Outside the image counts as transparent.
void blurAlpha(std::uint8_t* pixels, int width, int height, int stride, double sigma);
// How many pixels away along each axis the image can still change a pixel's blurred value.
int blurReach(double sigma);

// A view of an 8-bit alpha image.
struct AlphaImage {
    const std::uint8_t* pixels;
    int width;
    int height;
    int stride;
};

} // namespace ui::draw
