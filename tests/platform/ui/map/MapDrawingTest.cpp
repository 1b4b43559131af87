/*
 * Maps of known places are drawn into PNG files, and the pixels under given coordinates are
 * compared with the colours of land, water, borders and pins. A Viewport made with the same region
 * and screen size as the drawn map turns each coordinate into the point to read, so the two must
 * agree. The gesture tests send drags and wheel turns through WindowControls and compare the bound
 * region with the result of panned or zoomed. Hosts are settled before a snapshot is taken or a
 * region is read. Town labels and gazetteer searches are tested without drawing.
 */
#include "TownLabels.hpp"
#include "geo/Gazetteer.hpp"
#include "ui/TestHost.hpp"
#include "ui/View.hpp"
#include "ui/WindowControls.hpp"
#include "ui/layout/Renderer.hpp"
#include "ui/map/MapView.hpp"
#include "ui/map/Projection.hpp"

#include <cairo.h>
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace ui::map {
namespace {

// Channels run from 0 to 255. They are signed so that differences can be negative and so that -1
// can mark a point outside the picture.
struct Pixel {
    int r, g, b;
};

// Reads the pixel at (x, y) points of a 2x snapshot.
class Snapshot {
public:
    // Cairo hands back an error surface when the file can't be read, never null, so the other
    // methods can be called on it and valid tells the two apart.
    explicit Snapshot(const std::string& path) : surface(cairo_image_surface_create_from_png(path.c_str())) {}
    ~Snapshot() { cairo_surface_destroy(surface); }
    // The surface is destroyed once by its owner; a copy would destroy it a second time.
    Snapshot(const Snapshot&) = delete;
    Snapshot& operator=(const Snapshot&) = delete;
    bool valid() const { return cairo_surface_status(surface) == CAIRO_STATUS_SUCCESS; }
    Pixel at(double x, double y) const {
        int width = cairo_image_surface_get_width(surface), height = cairo_image_surface_get_height(surface);
        // Checked before any address is worked out. An unreadable file has size 0, so every read
        // from it ends here with a test failure instead of touching memory.
        if (x < 0 || y < 0 || x * 2 >= width || y * 2 >= height) {
            ADD_FAILURE() << "(" << x << ", " << y << ") lies outside the snapshot";
            return {-1, -1, -1};
        }
        // Cairo requires a flush before its pixels are read directly.
        cairo_surface_flush(surface);
        auto* data = cairo_image_surface_get_data(surface);
        int stride = cairo_image_surface_get_stride(surface);
        // Rows are stride bytes apart, which may be more than the width needs, and a pixel takes 4
        // bytes. The point (10.25, 3) is row 6, column 20. Each pixel is one 32-bit word with red
        // in bits 16 to 23, then green, then blue.
        auto px = *reinterpret_cast<const std::uint32_t*>(data + int(y * 2) * stride + int(x * 2) * 4);
        return {int(px >> 16 & 0xff), int(px >> 8 & 0xff), int(px & 0xff)};
    }

private:
    cairo_surface_t* surface;
};

std::string snapshotPath(const std::string& name) {
    const char* dir = std::getenv("NIMBORA_SNAPSHOT_DIR");
    return (std::filesystem::path(dir ? dir : ".") / name).string();
}

void expectColour(Pixel p, int r, int g, int b, const char* what) {
    EXPECT_NEAR(p.r, r, 6) << what;
    EXPECT_NEAR(p.g, g, 6) << what;
    EXPECT_NEAR(p.b, b, 6) << what;
}

struct MapScreen {
    // The map works on a binding to this state, so a gesture changes the region held here.
    ui::State<MapRegion> region{MapRegion{{50, 0}, {30, 30}}};
    ui::Node body() const {
        return ui::Map({.region = region.binding(),
                        .showsUserLocation = true,
                        .userLocation = MapCoordinate{40.4, -3.7},
                        .annotations = {{"pin", {51.5, -0.12}, Color::blue()}}})
            .ignoresSafeArea();
    }
};

class MapDrawing : public ::testing::Test {
protected:
    // Runs before each test of this fixture, and so before any host builds a map.
    void SetUp() override { install(); }
};

TEST_F(MapDrawing, LandWaterUserPositionAndPin) {
    ui::TestHost host(ui::view<MapScreen>());
    ui::Renderer renderer(host.runtime());
    host.settle();
    std::string path = snapshotPath("map-pin.png");
    ASSERT_TRUE(renderer.snapshot(path));
    Snapshot shot(path);
    ASSERT_TRUE(shot.valid());
    // The map ignores the safe area and fills the whole window, which is why the full screen size
    // is used here.
    Viewport view({{50, 0}, {30, 30}}, {393, 852});

    // The extra dy moves the reading down by that many points, for marks drawn at a fixed distance
    // from their place.
    auto at = [&](MapCoordinate c, double dy = 0) {
        Point p = view.point(c);
        return shot.at(p.x, p.y + dy);
    };
    expectColour(at({46, -10}), 0xAA, 0xD3, 0xDF, "Atlantic is water");
    expectColour(at({47, 2.5}), 0xF2, 0xEF, 0xE9, "France is land");
    expectColour(at({40.4, -3.7}), 0x00, 0x7A, 0xFF, "user position is a blue dot");
    // The pin's head stands above the place, tinted.
    expectColour(at({51.5, -0.12}, -22 + 3), 0x00, 0x7A, 0xFF, "pin head");
}

TEST_F(MapDrawing, ADragInTheWindowPansTheBoundRegionInMercator) {
    ui::TestHost host(ui::view<MapScreen>());
    ui::Renderer renderer(host.runtime());
    host.settle();
    ui::WindowControls controls(host.runtime());
    // The binding is taken from the laid-out map's own properties, so it reads the same state that
    // the gestures write.
    auto region = host.find({.role = ui::Role::map}).element().props<MapProps>().region;
    const MapRegion before = region.get();
    // The end point is the start plus the movement: 200 + 40 and 400 + 30, all in one step.
    controls.handle(ui::Drag{.startX = 200, .startY = 400, .x = 240, .y = 430, .dx = 40, .dy = 30});
    host.settle();
    // Exact equality is possible because the expected region comes from the same function of the
    // same numbers. The latitude check below tests the direction without relying on that function.
    EXPECT_EQ(region.get(), panned(before, {393, 852}, 40, 30));
    EXPECT_GT(region.get().center.latitude, before.center.latitude); // dragged down: the view goes north
}

TEST_F(MapDrawing, ControlWheelZoomsAboutThePointerAndAPlainWheelPans) {
    ui::TestHost host(ui::view<MapScreen>());
    ui::Renderer renderer(host.runtime());
    host.settle();
    ui::WindowControls controls(host.runtime());
    auto region = host.find({.role = ui::Role::map}).element().props<MapProps>().region;
    const MapRegion before = region.get();
    // A turn of 200 is expected to zoom by a factor of 2, halving the longitude span from 30 to 15
    // degrees, with the place under (100, 300) held still.
    controls.handle(ui::Wheel{.x = 100, .y = 300, .dy = -200, .zoom = true}); // towards the content: in
    host.settle();
    EXPECT_EQ(region.get(), zoomed(before, {393, 852}, 2, {100, 300}));
    EXPECT_NEAR(region.get().span.longitudeDelta, before.span.longitudeDelta / 2, 1e-9);
    const MapRegion zoomedIn = region.get();
    // The wheel's sign is opposite to a drag's: turning by 50 pans the map by -50. The comparison
    // starts from the zoomed region, since both events act on the same state.
    controls.handle(ui::Wheel{.x = 100, .y = 300, .dy = 50});
    host.settle();
    EXPECT_EQ(region.get(), panned(zoomedIn, {393, 852}, 0, -50));
}

struct BeringScreen {
    ui::State<MapRegion> region{MapRegion{{64, 180}, {20, 20}}};
    ui::Node body() const { return ui::Map({.region = region.binding()}).ignoresSafeArea(); }
};

TEST_F(MapDrawing, LandOnBothSidesOfTheAntimeridian) {
    ui::TestHost host(ui::view<BeringScreen>());
    ui::Renderer renderer(host.runtime());
    host.settle();
    std::string path = snapshotPath("map-bering.png");
    ASSERT_TRUE(renderer.snapshot(path));
    Snapshot shot(path);
    // The view is centred on 180 degrees, so longitude -172 has to land 8 degrees to the right of
    // the centre and not far off to the left.
    Viewport view({{64, 180}, {20, 20}}, {393, 852});
    auto at = [&](MapCoordinate c) {
        Point p = view.point(c);
        return shot.at(p.x, p.y);
    };
    expectColour(at({66, 175}), 0xF2, 0xEF, 0xE9, "Chukotka west of 180");
    expectColour(at({66.5, -172}), 0xF2, 0xEF, 0xE9, "Chukotka east of 180");
    expectColour(at({58, 180}), 0xAA, 0xD3, 0xDF, "Bering Sea");
}

// Draws a still map of `region` on the phone-sized screen and keeps its snapshot.
struct StillMap {
    MapRegion region;
    ui::Node body() const {
        return ui::Map({.region = ui::Binding<MapRegion>::constant(region)}).ignoresSafeArea();
    }
};

class Drawn {
public:
    // The host and renderer live only as long as this constructor; afterwards the picture is read
    // from the file. Maps drawn by one test therefore need different names.
    Drawn(MapRegion region, const std::string& name) : view(region, {393, 852}), path(snapshotPath(name)) {
        ui::TestHost host(ui::view<StillMap>(StillMap{region}));
        ui::Renderer renderer(host.runtime());
        host.settle();
        // A fatal assertion can't be used in a constructor, so a failed snapshot is recorded here
        // and the readings that follow report it too.
        EXPECT_TRUE(renderer.snapshot(path));
        shot = std::make_unique<Snapshot>(path);
    }
    Pixel at(MapCoordinate c, double dx = 0, double dy = 0) const {
        Point p = view.point(c);
        return shot->at(p.x + dx, p.y + dy);
    }
    Viewport view;

private:
    std::string path;
    std::unique_ptr<Snapshot> shot;
};

const MapRegion kisumu{{-0.0917, 34.768}, {0.05, 0.05}};

TEST_F(MapDrawing, LakesAreWaterFromTheCountryToTheCity) {
    // The regions span from 0.3 to 6 degrees, so that lakes are checked on outlines of differing
    // detail.
    struct Case {
        MapRegion region;
        MapCoordinate lake;
        const char* snapshot;
    } cases[] = {
        {{kisumu.center, {0.3, 0.3}}, {-0.25, 34.7}, "map-lake-kisumu.png"}, // Winam Gulf, south of the city
        {{{-1, 33}, {6, 6}}, {-1.5, 33}, "map-lake-victoria.png"},           // the middle of Lake Victoria
        {{{46.5, 6.6}, {1, 1}}, {46.45, 6.6}, "map-lake-geneva.png"},
    };
    for (const Case& c : cases) {
        Drawn map(c.region, c.snapshot);
        expectColour(map.at(c.lake), 0xAA, 0xD3, 0xDF, c.snapshot);
    }
    Drawn map(kisumu, "map-kisumu.png");
    // At the closest zoom the land beside the gulf must not be flooded along with it.
    expectColour(map.at({-0.09, 34.775}), 0xF2, 0xEF, 0xE9, "Kisumu itself is land");
}

TEST_F(MapDrawing, ACityOnTheCoastShowsItsShoresFromItsOwnZoomOut) {
    // Mombasa's old town lies on an island between Kilindini Harbour, which widens into Port Reitz to
    // the west, and the open Indian Ocean; each spot lies half a kilometre or more from the shore.
    const MapCoordinate mombasa{-4.05, 39.66};
    // Some spots lie further from the centre than half the latitude span, such as -4.09, which is
    // 0.04 south of it. They are still in the picture because the window is more than twice as
    // high as it is wide.
    Drawn city({mombasa, {0.05, 0.05}}, "map-mombasa.png");
    Drawn around({mombasa, {0.2, 0.2}}, "map-mombasa-around.png");
    // The cases refer to the two pictures above, so each is drawn once and shared by several
    // spots.
    struct Case {
        const Drawn& map;
        MapCoordinate at;
        bool land;
        const char* what;
    } cases[] = {
        {city, {-4.055, 39.665}, true, "the middle of Mombasa Island"},
        {city, {-4.068, 39.646}, false, "Kilindini Harbour between the island and the mainland"},
        {city, {-4.09, 39.68}, false, "the Indian Ocean off Likoni"},
        {around, {-4.055, 39.60}, false, "Port Reitz"},
        {around, {-4.02, 39.60}, true, "the mainland north of Port Reitz"},
        {around, {-4.15, 39.75}, false, "the open ocean east of the coast"},
    };
    for (const Case& c : cases) {
        if (c.land)
            expectColour(c.map.at(c.at), 0xF2, 0xEF, 0xE9, c.what);
        else
            expectColour(c.map.at(c.at), 0xAA, 0xD3, 0xDF, c.what);
    }
}

TEST_F(MapDrawing, LandMeetsAcrossTheSidesOfItsBinsWithoutASeam) {
    // Southern Chile from afar: the fjords' land is split in 2° bins along the 46th parallel, and
    // inland of the coast that parallel is plain land however the outlines are thinned.
    Drawn map({{-50, -75}, {18, 18}}, "map-patagonia.png");
    // With 18 degrees across 393 points, a step of 0.02 is about 0.44 point, less than a pixel, so
    // no column is skipped. The half-point offsets also read the pixel rows above and below, where
    // a seam might fall.
    for (double lon = -73.4; lon <= -72.1; lon += 0.02)
        for (double dy : {-0.5, 0.0, 0.5})
            expectColour(map.at({-46, lon}, 0, dy), 0xF2, 0xEF, 0xE9, "along the 46th parallel");
}

// The pixel nearest in colour to `ink` within `reach` points above and below `c`.
int nearestInk(const Drawn& map, MapCoordinate c, double reach, Pixel ink) {
    // Starts above any possible distance, which is at most 3 x 255 = 765. The distance is the sum
    // of the differences in the three channels, so 0 is an exact match.
    int best = 1 << 30;
    // The search is vertical because a thin line may fall a pixel or two away from the computed
    // point. A reach of 3 gives 13 readings.
    for (double dy = -reach; dy <= reach; dy += 0.5) {
        Pixel p = map.at(c, 0, dy);
        best = std::min(best, std::abs(p.r - ink.r) + std::abs(p.g - ink.g) + std::abs(p.b - ink.b));
    }
    return best;
}

TEST_F(MapDrawing, BordersBetweenCountriesAreDrawn) {
    const Pixel border{0xAE, 0x9F, 0xB8};
    // Egypt and Sudan meet along the 22nd parallel; the desert on either side is plain land.
    Drawn map({{22, 28}, {4, 4}}, "map-border.png");
    // Plain land differs from the border ink by 68 + 80 + 49 = 197 and water by 4 + 52 + 39 = 95,
    // so neither can pass for a border under a limit of 30.
    EXPECT_LT(nearestInk(map, {22, 28}, 3, border), 30) << "the Egypt-Sudan border";
    expectColour(map.at({23, 28}), 0xF2, 0xEF, 0xE9, "Egypt away from the border");
    // Land between two countries only: the Kenya-Uganda border south of Mount Elgon, at a city's zoom.
    Drawn close({{0.5, 34.1}, {0.3, 0.3}}, "map-border-close.png");
    int nearest = 1 << 30;
    // This border is crossed from west to east, so the scan runs along a parallel. At 0.3 degrees
    // across 393 points a step of 0.0002 is about a quarter of a point, fine enough to meet a line
    // one pixel wide.
    for (double lon = 33.95; lon <= 34.25; lon += 0.0002)
        nearest = std::min(nearest, nearestInk(close, {0.5, lon}, 1, border));
    EXPECT_LT(nearest, 30) << "the Kenya-Uganda border";
}

TEST(TownLabels, ACityViewLabelsItsNeighbouringTownsWithoutOverlaps) {
    struct Case {
        MapRegion region;
        std::size_t atLeast;
        const char* what;
    } cases[] = {
        {{{35.895, 14.5}, {0.05, 0.05}}, 15, "Valletta and the towns around its harbour"},
        {{{-0.0917, 34.768}, {0.5, 0.5}}, 5, "Kisumu and its neighbours"},
        {{{0.5, 37.5}, {8, 8}}, 15, "Kenya"},
    };
    for (const Case& c : cases) {
        Viewport view(c.region, {393, 852});
        const auto& labels = townLabels(view);
        // A minimum count keeps the overlap check below meaningful, as an empty list of labels
        // would pass it.
        EXPECT_GE(labels.size(), c.atLeast) << c.what;
        for (std::size_t i = 0; i < labels.size(); ++i) {
            // Starting after i compares each pair once and never a label with itself.
            for (std::size_t j = i + 1; j < labels.size(); ++j) {
                const Rect &a = labels[i].box, &b = labels[j].box;
                // Two boxes are apart if one ends before the other begins on either axis. Touching
                // is allowed: boxes from 10 to 50 and from 50 to 90 do not overlap.
                bool apart = a.maxX() <= b.minX() || b.maxX() <= a.minX() || a.maxY() <= b.minY() ||
                             b.maxY() <= a.minY();
                EXPECT_TRUE(apart) << c.what << ": " << labels[i].name << " and " << labels[j].name;
            }
        }
    }
}

TEST(TownsIn, LargestTownsOfTheBoxFirst) {
    geo::Gazetteer gazetteer;
    // The box is given by its south-west and north-east corners, followed by a floor that the
    // towns must reach and the greatest number to return.
    auto towns = gazetteer.townsIn({51.2, -0.6}, {51.8, 0.4}, 0, 5, "en_GB");
    // Ends the test on an empty result, since front below needs at least one town.
    ASSERT_FALSE(towns.empty());
    EXPECT_EQ(towns.front().name, "London");
    EXPECT_LE(towns.size(), 5u);
    for (const auto& town : towns) {
        EXPECT_GE(town.location->coordinate().latitude, 51.2);
        EXPECT_LE(town.location->coordinate().longitude, 0.4);
    }
    // Across the antimeridian: Fiji's towns lie on both sides of it.
    auto fiji = gazetteer.townsIn({-19, 177}, {-16, -179}, 10'000, 10, "en_GB");
    // The western longitude, 177, is greater than the eastern, -179, so the box has to be read as
    // the 4 degrees across the antimeridian and not as an empty range.
    EXPECT_FALSE(fiji.empty());
    // The same box around London yields nothing once the floor is higher than any town can reach.
    EXPECT_TRUE(gazetteer.townsIn({51.2, -0.6}, {51.8, 0.4}, 100'000'000, 5, "en_GB").empty());
}

} // namespace
} // namespace ui::map
