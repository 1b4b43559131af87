/*
 * Pins down the map projection from both ends: coordinates to a unit world square and back, then a
 * region and frame to screen points and back. The pan and zoom cases compare the coordinate under
 * a screen point before and after the move, building a fresh viewport from the returned region.
 */
#include "ui/map/Projection.hpp"

#include <cmath>
#include <gtest/gtest.h>

namespace ui::map {
namespace {

constexpr Size phone{393, 852};
const MapRegion london{{51.5, -0.12}, {0.05, 0.05}};

void expectNear(MapCoordinate actual, MapCoordinate expected, double tolerance = 1e-9) {
    EXPECT_NEAR(actual.latitude, expected.latitude, tolerance);
    EXPECT_NEAR(actual.longitude, expected.longitude, tolerance);
}

TEST(Projection, WorldSquareCornersAndRoundTrip) {
    WorldPoint middle = toWorld({0, 0});
    EXPECT_DOUBLE_EQ(middle.x, 0.5);
    EXPECT_NEAR(middle.y, 0.5, 1e-12);
    // The world's y runs downwards, so the northern limit lands on 0 and the southern on 1.
    EXPECT_NEAR(toWorld({maxLatitude, -180}).y, 0, 1e-9);
    EXPECT_NEAR(toWorld({-maxLatitude, 180}).y, 1, 1e-9);
    EXPECT_DOUBLE_EQ(toWorld({90, 0}).y, toWorld({maxLatitude, 0}).y); // poles are clamped, not infinite
    for (MapCoordinate c :
         {MapCoordinate{51.5, -0.12}, MapCoordinate{-33.87, 151.21}, MapCoordinate{64.1, -21.9}})
        expectNear(fromWorld(toWorld(c)), c);
    // Mercator stretches north-south distances away from the equator.
    EXPECT_GT(toWorld({60, 0}).y - toWorld({61, 0}).y, toWorld({0, 0}).y - toWorld({1, 0}).y);
}

TEST(Projection, RegionFillsTheFrameAroundItsCentre) {
    Viewport view(london, phone);
    Point centre = view.point(london.center);
    EXPECT_NEAR(centre.x, phone.width / 2, 1e-9);
    EXPECT_NEAR(centre.y, phone.height / 2, 1e-9);
    // Both spans fit; on a tall frame the longitude span is the one that fills the width.
    Point east = view.point({51.5, -0.12 + 0.025});
    Point north = view.point({51.5 + 0.025, -0.12});
    EXPECT_NEAR(east.x, phone.width, 1e-6);
    // Half the latitude span is stretched by about 1 / cos 51.5° = 1.61, giving 196.5 * 1.61 = 316
    // of the 426 available above the centre, so north stays inside.
    EXPECT_GT(north.y, 0);
    expectNear(view.coordinate({100, 300}), view.coordinate(view.point(view.coordinate({100, 300}))));
}

TEST(Projection, PanKeepsWhatWasUnderThePointerUnderIt) {
    Point grabbed{100, 300};
    MapCoordinate under = Viewport(london, phone).coordinate(grabbed);
    MapRegion after = panned(london, phone, 40, -25);
    expectNear(Viewport(after, phone).coordinate({grabbed.x + 40, grabbed.y - 25}), under, 1e-9);
    EXPECT_EQ(after.span, london.span);
}

TEST(Projection, PanWrapsAcrossTheAntimeridianAndStopsAtThePoles) {
    MapRegion pacific{{0, 179.99}, {1, 1}};
    // One frame width is the whole 1° span, so the centre goes from 179.99 to 180.99, which wraps
    // to -179.01.
    MapRegion east = panned(pacific, phone, -phone.width, 0); // content moves left: the view goes east
    EXPECT_LT(east.center.longitude, -179);
    EXPECT_GE(east.center.longitude, -180);
    MapRegion north = panned(london, phone, 0, 1e9);
    EXPECT_NEAR(north.center.latitude, maxLatitude, 1e-6);
}

TEST(Projection, ZoomScalesTheSpanAboutTheAnchor) {
    Point anchor{300, 200};
    MapCoordinate under = Viewport(london, phone).coordinate(anchor);
    MapRegion in = zoomed(london, phone, 2, anchor);
    EXPECT_NEAR(in.span.longitudeDelta, 0.025, 1e-12);
    EXPECT_NEAR(in.span.latitudeDelta, 0.025, 1e-12);
    expectNear(Viewport(in, phone).coordinate(anchor), under, 1e-9);

    MapRegion world = zoomed(london, phone, 1e-6, anchor);
    // 0.05 / 1e-6 would be 50000 degrees, so the span stops at the full circle.
    EXPECT_EQ(world.span.longitudeDelta, 360);
    // A factor that cannot divide a span, zero or NaN, hands the region back unchanged.
    EXPECT_EQ(zoomed(london, phone, 0, anchor), london);
    EXPECT_EQ(zoomed(london, phone, std::nan(""), anchor), london);
}

TEST(Projection, VisibleBoxOfAWorldWideViewIsTheWholeWorld) {
    Viewport view({{20, 0}, {170, 360}}, phone);
    EXPECT_EQ(view.southWest().longitude, -180);
    EXPECT_EQ(view.northEast().longitude, 180);
    Viewport across({{0, 180}, {1, 1}}, phone);
    // The box runs from about 179.5 to -179.5, so west being greater than east marks a view across
    // the antimeridian.
    EXPECT_GT(across.southWest().longitude, across.northEast().longitude);
}

} // namespace
} // namespace ui::map
