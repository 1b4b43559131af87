#include "PixelMatchers.hpp"
#include "ui/draw/Canvas.hpp"
#include "ui/draw/Surface.hpp"

#include <gtest/gtest.h>

namespace ui::draw {
namespace {

// A white card with a rounded outline on a white page, with a black shadow at 0.33 opacity.
class CardShadow : public testing::TestWithParam<double> {
protected:
    static constexpr Rect card{{50, 50}, {100, 60}};
    Surface surface{{200, 200}, GetParam()};

    void draw(ShadowStyle shadow) {
        surface.clear(colors::white);
        Canvas canvas(surface);
        canvas.withShadow(card, shadow, [](Canvas& c) {
            c.fill(Shape::roundedRectangle(16), card, colors::white);
        });
    }
    double darkness(Point p) const { return 1 - surface.colorAt(p).r; }
};

INSTANTIATE_TEST_SUITE_P(Scales, CardShadow, testing::Values(1.0, 2.0, 3.0));

TEST_P(CardShadow, DarkensBesideTheCardAndFadesWithDistance) {
    draw({colors::black.withOpacity(0.33), 6, 0, 0});
    EXPECT_TRUE(near(surface.colorAt({100, 80}), colors::white)); // the card covers its own shadow
    double atEdge = darkness({100, 49.5});
    double near6 = darkness({100, 44});
    EXPECT_GT(atEdge, 0.10);
    EXPECT_LT(atEdge, 0.22); // about half the opacity at the edge of a Gaussian
    EXPECT_GT(near6, 0.01);
    EXPECT_LT(near6, atEdge);
    EXPECT_LT(darkness({100, 20}), 0.005); // five radii away
    // Beside the rounded corner the shadow follows the curve: lighter than beside a straight edge.
    EXPECT_LT(darkness({50, 50}), atEdge);
}

TEST_P(CardShadow, OffsetMovesTheShadow) {
    draw({colors::black.withOpacity(0.5), 4, 0, 8});
    EXPECT_GT(darkness({100, 114}), 0.2);
    EXPECT_LT(darkness({100, 46}), darkness({100, 114}) / 4);
}

// A card large enough for the shadow to be patched from a template: the same shadow as the one
// cast by the content's own alpha.
TEST_P(CardShadow, KnownOutlineCastsTheSameShadowAsTheContent) {
    static constexpr Rect big{{60, 60}, {180, 140}};
    ShadowStyle style{colors::black.withOpacity(0.33), 6, 0, 3};
    auto paint = [&](bool outlineKnown) {
        Surface s({300, 300}, GetParam());
        s.clear(colors::white);
        Canvas canvas(s);
        auto content = [](Canvas& c) { c.fill(Shape::roundedRectangle(16), big, colors::white); };
        if (outlineKnown)
            canvas.withShadow(Shape::roundedRectangle(16), big, style, content);
        else
            canvas.withShadow(big, style, content);
        return s;
    };
    Surface general = paint(false);
    Surface patched = paint(true);
    for (Point p : {Point{150, 57}, Point{150, 52}, Point{150, 205}, Point{57, 130}, Point{243, 100}, Point{56, 56},
                    Point{244, 204}, Point{150, 130}, Point{62, 62}, Point{150, 30}})
        EXPECT_TRUE(near(patched.colorAt(p), general.colorAt(p), 0.02)) << p.x << ", " << p.y;
}

// Shadows are kept from frame to frame: one drawn again for other content, or in another colour,
// within the same bounds, is that content's shadow in that colour.
TEST(Shadow, AKeptShadowFollowsItsContentAndColour) {
    static constexpr Rect bounds{{20, 20}, {100, 40}};
    struct Case {
        double squareX; // where the content's square stands
        Rgba color;
    };
    for (double scale : {1.0, 2.0})
        for (Case c : {Case{20, colors::red}, Case{100, colors::red}, Case{100, colors::blue}, Case{20, colors::red}}) {
            Surface surface({140, 80}, scale);
            surface.clear(colors::white);
            Canvas canvas(surface);
            Rect square{{c.squareX, 20}, {20, 20}};
            canvas.withShadow(bounds, {c.color, 3, 0, 0},
                              [&](Canvas& k) { k.fill(Shape::rectangle(), square, colors::white); });
            Rgba below = surface.colorAt({c.squareX + 10, 42});
            Rgba elsewhere = surface.colorAt({c.squareX < 50 ? 110.0 : 30.0, 42});
            EXPECT_TRUE(near(elsewhere, colors::white, 0.01)) << scale << " " << c.squareX;
            // Tinted towards the shadow's colour: its own channel stays, the others drop.
            double own = c.color == colors::red ? below.r : below.b;
            double other = c.color == colors::red ? below.b : below.r;
            EXPECT_GT(own - other, 0.15) << scale << " " << c.squareX;
        }
}

TEST(Shadow, ZeroOpacityOrRadiusStillDrawsTheContent) {
    Surface surface({50, 50}, 2);
    Canvas canvas(surface);
    canvas.withShadow({{10, 10}, {20, 20}}, {colors::clear, 5}, [](Canvas& c) {
        c.fill(Shape::rectangle(), {{10, 10}, {20, 20}}, colors::red);
    });
    canvas.withShadow({{10, 35}, {10, 10}}, {colors::black, 0, 4, 0}, [](Canvas& c) {
        c.fill(Shape::rectangle(), {{10, 35}, {10, 10}}, colors::blue);
    });
    EXPECT_TRUE(near(surface.colorAt({20, 20}), colors::red));
    EXPECT_TRUE(near(surface.colorAt({8, 20}), colors::clear));
    EXPECT_TRUE(near(surface.colorAt({15, 40}), colors::blue));
    EXPECT_TRUE(near(surface.colorAt({22, 40}), colors::black)); // a hard shadow four points right
}

} // namespace
} // namespace ui::draw
