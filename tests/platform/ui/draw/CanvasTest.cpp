/*
 * Paints small pictures through a Canvas onto an in-memory Surface and reads single pixels back to
 * check them: shapes, strokes, a held-back clear, clips, layers, opacity, transforms and PNG
 * output. A picture starts with a new Surface and a Canvas on it, and samples are read with
 * colorAt in points or with pixel in device pixels. The parameterised tests run at 1, 2 and 3
 * pixels per point, so they sample in points and expect the same colours at each scale.
 */
#include "PixelMatchers.hpp"
#include "ui/draw/Canvas.hpp"
#include "ui/draw/Surface.hpp"

#include <cairo.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <vector>
#include <unistd.h>

namespace ui::draw {
namespace {

using colors::blue;
using colors::clear;
using colors::red;

class CanvasAtScale : public testing::TestWithParam<double> {};

INSTANTIATE_TEST_SUITE_P(Scales, CanvasAtScale, testing::Values(1.0, 2.0, 3.0));

TEST_P(CanvasAtScale, SurfaceHasPixelsPerPoint) {
    Surface surface({100, 50}, GetParam());
    // At scale 3 the 100 by 50 point surface must report 300 by 150 pixels.
    EXPECT_EQ(surface.pixelWidth(), int(100 * GetParam()));
    EXPECT_EQ(surface.pixelHeight(), int(50 * GetParam()));
}

// Samples in points: the same picture at every scale.
struct ShapeCase {
    const char* name;
    Shape shape;
    Point sample;
    bool painted;
};

TEST_P(CanvasAtScale, ShapesCoverWhatTheyShould) {
    // Spans x 10 to 90 and y 10 to 50, with its centre at (50, 30). The circle is limited by the
    // 40-point side, so it has radius 20 and covers x 30 to 70, which leaves (25, 30) bare. The
    // capsule's ends have radius 20 about (30, 30); (11, 11) is about 27 away and so outside.
    const Rect rect{{10, 10}, {80, 40}};
    const ShapeCase cases[] = {
        {"rectangle corner", Shape::rectangle(), {10.5, 10.5}, true},
        {"rounded corner is transparent", Shape::roundedRectangle(16), {11, 11}, false},
        {"rounded edge midpoint", Shape::roundedRectangle(16), {50, 10.5}, true},
        {"circular corner is transparent", Shape::roundedRectangle(16, false), {11, 11}, false},
        {"rounded rectangle below its corner", Shape::roundedRectangle(10), {10.5, 30}, true},
        {"circle is centred in the rectangle", Shape::circle(), {50, 30}, true},
        {"circle leaves the rectangle's sides", Shape::circle(), {25, 30}, false},
        {"capsule rounds the short side", Shape::capsule(), {11, 11}, false},
        {"capsule keeps the long edge straight", Shape::capsule(), {50, 10.5}, true},
    };
    for (const auto& c : cases) {
        // A new surface for each shape keeps the paint of one case out of the samples of the next,
        // and supplies the transparent ground that the unpainted cases expect.
        Surface surface({100, 60}, GetParam());
        Canvas canvas(surface);
        canvas.fill(c.shape, rect, red);
        EXPECT_TRUE(near(surface.colorAt(c.sample), c.painted ? red : clear, 0.05)) << c.name;
    }
}

TEST_P(CanvasAtScale, InsideStrokeStaysWithinTheShapeCentredStrokeStraddlesIt) {
    Surface surface({100, 100}, GetParam());
    Canvas canvas(surface);
    // Without a placement the stroke is centred on the outline: 4 wide about x = 10, it covers 8
    // to 12, so both 8.5 and 11 are red.
    canvas.stroke(Shape::rectangle(), {{10, 10}, {30, 30}}, red, {.lineWidth = 4});
    // Placed inside, the same width covers x 60 to 64 only, so 58.5 stays bare and 63.5 is blue.
    canvas.stroke(Shape::rectangle(), {{60, 10}, {30, 30}}, blue,
                  {.lineWidth = 4, .placement = StrokePlacement::inside});
    EXPECT_TRUE(near(surface.colorAt({8.5, 25}), red));  // outside the outline
    EXPECT_TRUE(near(surface.colorAt({11, 25}), red));   // inside the outline
    EXPECT_TRUE(near(surface.colorAt({58.5, 25}), clear));
    EXPECT_TRUE(near(surface.colorAt({63.5, 25}), blue));
    EXPECT_TRUE(near(surface.colorAt({75, 25}), clear)); // strokes do not fill
}

// Strokes are kept from frame to frame: one drawn again elsewhere within a pixel, in another
// colour or size, is that stroke, not the kept one.
TEST(Canvas, AKeptStrokeFollowsItsPositionColourAndSize) {
    struct Case {
        double x, width;
        Rgba color;
        double coverAtLeft; // of the device column the stroke's left edge falls in
    };
    // The stroke is 2 wide and lies inside the outline. At x = 10.25 it covers 10.25 to 12.25, so
    // column 10 gets 0.75 and column 11 is full. The two blue cases differ only in width, and the
    // last case repeats the first after the others have been drawn.
    for (Case c : {Case{10, 30, red, 1}, Case{10.5, 30, red, 0.5}, Case{10.25, 30, red, 0.75},
                   Case{10.5, 30, blue, 0.5}, Case{10.5, 20, blue, 0.5}, Case{10, 30, red, 1}}) {
        Surface surface({60, 40}, 1);
        Canvas canvas(surface);
        canvas.stroke(Shape::rectangle(), {{c.x, 10}, {c.width, 20}}, c.color,
                      {.lineWidth = 2, .placement = StrokePlacement::inside});
        Rgba left = surface.pixel(10, 20);
        // Only alpha is compared here because the column may be partly covered. Column 11 is fully
        // covered in each case and carries the colour check.
        EXPECT_NEAR(left.a, c.coverAtLeft, 0.02) << c.x;
        EXPECT_TRUE(near(surface.pixel(11, 20), c.color, 0.02)) << c.x;
        // With x = 10.5 and width 30 the right edge is at 40.5 and the stroke covers 38.5 to 40.5:
        // column 39 is full, 40 is half covered and skipped, and 41 is bare.
        EXPECT_TRUE(near(surface.pixel(int(c.x + c.width) - 1, 20), c.color, 0.02)) << c.x << " " << c.width;
        EXPECT_TRUE(near(surface.pixel(int(c.x + c.width) + 1, 20), clear)) << c.x << " " << c.width;
    }
}

// A clear is held back until something is painted and left out only where that paints over all
// of it opaquely: whatever follows, every pixel shows what a clear painted at once would give.
TEST(Canvas, AClearShowsWhereverWhatFollowsLeavesItVisible) {
    struct Case {
        const char* name;
        std::function<void(Canvas&)> then;
        std::vector<std::pair<Point, Rgba>> expected;
    };
    const Rgba half = red.withOpacity(0.5);
    // Painting at opacity 0.5 over white gives half of red's channel plus half of 1, on a result
    // that stays opaque.
    const Rgba blended{(red.r + 1) / 2, (red.g + 1) / 2, (red.b + 1) / 2, 1}; // half red over white
    std::vector<Case> cases{
        {"nothing", [](Canvas&) {}, {{{5, 5}, colors::white}, {{95, 55}, colors::white}}},
        {"a small rectangle",
         [](Canvas& c) {
             c.fill(Shape::rectangle(), {{10, 10}, {20, 20}}, red);
         },
         {{{20, 20}, red}, {{5, 5}, colors::white}, {{80, 40}, colors::white}}},
        {"an opaque rectangle over all",
         [](Canvas& c) {
             // Overhangs the 100 by 60 surface on all four sides, so no edge pixel is left for the
             // clear to show through.
             c.fill(Shape::rectangle(), {{-5, -5}, {120, 80}}, red);
         },
         {{{0.5, 0.5}, red}, {{99.5, 59.5}, red}}},
        {"an opaque rectangle over all within a clip",
         [](Canvas& c) {
             // The fill's rectangle covers the whole surface, but the clip confines it to the left
             // half, so the clear must still appear at (75, 30).
             c.clip(Shape::rectangle(), {{0, 0}, {50, 60}});
             c.fill(Shape::rectangle(), {{0, 0}, {100, 60}}, red);
         },
         {{{25, 30}, red}, {{75, 30}, colors::white}}},
        {"a translucent rectangle over all",
         [&](Canvas& c) {
             c.fill(Shape::rectangle(), {{0, 0}, {100, 60}}, half);
         },
         {{{50, 30}, blended}}},
        {"a rounded rectangle over all",
         [](Canvas& c) {
             // The colour is opaque and the bounds match the surface, yet the corners stay
             // uncovered; the sample at (0.5, 0.5) catches a clear that was left out on the
             // strength of the bounds alone.
             c.fill(Shape::roundedRectangle(20), {{0, 0}, {100, 60}}, red);
         },
         {{{50, 30}, red}, {{0.5, 0.5}, colors::white}}},
        {"a layer",
         [&](Canvas& c) {
             // The fill is opaque within the layer but reaches the surface at half opacity, so
             // white must lie beneath it.
             c.beginLayer();
             c.fill(Shape::rectangle(), {{0, 0}, {100, 60}}, red);
             c.endLayer(0.5);
         },
         {{{50, 30}, blended}}},
        {"Cairo directly",
         [](Canvas& c) {
             // This paint goes to the Cairo context itself, with no fill call on the Canvas, and
             // the white must still surround the square.
             cairo_set_source_rgba(c.cairo(), 1, 0, 0, 1);
             cairo_rectangle(c.cairo(), 10, 10, 10, 10);
             cairo_fill(c.cairo());
         },
         {{{15, 15}, Rgba{1, 0, 0, 1}}, {{50, 30}, colors::white}}},
    };
    for (double scale : {1.0, 2.0})
        for (const Case& c : cases) {
            Surface surface({100, 60}, scale);
            // Blue is not expected at any sample, so a clear that was wrongly dropped shows up as
            // blue.
            surface.clear(colors::blue);
            {
                // The inner scope destroys the canvas before the pixels are read. In the "nothing"
                // case no paint follows the clear, so it must have reached the surface by then.
                Canvas canvas(surface);
                canvas.clear(colors::white);
                c.then(canvas);
            }
            for (const auto& [at, color] : c.expected)
                EXPECT_TRUE(near(surface.colorAt(at), color, 0.02)) << c.name << " at " << at.x << ", " << at.y;
        }
}

TEST_P(CanvasAtScale, ClipLimitsPaintingUntilRestored) {
    Surface surface({100, 100}, GetParam());
    Canvas canvas(surface);
    canvas.save();
    // The circle has centre (25, 25) and radius 25; (2, 2) is about 32.5 away. The fill that
    // follows covers the whole surface, so the clip alone decides what turns red.
    canvas.clip(Shape::circle(), {{0, 0}, {50, 50}});
    canvas.fill(Shape::rectangle(), {{0, 0}, {100, 100}}, red);
    canvas.restore();
    // Lies wholly outside the clip circle, so it appears only if restore has removed the clip.
    canvas.fill(Shape::rectangle(), {{60, 60}, {10, 10}}, blue);
    EXPECT_TRUE(near(surface.colorAt({25, 25}), red));
    EXPECT_TRUE(near(surface.colorAt({2, 2}), clear));
    EXPECT_TRUE(near(surface.colorAt({80, 20}), clear));
    EXPECT_TRUE(near(surface.colorAt({65, 65}), blue));
}

TEST(Canvas, LayerOpacityAppliesToTheGroupNotEachShape) {
    Surface surface({100, 100}, 2);
    surface.clear(colors::white);
    Canvas canvas(surface);
    // The squares overlap from 30 to 60 on both axes. As a group at 0.5 over white, the overlap is
    // 0.5 grey like the rest; with the opacity applied to each square it would be 0.25.
    canvas.beginLayer();
    canvas.fill(Shape::rectangle(), {{10, 10}, {50, 50}}, colors::black);
    canvas.fill(Shape::rectangle(), {{30, 30}, {50, 50}}, colors::black);
    canvas.endLayer(0.5);
    Rgba single = surface.colorAt({15, 15});
    Rgba overlap = surface.colorAt({45, 45});
    EXPECT_TRUE(near(single, {0.5, 0.5, 0.5, 1}));
    EXPECT_TRUE(near(overlap, single, 0.01));
}

TEST(Canvas, SolidColourKeepsItsOpacity) {
    Surface surface({10, 10}, 1);
    Canvas canvas(surface);
    // The surface starts transparent, so there is nothing beneath to blend with and 0.4 must come
    // back as the pixel's own alpha.
    canvas.fill(Shape::rectangle(), {{0, 0}, {10, 10}}, blue.withOpacity(0.4));
    EXPECT_TRUE(near(surface.colorAt({5, 5}), blue.withOpacity(0.4)));
}

TEST(Canvas, TransformsMoveWhatFollows) {
    Surface surface({100, 100}, 2);
    Canvas canvas(surface);
    canvas.save();
    canvas.rotate(90, {50, 50}); // clockwise: a square above the centre lands right of it
    canvas.fill(Shape::rectangle(), {{45, 10}, {10, 10}}, red);
    canvas.restore();
    canvas.save();
    // The scale acts on the square first and the move after it: y 0 to 10 becomes -5 to 15, then
    // 65 to 85. That puts (14, 84) just inside and (17, 86) just outside.
    canvas.translate(0, 70);
    canvas.scaleBy(2, 2, {5, 5});
    canvas.fill(Shape::rectangle(), {{0, 0}, {10, 10}}, blue);
    canvas.restore();
    EXPECT_TRUE(near(surface.colorAt({85, 50}), red));
    // The centre of the red square as it would lie without the rotation; turned 90 degrees about
    // (50, 50) it lands on (85, 50).
    EXPECT_TRUE(near(surface.colorAt({50, 15}), clear));
    EXPECT_TRUE(near(surface.colorAt({1, 66}), blue)); // scaled about (5,5): spans -5..15
    EXPECT_TRUE(near(surface.colorAt({14, 84}), blue));
    EXPECT_TRUE(near(surface.colorAt({17, 86}), clear));
}

TEST(Surface, WritesAPngOfItsPixels) {
    Surface surface({20, 10}, 3);
    Canvas canvas(surface);
    canvas.fill(Shape::rectangle(), {{0, 0}, {10, 10}}, red);
    // The process id keeps test runs that share the temporary folder from writing to the same
    // file.
    auto path = std::filesystem::temp_directory_path() / ("canvas-" + std::to_string(getpid()) + ".png");
    ASSERT_TRUE(surface.writePng(path.string()));
    // Cairo returns an error surface rather than null when reading fails. Its width and height are
    // 0, so the checks below fail without a crash.
    cairo_surface_t* read = cairo_image_surface_create_from_png(path.c_str());
    EXPECT_EQ(cairo_image_surface_get_width(read), 60);
    EXPECT_EQ(cairo_image_surface_get_height(read), 30);
    cairo_surface_destroy(read);
    std::filesystem::remove(path);
    // The folder does not exist, so the write fails, and that must come back as false.
    EXPECT_FALSE(surface.writePng("/nonexistent-folder/x.png"));
}

} // namespace
} // namespace ui::draw
