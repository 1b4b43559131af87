/*
 * Small view trees are laid out by a TestHost and painted by the Renderer onto an in-memory
 * surface of 393 by 852 points, and the tests then read single pixels back. Picture ties these
 * steps together: building one lays out and draws the tree, after which a test asks for an
 * element's frame and samples colours at points worked out from it. Positions therefore come from
 * the layout, not from a stored reference image. Exact colours are compared with near, while
 * shadows and text ink, whose shade varies with blur and smoothing, are judged by darkness or by
 * counting samples.
 */
#include "ui/TestHost.hpp"
#include "ui/draw/AssetCatalog.hpp"
#include "ui/draw/Canvas.hpp"
#include "ui/draw/Surface.hpp"
#include "ui/draw/Text.hpp"
#include "ui/layout/Renderer.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>

namespace ui {
namespace {

// Pixels per point. Tests keep to points throughout, so a step of 0.5 in a scan moves on by one
// pixel.
constexpr double scale = 2;

// Draws a tree at 2x and reads colours at chosen points.
struct Picture {
    // The first drawing happens in the body, once every member exists, so a new Picture can be
    // sampled straight away.
    explicit Picture(Node tree) : host(std::move(tree)), renderer(host.runtime()) { redraw(); }
    void redraw() {
        // A fresh surface replaces the old one, so nothing painted by an earlier drawing shows
        // through in the next. The canvas must come after this line, as it paints on the surface
        // held by the member.
        surface = draw::Surface({393, 852}, scale);
        draw::Canvas canvas(surface);
        renderer.draw(canvas);
    }
    draw::Rgba at(double x, double y) const { return surface.colorAt({x, y}); }
    // Finds the element by its accessibility identifier, so a tree has to set one on the part a
    // test wants to measure.
    Rect frame(const std::string& id) const { return host.find({.identifier = id}).frame(); }

    // The order of these members matters: the renderer is built from the host's runtime, so the
    // host must come first, and it is then also destroyed after the renderer.
    TestHost host;
    Renderer renderer;
    draw::Surface surface{{393, 852}, scale};
};

// All four channels must agree, alpha included. The default tolerance of 0.04 is about 10 steps
// out of 255, enough for rounding and smoothing.
bool near(draw::Rgba a, draw::Rgba b, double tolerance = 0.04) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance &&
           std::abs(a.a - b.a) <= tolerance;
}

// White gives 0 and black gives 1; a pure red gives 1 - 1/3, about 0.67. Alpha is left out, so
// this suits only places where something opaque has been painted.
double darkness(draw::Rgba c) { return 1 - (c.r + c.g + c.b) / 3; }

const Color page = Color::systemGroupedBackground();

// A white card on the grouped background: corner radius then shadow, as the card frames do.
Node card(bool shadowAfterClip) {
    // The empty stack has no size of its own; the frame gives it 200 by 100, and the background
    // comes afterwards so that it fills that frame.
    Node content = VStack({}).frame({.width = 200, .height = 100}).background(Color::white());
    // Modifiers work from the inside out. Clipping first lets the rounded card cast a shadow that
    // spreads outside the clip; clipping last cuts at the card's edge and takes away the shadow
    // beyond it.
    content = shadowAfterClip ? content.cornerRadius(16).shadow({Color::black().opacity(0.33), 6, 0, 0})
                              : content.shadow({Color::black().opacity(0.33), 6, 0, 0}).cornerRadius(16);
    // The page ignores the safe area so that it lies behind the card everywhere, and samples
    // around the card meet the page colour instead of the white window.
    return ZStack({Rectangle().fill(page).ignoresSafeArea(), content.accessibilityIdentifier("card")});
}

TEST(Rendering, RoundedCardCornerShowsThePageAndItsShadowDarkensBesideIt) {
    Picture picture(card(true));
    Rect c = picture.frame("card");
    draw::Rgba pageColor = draw::colors::systemGroupedBackground;
    EXPECT_TRUE(near(picture.at(c.midX(), c.midY()), draw::colors::white));
    // The arc's centre is 16 points in from both sides, so this spot is 15 points from it each
    // way, about 21.2 in a straight line, and falls outside the radius of 16. The tolerance is
    // narrow so that a colour only slightly off white still counts as different.
    EXPECT_FALSE(near(picture.at(c.minX() + 1, c.minY() + 1), draw::colors::white, 0.02)); // the corner is cut
    double beside = darkness(picture.at(c.midX(), c.minY() - 2));
    // The page is not pure white, so the shadow is measured against the page's own darkness and
    // not against 0.
    EXPECT_GT(beside, darkness(pageColor) + 0.05);
    EXPECT_TRUE(near(picture.at(c.midX(), c.minY() - 40), pageColor, 0.01)); // far away: no shadow
}

TEST(Rendering, ShadowBeforeTheClipIsClippedAway) {
    Picture picture(card(false));
    Rect c = picture.frame("card");
    // This is the spot where the other order of modifiers shows a shadow; here it must match the
    // bare page almost exactly.
    EXPECT_TRUE(near(picture.at(c.midX(), c.minY() - 2), draw::colors::systemGroupedBackground, 0.01));
}

TEST(Rendering, ShadowBeforeABackgroundIsCastByTheContentOnly) {
    auto tree = [](bool shadowFirst) {
        Node dot = Circle().fill(Color::red()).frame({.width = 40, .height = 40});
        // Padding of 20 around the 40-point dot makes a tile of 80, with the dot's top 20 points
        // below the tile's. A spot at minY + 18 is thus on the tile, 2 points above the dot, where
        // only the dot's own shadow can darken it.
        Node framed = shadowFirst ? dot.shadow({Color::black(), 4, 0, 0}).padding(20).background(Color::white())
                                  : dot.padding(20).background(Color::white()).shadow({Color::black(), 4, 0, 0});
        return ZStack({Rectangle().fill(page).ignoresSafeArea(), framed.accessibilityIdentifier("tile")});
    };
    Picture content(tree(true));
    Rect t = content.frame("tile");
    EXPECT_TRUE(near(content.at(t.midX(), t.minY() - 2), draw::colors::systemGroupedBackground, 0.01));
    EXPECT_LT(darkness(content.at(t.midX(), t.minY() + 18)), 0.5); // the dot's own shadow on the tile
    EXPECT_GT(darkness(content.at(t.midX(), t.minY() + 18)), 0.02);
    Picture whole(tree(false));
    // The frame measured in the first picture is used again: both tiles have the same size and
    // place, since the order of shadow and background leaves the layout alone.
    EXPECT_GT(darkness(whole.at(t.midX(), t.minY() - 2)), darkness(draw::colors::systemGroupedBackground) + 0.1);
}

TEST(Rendering, GaugeRingSweepsGreenYellowRedClockwiseFromThreeOClock) {
    Node ring = Circle()
                    .stroke(AngularGradient{{{Color::green(), Color::yellow(), Color::red()}}}, 10)
                    .frame({.width = 100, .height = 100})
                    .accessibilityIdentifier("ring");
    Picture picture(ring);
    Rect r = picture.frame("ring");
    // The sweep starts at the right edge and runs downwards first, so 1 point below the middle is
    // its beginning and the left edge its halfway point. At 49 points from the centre, 2 points
    // above the middle is about 2.3 degrees short of a full turn, still slightly mixed with
    // yellow, hence the wider tolerance for red.
    EXPECT_TRUE(near(picture.at(r.maxX() - 1, r.midY() + 1), draw::colors::green, 0.06));
    EXPECT_TRUE(near(picture.at(r.minX() + 1, r.midY()), draw::colors::yellow, 0.06));
    EXPECT_TRUE(near(picture.at(r.maxX() - 1, r.midY() - 2), draw::colors::red, 0.08));
    EXPECT_TRUE(near(picture.at(r.midX(), r.midY()), draw::colors::white)); // the window behind
}

TEST(Rendering, TextIsDrawnInItsColourInsideItsFrame) {
    Picture picture(Text("MMMM").font(Font::system(40, FontWeight::black)).foregroundColor(Color::red()).background(Color::blue()));
    Rect t = picture.host.find({.text = "MMMM"}).frame();
    int red = 0;
    for (double x = t.minX(); x < t.maxX(); x += 0.5)
        red += near(picture.at(x, t.midY()), draw::colors::red, 0.05) ? 1 : 0;
    // More than 20 half-point samples means over 10 points of solid ink along the middle row.
    // Smoothed glyph edges blend with the blue behind and are not counted.
    EXPECT_GT(red, 20);
    EXPECT_TRUE(near(picture.at(t.minX() - 1, t.midY()), draw::colors::white));
}

// The darkest ink in a band of the picture (the scan's rows are a point apart).
double darkestIn(const Picture& picture, double fromX, double toX, double fromY, double toY) {
    // The right and bottom limits are excluded, and an empty band gives 0, the same as a white
    // one.
    double darkest = 0;
    for (double x = fromX; x < toX; x += 0.5)
        for (double y = fromY; y < toY; y += 1)
            darkest = std::max(darkest, darkness(picture.at(x, y)));
    return darkest;
}

TEST(Rendering, ADatePickerShortOfRoomTruncatesItsLabelBeforeItsChip) {
    // Noon UTC keeps the date on 5 March in time zones from twelve hours behind to just under
    // twelve hours ahead.
    auto fifth = std::chrono::sys_days(std::chrono::year(2001) / 3 / 5) + std::chrono::hours(12);
    Picture picture(DatePicker("Date of Birth", Binding<Date>::constant(fifth)).frame({.width = 200}).accessibilityIdentifier("picker"));
    Rect picker = picture.frame("picker");
    // The chip is as wide as its date plus 11 points of inset on each side. If the date measured
    // 88 points, the chip would start 110 points before the picker's right edge and its text 99
    // points before it.
    double chipStart = picker.maxX() - draw::TextBlock("Mar 5, 2001", {.size = 17}).size().width - 22;
    // The label's text ends a gap before the chip; the chip's date starts inside its inset.
    EXPECT_GT(darkestIn(picture, picker.minX(), picker.minX() + 30, picker.minY(), picker.maxY()), 0.5);
    // This band covers the gap before the chip and almost all of its left inset, so a label
    // running too far would leave dark ink here.
    EXPECT_LT(darkestIn(picture, chipStart - 8, chipStart + 10, picker.minY(), picker.maxY()), 0.2);
    EXPECT_GT(darkestIn(picture, chipStart + 11, chipStart + 30, picker.minY(), picker.maxY()), 0.5);
}

TEST(Rendering, ButtonLabelsTakeTheTintAndSymbolsTheirColour) {
    Picture picture(VStack({Button("MMM", [] {}).font(Font::system(40, FontWeight::black)).accessibilityIdentifier("b"),
                            SystemImage("circle").font(Font::system(40)).foregroundColor(Color::green()).accessibilityIdentifier("s")}));
    Rect b = picture.host.find({.text = "MMM"}).frame();
    int blue = 0;
    for (double x = b.minX(); x < b.maxX(); x += 0.5)
        blue += near(picture.at(x, b.midY()), draw::colors::blue, 0.05) ? 1 : 0;
    EXPECT_GT(blue, 10);
    Rect s = picture.frame("s");
    EXPECT_EQ(s.size, (Size{40, 40}));
    EXPECT_TRUE(near(picture.at(s.midX(), s.midY()), draw::colors::white)); // a ring: its middle is empty
    bool greenRing = false;
    for (double x = s.minX(); x < s.midX(); x += 0.5)
        greenRing = greenRing || near(picture.at(x, s.midY()), draw::colors::green, 0.05);
    EXPECT_TRUE(greenRing);
}

TEST(Rendering, NamedColoursComeFromTheCatalogueAndMissingAssetsLeaveAnEmptyFrame) {
    Picture picture(VStack({Rectangle().fill(Color::named("Kprimary")).frame({.width = 50, .height = 50}).accessibilityIdentifier("k"),
                            Image("no_such_picture").resizable().frame({.width = 50, .height = 50}).accessibilityIdentifier("missing")}));
    Rect k = picture.frame("k");
    auto kprimary = draw::AssetCatalog::shared().color("Kprimary");
    // Stops the test here if the catalogue lacks the colour, since the next check dereferences the
    // result.
    ASSERT_TRUE(kprimary);
    EXPECT_TRUE(near(picture.at(k.midX(), k.midY()), *kprimary));
    Rect m = picture.frame("missing");
    EXPECT_EQ(m.size, (Size{50, 50}));
    EXPECT_TRUE(near(picture.at(m.midX(), m.midY()), draw::colors::white));
    // The constructor has already drawn once, so after this second drawing a count of 1 shows that
    // the message is logged once and not at each drawing.
    picture.redraw();
    auto lines = picture.host.console();
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "No image named 'no_such_picture' found in the asset catalogue"), 1);
}

TEST(Rendering, OpacityAppliesToTheWholeSubtree) {
    Picture picture(ZStack({Rectangle().fill(Color::black()).frame({.width = 60, .height = 60}),
                            Rectangle().fill(Color::black()).frame({.width = 30, .height = 30})})
                        .opacity(0.5)
                        .accessibilityIdentifier("z"));
    Rect z = picture.frame("z");
    // Only the larger square covers the corner, while both cover the centre. Fading each square by
    // itself would let 0.5 x 0.5 = 0.25 of the white through at the centre; fading the group gives
    // 0.5 in both places.
    EXPECT_TRUE(near(picture.at(z.midX(), z.midY()), picture.at(z.minX() + 2, z.minY() + 2), 0.01));
    EXPECT_TRUE(near(picture.at(z.midX(), z.midY()), {0.5, 0.5, 0.5, 1}, 0.03));
}

TEST(Rendering, AViewThatCameWithATransitionIsPaintedWhereItReachesUnderTheSafeArea) {
    // A narrow strip at the leading edge that extends into the top safe area, shown with a slide.
    Node strip = HStack({Rectangle().fill(Color::red()).frame({.width = 100}).ignoresSafeArea(Edge::top), Spacer()});
    Picture picture(ZStack({when(true, VStack({strip}).transition(Transition::move(Edge::leading)))}));
    // The pixels drawn by the constructor stay as they are until the next redraw, so the slide is
    // ended first and the picture painted again at its final position.
    picture.renderer.finishAnimations();
    picture.redraw();
    // The first three heights probe the top of the screen, where the strip reaches beyond the safe
    // area; 400 checks its body. The strip is 100 points wide, so x = 50 is its middle.
    for (double y : {2.0, 30.0, 58.0, 400.0})
        EXPECT_TRUE(near(picture.at(50, y), draw::colors::red)) << y;
}

TEST(Rendering, AListShowsTheBackgroundItIsGivenBehindItsRows) {
    auto list = [](bool given) {
        Node rows = List({Text("Male"), Text("Female")}).listStyle(ListStyle::insetGrouped).accessibilityIdentifier("list");
        return given ? rows.background(Color::white()) : rows;
    };
    Picture plain(list(false));
    Rect l = plain.frame("list");
    // Four points in from the left edge is the margin beside the inset rows, where the list's own
    // background shows unless one is given.
    EXPECT_TRUE(near(plain.at(l.minX() + 4, l.midY()), draw::colors::systemGroupedBackground, 0.01));
    Picture white(list(true));
    EXPECT_TRUE(near(white.at(l.minX() + 4, l.midY()), draw::colors::white, 0.01));     // beside the rows
    EXPECT_TRUE(near(white.at(l.midX(), l.maxY() - 20), draw::colors::white, 0.01));    // under them
}

} // namespace
} // namespace ui
