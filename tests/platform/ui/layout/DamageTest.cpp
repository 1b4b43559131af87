/*
 * Checks which parts of the window are reported as needing to be drawn again. `AreaList` is tested
 * alone first: it gathers rectangles, joins those that meet and stays within a fixed number while
 * still covering what was added. The renderer is then taken through a first frame, an unchanged
 * one, a changed text, a lost target and a resize. `takeDamage` hands over the areas gathered
 * since the previous call, so the order of the calls in that test matters.
 */
#include "Damage.hpp"

#include "ui/TestHost.hpp"
#include "ui/layout/Renderer.hpp"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace ui {
namespace {

// True only when a single area contains the whole of `r`, edges included; several areas that cover
// it together do not count.
bool covers(const std::vector<Rect>& areas, Rect r) {
    for (const Rect& a : areas)
        if (a.minX() <= r.minX() && a.minY() <= r.minY() && a.maxX() >= r.maxX() && a.maxY() >= r.maxY())
            return true;
    return false;
}

TEST(AreaList, MergesWhatOverlapsAndKeepsToItsLimitCoveringEverything) {
    struct Case {
        const char* what;
        std::vector<Rect> added;
        std::size_t expected;
    };
    // Each case runs with a limit of four areas. Rectangles that only share an edge are joined. In
    // the three-way case the first two are apart, at x 0 to 10 and 20 to 30, until one from 5 to
    // 25 meets both, so a join has to be checked against the areas already kept. Rectangles
    // without width or height add nothing.
    std::vector<Case> cases{
        {"apart", {{{0, 0}, {10, 10}}, {{100, 100}, {10, 10}}}, 2},
        {"overlapping", {{{0, 0}, {10, 10}}, {{5, 5}, {10, 10}}}, 1},
        {"touching", {{{0, 0}, {10, 10}}, {{10, 0}, {10, 10}}}, 1},
        {"a third joining two", {{{0, 0}, {10, 10}}, {{20, 0}, {10, 10}}, {{5, 0}, {20, 5}}}, 1},
        {"past the limit",
         {{{0, 0}, {5, 5}}, {{100, 0}, {5, 5}}, {{200, 0}, {5, 5}}, {{0, 300}, {5, 5}}, {{10, 0}, {5, 5}}},
         4},
        {"empty ones", {{{0, 0}, {0, 10}}, {{3, 3}, {10, 0}}}, 0},
    };
    for (const auto& c : cases) {
        layout::AreaList list(4);
        for (Rect r : c.added)
            list.add(r);
        EXPECT_EQ(list.areas().size(), c.expected) << c.what;
        // Empty rectangles are exempt, as the list drops them.
        for (Rect r : c.added)
            EXPECT_TRUE(r.isEmpty() || covers(list.areas(), r)) << c.what;
        for (std::size_t i = 0; i < list.areas().size(); ++i)
            for (std::size_t j = i + 1; j < list.areas().size(); ++j) {
                Rect a = list.areas()[i], b = list.areas()[j];
                // The comparisons are strict, so two areas left with a common edge fail the check,
                // in line with the touching case.
                bool apart =
                    a.maxX() < b.minX() || b.maxX() < a.minX() || a.maxY() < b.minY() || b.maxY() < a.minY();
                EXPECT_TRUE(apart) << c.what;
            }
    }
    // Repeats the case past the limit to see which pair gives way. The fifth rectangle starts at x
    // = 10, only 5 from the end of the first, so those two become one area from 0 to 15 and the
    // distant ones stay separate.
    layout::AreaList limited(4);
    for (Rect r : {Rect{{0, 0}, {5, 5}}, Rect{{100, 0}, {5, 5}}, Rect{{200, 0}, {5, 5}},
                   Rect{{0, 300}, {5, 5}}, Rect{{10, 0}, {5, 5}}})
        limited.add(r);
    EXPECT_TRUE(covers(limited.areas(), {{0, 0}, {15, 5}})) << "the two closest are joined";
}

struct Labels {
    State<std::string> first{"One"};
    Node body() const {
        // Leading alignment keeps the second text where it is when the first gets narrower, so
        // only the first one's area should change.
        return VStack({.alignment = HorizontalAlignment::leading},
                      {Text(first.get()).accessibilityIdentifier("first"),
                       Text("Two").accessibilityIdentifier("second"),
                       Button("Shorter", [this] { first.set("1"); })})
            .frame({.maxWidth = infinity, .alignment = Alignment::leading});
    }
};

TEST(Damage, TheWholeWindowFirstThenOnlyWhatChanged) {
    TestHost host(view<Labels>());
    Renderer renderer(host.runtime());
    Rect window{{0, 0}, host.runtime().size()};
    EXPECT_EQ(renderer.takeDamage(), std::vector<Rect>{window}) << "the first frame";
    EXPECT_TRUE(renderer.takeDamage().empty()) << "nothing changed";

    // The old frame has to be read before the tap, because the shorter text takes its place in the
    // layout. Both frames matter: the old one must be cleared and the new one drawn.
    Rect before = host.find({.identifier = "first"}).frame();
    host.tap({.text = "Shorter"});
    auto areas = renderer.takeDamage();
    Rect after = host.find({.identifier = "first"}).frame();
    ASSERT_FALSE(areas.empty());
    EXPECT_TRUE(covers(areas, before) && covers(areas, after)) << "the old and the new text";
    EXPECT_FALSE(covers(areas, host.find({.identifier = "second"}).frame())) << "the text that stayed";

    // Nothing in the tree changes here, yet the whole window is due again, because what was drawn
    // before can no longer be built upon.
    renderer.forgetDrawn();
    EXPECT_EQ(renderer.takeDamage(), std::vector<Rect>{window}) << "a target that lost the frame";
    host.runtime().setSize({393, 700});
    renderer.layout();
    std::vector<Rect> resized{{{0, 0}, {393, 700}}};
    EXPECT_EQ(renderer.takeDamage(), resized) << "a new size";
}

} // namespace
} // namespace ui
