/*
 * A complete dashboard screen is composed from nested stacks and drawn twice: once into a PNG at
 * 2x and once onto a surface in memory. The PNG is read back only for its pixel size and stays on
 * disk to be looked at, while the colours come from the second drawing and the positions from the
 * host's laid-out frames. The small builders each return a Node, which sampleScreen assembles into
 * scrolling cards with a tab bar laid over them.
 */
#include "ui/TestHost.hpp"
#include "ui/View.hpp"
#include "ui/draw/Canvas.hpp"
#include "ui/draw/Surface.hpp"
#include "ui/layout/Renderer.hpp"

#include <cairo.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace ui {
namespace {

// A small dashboard: background picture, a card with a gauge and pollutant readings, an advice
// row, and a tab bar with symbols, as the app's screens are built.
Node gauge(double size, const std::string& text, double degrees) {
    // The marker is first moved up by half the size, onto the top of the ring, and then turned
    // about the middle of its unmoved frame, so it travels along the ring: 90 degrees brings it to
    // three o'clock. Swapping the two modifiers would leave it at the top. The layers are painted
    // in order, with the text last.
    return ZStack({
        Circle().stroke(AngularGradient{{{Color::green(), Color::yellow(), Color::red()}}}, 10).frame({.width = size, .height = size}),
        Circle().fill(Color::white()).frame({.width = 10, .height = 10}).offset(0, -size / 2).rotationEffect(Angle::degrees(degrees)),
        Text(text).bold().foregroundColor(Color::white()).multilineTextAlignment(TextAlignment::center),
    });
}

Node cardFrame(Node content) {
    // Padding goes before the background so that the colour covers it, and the corners are cut
    // before the shadow is added so that the clip does not remove the shadow.
    return VStack({content})
        .padding()
        .background(Color::named("Kprimary"))
        .cornerRadius(16)
        .shadow({Color::black().opacity(0.33), 6, 0, 0});
}

Node tab(const std::string& symbol, const std::string& caption, bool selected) {
    // Neither the symbol nor the caption sets a colour of its own, so both take the one given to
    // their stack.
    Color color = selected ? Color::blue() : Color::gray();
    // The unlimited maximum width lets the tabs share the bar equally, whatever the length of
    // their captions.
    return VStack({SystemImage(symbol).font(Font::system(30)), Text(caption).font(Font::caption())})
        .foregroundColor(color)
        .frame({.maxWidth = infinity});
}

Node sampleScreen() {
    Node header = HStack({SystemImage("location.fill").foregroundColor(Color::white()),
                          Text("Nairobi").bold().foregroundColor(Color::white()), Spacer(),
                          Text("December 19, 2026").bold().foregroundColor(Color::white())})
                      .padding(Edge::horizontal, 10);
    // 9000 degrees is 25 full turns, so this marker ends at the top of its ring.
    Node status = HStack({Text("Moderate").font(Font::system(18, FontWeight::bold)).foregroundColor(Color::yellow()).padding(Edge::horizontal, 20),
                          Spacer(), gauge(100, "AQI\n100", 9000)})
                      .padding(Edge::horizontal, 10);
    std::vector<Node> cells;
    // Only the first entry names std::pair; it fixes the element type of the list, which lets the
    // others use bare braces.
    for (auto [name, value] : {std::pair{"CO", "250"}, {"NO", "0.3"}, {"NO2", "2.5"}, {"O3", "68"}})
        cells.push_back(VStack({gauge(80, value, 90), Text(name).bold().foregroundColor(Color::white()).padding(Edge::top, 10)})
                            .padding(Edge::horizontal, 5));
    // Each cell is 80 points plus 5 on both sides, so four cells with three gaps of 10 and the
    // outer padding need 360 + 30 + 20 = 410 points. That is more than the 393-point screen, so
    // the strip really has to scroll.
    Node strip = ScrollView({.axes = Axis::horizontal, .showsIndicators = false}, HStack({.spacing = 10}, cells).padding(Edge::horizontal, 10).padding(Edge::top, 10));
    Node advice = HStack({Image("indoors"), Image("close_window"), Image("air_purifier"), Image("medical_mask"), Image("monitor_health")});
    Node indoor = cardFrame(HStack({Text("IN-DOOR AIR QUALITY").bold().foregroundColor(Color::white()).lineLimit(1), Spacer()}).padding(Edge::vertical, 20));
    Node tips = cardFrame(VStack({.alignment = HorizontalAlignment::leading, .spacing = 10},
                                 {Text("CATEGORY INSIGHTS").bold().foregroundColor(Color::white()),
                                  Text("Tap to learn more").bold().foregroundColor(Color::named("kOthers")), advice}));
    // The picture is the background of the scroll view and not of its content, and it alone
    // ignores the safe area: it can reach the screen's edges while the cards keep clear of them.
    Node dashboard = ScrollView(VStack({.spacing = 10}, {cardFrame(VStack({.spacing = 10}, {header, status, strip}).padding(Edge::vertical, 20)), indoor, tips})
                                    .padding(15))
                         .background(Image("clouds_logo").resizable().scaledToFill().ignoresSafeArea());
    Node tabBar = HStack({tab("house.fill", "Home", true), tab("heart.text.square.fill", "Health Tips", false),
                          tab("mappin.and.ellipse.circle.fill", "Map", false), tab("bell.fill", "Notification", false),
                          tab("person.crop.circle.fill", "Profile", false)})
                      .padding()
                      .background(Color::white())
                      .shadow(5);
    // Later children are painted over earlier ones, so the bar covers the dashboard. The spacer
    // pushes it down, and ignoring the bottom safe area lets it touch the edge.
    return ZStack({dashboard, VStack({Spacer(), tabBar}).ignoresSafeArea(Edge::bottom)});
}

std::filesystem::path snapshotPath(const std::string& name) {
    // Without the variable the picture goes to the system's temporary directory. The directory is
    // not created here, so a named one has to exist.
    const char* dir = std::getenv("NIMBORA_SNAPSHOT_DIR");
    return std::filesystem::path(dir ? dir : std::filesystem::temp_directory_path().string()) / name;
}

TEST(Snapshot, SampleScreenAtTwiceTheScale) {
    TestHost host(sampleScreen());
    Renderer renderer(host.runtime());
    auto path = snapshotPath("sample-screen@2x.png");
    ASSERT_TRUE(renderer.snapshot(path.string(), 2));
    // Cairo returns an error surface and not null when it can't read the file; its size is 0, so
    // the two checks below fail without a crash.
    cairo_surface_t* png = cairo_image_surface_create_from_png(path.c_str());
    EXPECT_EQ(cairo_image_surface_get_width(png), 786);
    EXPECT_EQ(cairo_image_surface_get_height(png), 1704);
    cairo_surface_destroy(png);

    // The picture behind reaches the top edge; the tab bar sits on the bottom edge, white.
    draw::Surface surface({393, 852}, 2);
    draw::Canvas canvas(surface);
    renderer.draw(canvas);
    EXPECT_GT(surface.colorAt({5, 5}).b, 0.8);
    Rect home = host.find({.text = "Home"}).frame();
    EXPECT_GT(home.minY(), 760);
    // Beside the caption and 6 points above the bottom edge there is neither symbol nor text, only
    // the bar. The three channels of pure white add up to 3.
    draw::Rgba bar = surface.colorAt({home.maxX() + 20, 846});
    EXPECT_GT(bar.r + bar.g + bar.b, 2.9);
    EXPECT_TRUE(host.find({.text = "IN-DOOR AIR QUALITY"}).frame().minY() > host.find({.text = "Nairobi"}).frame().maxY());
}

} // namespace
} // namespace ui
