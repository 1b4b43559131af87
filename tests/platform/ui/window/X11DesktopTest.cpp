#include "X11Desktop.hpp"

#include <gtest/gtest.h>

// How the desktop's scale is read from what the user and the desktop publish.
namespace {

struct ScaleCase {
    const char* gdkScale;
    const char* resources;
    int scale;
};

TEST(DesktopScale, FollowsGdkScaleElseXftDpiToTheNearestWholeScale) {
    const ScaleCase cases[] = {
        {nullptr, nullptr, 1},
        {nullptr, "", 1},
        {nullptr, "Xft.dpi: 96\n", 1},
        {nullptr, "Xft.dpi: 192\n", 2},
        {nullptr, "Xft.antialias: 1\nXft.dpi:\t288\nXft.hinting: 1\n", 3},
        {nullptr, "Xft.dpi: 120\n", 1},   // 1.25
        {nullptr, "Xft.dpi: 144\n", 2},   // 1.5 goes up
        {nullptr, "Xft.dpi: 72\n", 1},    // never below 1x
        {nullptr, "Xft.dpi: many\n", 1},  // not a number
        {nullptr, "Xcursor.size: 48\n", 1},
        {"2", "Xft.dpi: 96\n", 2},
        {"1", "Xft.dpi: 192\n", 1},
        {"", "Xft.dpi: 192\n", 2},        // set but empty: no override
        {"1.5", "Xft.dpi: 192\n", 2},     // not a whole number
        {"0", "Xft.dpi: 192\n", 2},
        {"-2", "Xft.dpi: 192\n", 2},
        {"3", nullptr, 3},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ui::x11::scaleFrom(c.gdkScale, c.resources), c.scale)
            << "GDK_SCALE=" << (c.gdkScale ? c.gdkScale : "(unset)") << " resources=" << (c.resources ? c.resources : "(none)");
}

} // namespace
