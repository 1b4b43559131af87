/*
 * Drives animations by hand and checks what is then on screen. A tap changes a view's state,
 * `advance` moves the renderer's clock by a chosen number of seconds, and a newly drawn surface is
 * sampled for colour at a computed point. Since nothing depends on real time, a test can stop
 * exactly halfway through a 0.35 second animation. Element frames are read from the host and give
 * the layout, not the animated position, so a moving shape has to be found through its pixels. The
 * curves and the animator's interpolated values are also checked directly, without drawing.
 */
#include "Animator.hpp"
#include "ui/TestHost.hpp"
#include "ui/View.hpp"
#include "ui/draw/Canvas.hpp"
#include "ui/draw/Surface.hpp"
#include "ui/layout/Renderer.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace ui {
namespace {

TEST(AnimationCurves, EaseInOutIsSymmetricAndSpringsSettle) {
    using layout::curveProgress;
    EXPECT_DOUBLE_EQ(curveProgress(AnimationCurve::easeInOut, 0), 0);
    EXPECT_NEAR(curveProgress(AnimationCurve::easeInOut, 0.5), 0.5, 1e-6);
    EXPECT_DOUBLE_EQ(curveProgress(AnimationCurve::easeInOut, 1), 1);
    EXPECT_LT(curveProgress(AnimationCurve::easeInOut, 0.2), 0.2); // slow start
    // Symmetry about the midpoint: progress at t and at 1 - t adds up to 1. The tests that stop
    // halfway rely on this, as it puts progress at 0.5 after half the time.
    EXPECT_NEAR(curveProgress(AnimationCurve::easeInOut, 0.2) + curveProgress(AnimationCurve::easeInOut, 0.8), 1, 1e-6);
    EXPECT_NEAR(curveProgress(AnimationCurve::linear, 0.3), 0.3, 1e-12);
    double peak = 0;
    // Samples the curve in steps of a hundredth, since the overshoot has no fixed time at which it
    // must occur.
    for (double t = 0; t < 1; t += 0.01)
        peak = std::max(peak, curveProgress(AnimationCurve::spring, t));
    EXPECT_GT(peak, 1.0); // a spring overshoots a little
    EXPECT_LT(peak, 1.1);
    // Just before the end the spring must be within 0.01 of its target, or the last step to rest
    // would be a visible jump.
    EXPECT_NEAR(curveProgress(AnimationCurve::spring, 0.99), 1, 0.01);
}

// A gauge dot that turns about the gauge's centre.
struct Gauge {
    // The buttons capture copies of the states, so a write through a copy has to reach the value
    // that `body` reads.
    State<double> angle{0};
    State<bool> showsBadge{false};
    Node body() const {
        // The offset comes before the rotation. It moves the drawing but not the layout frame,
        // which stays centred in the gauge, so the rotation carries the dot round a ring of radius
        // 50. With the two swapped, the dot would turn on the spot and stay at 12 o'clock.
        return VStack({
            ZStack({Circle()
                        .fill(Color::red())
                        .frame({.width = 10, .height = 10})
                        .offset(0, -50)
                        .rotationEffect(Angle::degrees(*angle))
                        .accessibilityIdentifier("dot")})
                .frame({.width = 100, .height = 100})
                .accessibilityIdentifier("gauge"),
            Button("Turn", [a = angle] { withAnimation([&] { a = 450; }); }),
            Button("Jump", [a = angle] { a = 90; }),
            Button("Spin", [a = angle] { withAnimation([&] { a = 4500; }); }),
            Button("Badge", [b = showsBadge] { withAnimation([&] { b = true; }); }),
            Button("No badge", [b = showsBadge] { withAnimation([&] { b = false; }); }),
            when(*showsBadge, Rectangle()
                                  .fill(Color::blue())
                                  .frame({.width = 60, .height = 20})
                                  .transition(Transition::move(Edge::leading))
                                  .accessibilityIdentifier("badge")),
        });
    }
};

struct GaugeScreen {
    // The host has to be declared before the renderer, which is built from the host's runtime and
    // is destroyed first.
    TestHost host{view<Gauge>()};
    Renderer renderer{host.runtime()};

    draw::Surface draw() {
        // A new surface for each call keeps pixels of an earlier frame from being mistaken for the
        // current one. It measures 393 x 852 points at scale 2, and `colorAt` is given points.
        draw::Surface surface({393, 852}, 2);
        draw::Canvas canvas(surface);
        renderer.draw(canvas);
        return surface;
    }
    // Whether the dot is drawn at `degrees` clockwise from 12 o'clock on the ring.
    bool dotAt(double degrees) {
        Rect g = host.find({.identifier = "gauge"}).frame();
        double radians = degrees * std::numbers::pi / 180;
        // Angles run clockwise from the top and y grows downwards, hence sine for x and minus
        // cosine for y. For 90 degrees that gives (+50, 0), the right side; for 225 it gives about
        // (-35, +35), the lower left.
        draw::Rgba c = draw().colorAt({g.midX() + 50 * std::sin(radians), g.midY() - 50 * std::cos(radians)});
        // Low green is needed as well as high red, because a light background also has high red.
        return c.r > 0.9 && c.g < 0.4;
    }
};

TEST(Animation, AnimatedRotationTurnsTheLongWayOnTheVirtualClock) {
    GaugeScreen screen;
    EXPECT_TRUE(screen.dotAt(0));
    screen.host.tap({.text = "Turn"});
    EXPECT_TRUE(screen.renderer.isAnimating());
    EXPECT_TRUE(screen.dotAt(0)); // nothing has moved before the clock does
    screen.renderer.advance(0.35 / 2);
    // Halfway through 450 degrees is 225 (lower left), not halfway along the short way (45).
    EXPECT_TRUE(screen.dotAt(225));
    EXPECT_FALSE(screen.dotAt(45));
    // The two halves add up to the full 0.35 seconds, and an animation that has just reached its
    // duration counts as ended. The dot rests at 450 - 360 = 90 degrees.
    screen.renderer.advance(0.35 / 2);
    EXPECT_FALSE(screen.renderer.isAnimating());
    EXPECT_TRUE(screen.dotAt(90));
    // The frame reports where the dot is laid out, whatever the animation shows.
    EXPECT_EQ(screen.host.find({.identifier = "dot"}).frame().size, (Size{10, 10}));
}

TEST(Animation, WritesOutsideAnAnimationApplyAtOnceAndFinishingEndsAnimations) {
    GaugeScreen screen;
    screen.host.tap({.text = "Jump"});
    EXPECT_FALSE(screen.renderer.isAnimating());
    EXPECT_TRUE(screen.dotAt(90));
    // The turn goes from 90 to 450 degrees, one whole round, so the dot starts and ends at the
    // same place.
    screen.host.tap({.text = "Turn"});
    screen.renderer.finishAnimations();
    EXPECT_FALSE(screen.renderer.isAnimating());
    EXPECT_TRUE(screen.dotAt(90)); // 450 degrees rests at 3 o'clock
}

TEST(Animation, TwelveAndAHalfTurnsAreInterpolatedContinuously) {
    TestHost host(view<Gauge>());
    layout::Animator animator;
    // The first update, without an animation, records the values to start from. The second one,
    // after the tap, can then see the angle change from 0 to 4500 and animate it.
    animator.update({host.runtime().root()}, std::nullopt);
    host.tap({.text = "Spin"});
    ASSERT_TRUE(host.runtime().lastAnimation());
    animator.update({host.runtime().root()}, host.runtime().lastAnimation());
    const Element& dot = host.find({.identifier = "dot"}).element();
    std::size_t rotation = 0;
    // Finds the position of the rotation among the dot's modifiers, which the animator needs to
    // tell one modifier's value from another's. The loop relies on `Gauge` giving the dot a
    // rotation.
    while (!std::holds_alternative<mod::Rotation>(dot.modifiers[rotation]->value))
        ++rotation;
    // The last argument is the angle the tree now holds. The animator returns what to show in its
    // place: 0 at the start, 4500 once the animation is over.
    auto shown = [&] { return animator.value(dot, rotation, 0, 4500); };
    EXPECT_EQ(shown(), 0);
    animator.advance(0.35 / 4);
    EXPECT_NEAR(shown(), 4500 * layout::curveProgress(AnimationCurve::easeInOut, 0.25), 1e-6);
    EXPECT_GT(shown(), 360); // already more than a whole turn
    animator.advance(0.35 / 4);
    EXPECT_NEAR(shown(), 2250, 1e-3);
    // A step far beyond the remaining time must land exactly on the target, not run past it.
    animator.advance(1);
    EXPECT_EQ(shown(), 4500);
}

TEST(Animation, InsertedNodesComeInThroughTheirTransition) {
    GaugeScreen screen;
    screen.host.tap({.text = "Badge"});
    // The frame is already the final one, although the badge is still drawn further left.
    Rect badge = screen.host.find({.identifier = "badge"}).frame();
    auto blueAtBadge = [&] {
        draw::Rgba c = screen.draw().colorAt({badge.midX(), badge.midY()});
        return c.b > 0.9 && c.r < 0.2;
    };
    EXPECT_FALSE(blueAtBadge()); // still beyond the leading edge
    EXPECT_TRUE(screen.renderer.isAnimating());
    screen.renderer.advance(1);
    EXPECT_TRUE(blueAtBadge());
}

TEST(Animation, RemovedNodesLeaveThroughTheirTransition) {
    GaugeScreen screen;
    screen.host.tap({.text = "Badge"});
    // Ends the entrance first, so that the removal starts with the badge at rest in its place.
    screen.renderer.finishAnimations();
    Rect badge = screen.host.find({.identifier = "badge"}).frame();
    auto blueAt = [&](double x) {
        draw::Rgba c = screen.draw().colorAt({x, badge.midY()});
        return c.b > 0.9 && c.r < 0.2;
    };
    ASSERT_TRUE(blueAt(badge.midX()));
    screen.host.tap({.text = "No badge"});
    // The element leaves the tree at once; only its drawing lives on until the transition ends.
    EXPECT_FALSE(screen.host.exists({.identifier = "badge"}));
    EXPECT_TRUE(screen.renderer.isAnimating());
    EXPECT_TRUE(blueAt(badge.midX())); // still drawn where it was as it starts to leave
    screen.renderer.advance(0.35 / 2);
    // Halfway out towards the leading edge: moved left by half its distance to the edge.
    double halfway = badge.midX() - badge.maxX() / 2;
    EXPECT_TRUE(blueAt(halfway));
    EXPECT_FALSE(blueAt(badge.maxX() - 2));
    screen.renderer.advance(0.35);
    EXPECT_FALSE(screen.renderer.isAnimating());
    EXPECT_FALSE(blueAt(halfway));
    EXPECT_FALSE(blueAt(badge.midX()));
}

// Two cards, one over the other, that leave together.
struct Stacked {
    // Both cards have the same size and transition and lie exactly over each other, so the colour
    // seen at any moment shows which was drawn last.
    State<bool> shown{true};
    Node body() const {
        auto card = [](Color color, const char* name) {
            return Rectangle()
                .fill(color)
                .frame({.width = 60, .height = 20})
                .transition(Transition::move(Edge::leading))
                .accessibilityIdentifier(name);
        };
        return VStack({
            when(*shown, ZStack({card(Color::red(), "under"), card(Color::blue(), "over")})),
            Button("Hide", [s = shown] { withAnimation([&] { s = false; }); }),
        });
    }
};

TEST(Animation, NodesThatLeaveTogetherKeepTheirStacking) {
    TestHost host(view<Stacked>());
    Renderer renderer(host.runtime());
    Rect card = host.find({.identifier = "over"}).frame();
    auto colourAt = [&](double x) {
        draw::Surface surface({393, 852}, 2);
        draw::Canvas canvas(surface);
        renderer.draw(canvas);
        return surface.colorAt({x, card.midY()});
    };
    ASSERT_GT(colourAt(card.midX()).b, 0.9);
    host.tap({.text = "Hide"});
    renderer.advance(0.35 / 2);
    // The sample point follows the cards half of their way out. Red here would mean that the lower
    // card had been drawn over the upper one.
    draw::Rgba halfway = colourAt(card.midX() - card.maxX() / 2);
    EXPECT_GT(halfway.b, 0.9); // the card on top is still drawn last
    EXPECT_LT(halfway.r, 0.2);
}

struct Loading {
    Node body() const { return ProgressView().accessibilityIdentifier("spinner"); }
};

TEST(Animation, TheSpinnerTurnsASpokeAtATimeWithTheClock) {
    TestHost host(view<Loading>());
    Renderer renderer(host.runtime());
    Rect r = host.find({.identifier = "spinner"}).frame();
    // How much ink each of the eight spokes carries, from 3 o'clock clockwise.
    auto spokes = [&] {
        draw::Surface surface({393, 852}, 2);
        draw::Canvas canvas(surface);
        renderer.draw(canvas);
        std::vector<double> ink;
        for (int i = 0; i < 8; ++i) {
            // Since y grows downwards, growing angles go clockwise: index 0 is 3 o'clock, 2 is 6
            // o'clock and 7 is the spoke just before 3 o'clock.
            double angle = 2 * std::numbers::pi * i / 8;
            double radius = std::min(r.size.width, r.size.height) / 2 * 0.72;
            // Ink is the lack of red, so a darker spoke on a light background gives a higher
            // number.
            ink.push_back(1 - surface.colorAt({r.midX() + radius * std::cos(angle), r.midY() + radius * std::sin(angle)}).r);
        }
        return ink;
    };
    std::vector<double> start = spokes();
    EXPECT_GT(start[7], start[0]); // the spoke before 3 o'clock leads
    renderer.advance(0.1); // within the first step
    EXPECT_EQ(spokes(), start);
    // A turn of one second has eight steps of 0.125 seconds. The clock now reads 0.15, past the
    // first step and short of the second at 0.25, so the pattern has moved by one spoke.
    renderer.advance(0.05);
    std::vector<double> stepped = spokes();
    // What spoke i carried is now on the next one clockwise; the remainder takes spoke 7 round to
    // spoke 0.
    for (int i = 0; i < 8; ++i)
        EXPECT_NEAR(stepped[(i + 1) % 8], start[i], 1e-9) << "spoke " << i;
    // The clock reads 1.025, in the first step of the second turn, so the picture matches the
    // start exactly.
    renderer.advance(0.875); // a whole turn since the start
    EXPECT_EQ(spokes(), start);
}

} // namespace
} // namespace ui
