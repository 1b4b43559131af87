/*
 * Lets the drawing tests compare a sampled colour with an expected one and prints both, with the
 * tolerance, when they differ.
 */
#pragma once

#include "ui/draw/Color.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>

namespace ui::draw {

inline std::ostream& operator<<(std::ostream& out, const Rgba& c) {
    return out << "rgba(" << c.r << ", " << c.g << ", " << c.b << ", " << c.a << ")";
}

// Colours compared per channel within a tolerance (antialiasing and 8-bit rounding).
inline testing::AssertionResult near(const Rgba& actual, const Rgba& expected, double tolerance = 0.03) {
    // The bounds are inclusive. Alpha does not weight the other channels, so two fully transparent
    // colours with different reds still count as different.
    bool close = std::abs(actual.r - expected.r) <= tolerance && std::abs(actual.g - expected.g) <= tolerance &&
                 std::abs(actual.b - expected.b) <= tolerance && std::abs(actual.a - expected.a) <= tolerance;
    if (close)
        return testing::AssertionSuccess();
    return testing::AssertionFailure() << actual << " is not within " << tolerance << " of " << expected;
}

} // namespace ui::draw
