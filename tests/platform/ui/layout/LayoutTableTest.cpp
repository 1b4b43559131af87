/*
 * Lays out small view trees and compares the resulting frames, in window coordinates, with
 * expected ones. Two tables hold the cases: one with frames worked out by hand for shapes and
 * containers, and one for texts, whose expected sizes are measured with the font when the case
 * runs. For each case a host is built from the tree, a renderer lays it out, and elements are
 * looked up by identifier. A few separate tests follow for text behaviour that is easier to state
 * as relations between frames, or that needs the shown text block itself.
 */
#include "Engine.hpp"

#include "ui/TestHost.hpp"
#include "ui/draw/Text.hpp"
#include "ui/layout/Renderer.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace ui {

// Stands outside the unnamed namespace so that the test library finds it through `Rect`'s own
// namespace and prints readable frames on failure.
inline std::ostream& operator<<(std::ostream& out, const Rect& r) {
    return out << "{" << r.origin.x << ", " << r.origin.y << ", " << r.size.width << ", " << r.size.height << "}";
}

namespace {

// Small trees in the 393 x 852 window; the content area is 393 x 759 from y = 59. Each tree is
// pinned to the content area's top-leading corner unless it says otherwise.
Node topLeading(Node content) {
    // The flexible frame takes up the whole content area and aligns the content in its corner.
    // Without it the window would centre the tree, and expected positions would depend on the
    // tree's size.
    return VStack({content}).frame({.maxWidth = infinity, .maxHeight = infinity, .alignment = Alignment::topLeading});
}

Node box(double w, double h, const std::string& id) {
    // The identifier goes on last, so the frame found by it is that of the sized box.
    return Rectangle().frame({.width = w, .height = h}).accessibilityIdentifier(id);
}

Node id(Node n, const std::string& name) { return n.accessibilityIdentifier(name); }

// A cell that stretches: a flexible frame around content of an ideal width.
Node stretched(double idealWidth) {
    // The order of the frames matters: the inner one gives the ideal width, which counts when the
    // offered width is unlimited, and the outer one stretches when it is finite.
    return Rectangle().frame({.width = idealWidth, .height = 20}).frame({.maxWidth = infinity});
}

Node sideScroll(Node content) { return ScrollView({.axes = Axis::horizontal}, std::move(content)); }

Node rows(int count, double height) {
    std::vector<Node> out;
    for (int i = 0; i < count; ++i)
        out.push_back(box(100, height, "row" + std::to_string(i)));
    return List(std::move(out));
}

// The height of the top safe area. The content area ends at 59 + 759 = 818, which leaves 34 of the
// window's 852 below it.
constexpr double top = 59;

struct Expected {
    std::string id;
    Rect frame;
};

// How far the user has scrolled a scroll view or list, by its identifier.
struct Scrolled {
    std::string id;
    Point offset;
};

struct LayoutCase {
    const char* name;
    // A function rather than a finished tree, so that the nodes are made when the case runs and
    // not while the program's globals are set up.
    std::function<Node()> tree;
    std::vector<Expected> frames;
    std::vector<Scrolled> scrolled = {};
};

void PrintTo(const LayoutCase& c, std::ostream* out) { *out << c.name; }

class LayoutTable : public testing::TestWithParam<LayoutCase> {};

TEST_P(LayoutTable, FramesInWindowCoordinates) {
    TestHost host(GetParam().tree());
    Renderer renderer(host.runtime());
    // The offset is written to the runtime's own node, reached through the element's uid. The
    // identifier has to exist in the tree, as the node found is used straight away.
    for (const auto& [name, offset] : GetParam().scrolled)
        host.runtime().find(host.find({.identifier = name}).element().uid)->layout.scrollOffset = offset;
    // The renderer laid the tree out when it was made, before the offsets were set; this pass
    // makes the frames take them in.
    renderer.layout();
    for (const auto& [name, frame] : GetParam().frames)
        EXPECT_EQ(host.find({.identifier = name}).frame(), frame) << name;
}

// Frames are given as {x, y} and {width, height}. The spacer case shows the arithmetic: 393 less
// two boxes of 40 and two gaps of 8 leaves 297, starting at 40 + 8 = 48. In the scrolled list,
// five cells of 52 make 260 in a height of 100, so an offset of 60 is within the 160 that can be
// scrolled.
const LayoutCase layoutCases[] = {
    {"fixed child first, flexible ones share the rest",
     [] {
         // The fixed box takes 100 and the remaining 293 is split in two, 146.5 each, so the last
         // one starts at 246.5.
         return topLeading(HStack({.spacing = 0}, {box(100, 50, "a"), id(Rectangle(), "b"), id(Rectangle(), "c")})
                               .frame({.height = 50}));
     },
     {{"a", {{0, top}, {100, 50}}}, {"b", {{100, top}, {146.5, 50}}}, {"c", {{246.5, top}, {146.5, 50}}}}},
    {"least flexible child is offered its share first",
     [] {
         // Half of the width is 196.5, but the first can use only 50, and the other gets the
         // remaining 343. Serving the unlimited one first would hold it to 196.5 and leave a gap.
         return topLeading(HStack({.spacing = 0}, {id(Rectangle().frame({.maxWidth = 50}), "a"), id(Rectangle(), "b")})
                               .frame({.height = 10}));
     },
     {{"a", {{0, top}, {50, 10}}}, {"b", {{50, top}, {343, 10}}}}},
    {"spacer takes what is left, default spacing 8",
     [] { return topLeading(HStack({box(40, 40, "a"), id(Spacer(), "s"), box(40, 40, "c")})); },
     {{"a", {{0, top}, {40, 40}}}, {"s", {{48, top + 20}, {297, 0}}}, {"c", {{353, top}, {40, 40}}}}},
    {"spacer minimum length holds when space runs out",
     [] {
         // The children need 200 + 30 + 200 = 430, which is 37 more than the window has, so the
         // row starts at -18.5. A spacer has no height of its own and sits at the middle of the
         // row.
         return topLeading(HStack({.spacing = 0}, {box(200, 10, "a"), id(Spacer(30), "s"), box(200, 10, "c")}));
     },
     // The row is wider than the window, so the window centres it.
     {{"a", {{-18.5, top}, {200, 10}}}, {"s", {{181.5, top + 5}, {30, 0}}}, {"c", {{211.5, top}, {200, 10}}}}},
    {"vertical stack: default spacing, leading alignment",
     [] { return topLeading(VStack({.alignment = HorizontalAlignment::leading}, {box(100, 20, "a"), box(50, 20, "b")})); },
     {{"a", {{0, top}, {100, 20}}}, {"b", {{0, top + 28}, {50, 20}}}}},
    {"vertical stack centres narrower children",
     [] { return topLeading(VStack({.spacing = 10}, {box(100, 20, "a"), box(50, 20, "b")})); },
     {{"a", {{0, top}, {100, 20}}}, {"b", {{25, top + 30}, {50, 20}}}}},
    {"maximum-width frame stretches to the offer and centres its content",
     [] {
         // The stretched frame makes the stack 393 wide, which is why the dot is centred in the
         // window at (393 - 20) / 2 = 186.5 and not in a stack of 20.
         return topLeading(VStack({id(Circle().frame({.width = 20, .height = 20}).frame({.maxWidth = infinity}), "wide"),
                                   id(Circle().frame({.width = 20, .height = 20}), "dot")}));
     },
     {{"wide", {{0, top}, {393, 20}}}, {"dot", {{186.5, top + 28}, {20, 20}}}}},
    {"minimum frame grows a small child, fixed frame aligns it",
     [] {
         // In the first frame the box is centred in the grown width, at (60 - 10) / 2 = 25. In the
         // second it goes to the lower right corner: 30 across, and 30 down from the frame's own
         // start at 10, hence 40.
         return topLeading(VStack({.alignment = HorizontalAlignment::leading, .spacing = 0},
                                  {id(VStack({box(10, 10, "x")}).frame({.minWidth = 60}), "min"),
                                   id(VStack({box(10, 10, "y")}).frame({.width = 40, .height = 40, .alignment = Alignment::bottomTrailing}), "fixed")}));
     },
     {{"min", {{0, top}, {60, 10}}}, {"x", {{25, top}, {10, 10}}}, {"fixed", {{0, top + 10}, {40, 40}}},
      {"y", {{30, top + 40}, {10, 10}}}}},
    {"default padding is 16 on every edge",
     [] { return topLeading(id(VStack({box(10, 10, "inner")}).padding(), "padded")); },
     {{"padded", {{0, top}, {42, 42}}}, {"inner", {{16, top + 16}, {10, 10}}}}},
    {"padding then background: the background covers the padded view",
     [] {
         // The background takes the size of what precedes it: 100 x 50 with 10 on each side is 120
         // x 70. The later padding of 20 shifts it inwards and brings the whole to 160 x 110.
         return topLeading(id(Rectangle().frame({.width = 100, .height = 50}).padding(10).background(id(Rectangle(), "bg")).padding(20), "outer"));
     },
     {{"outer", {{0, top}, {160, 110}}}, {"bg", {{20, top + 20}, {120, 70}}}}},
    {"background then padding: the padding lies outside the background",
     [] {
         // The same total size as the case before with the two paddings swapped, so the background
         // grows to 140 x 90 and starts at 10. Only the order of the modifiers tells the two
         // apart.
         return topLeading(id(Rectangle().frame({.width = 100, .height = 50}).padding(20).background(id(Rectangle(), "bg")).padding(10), "outer"));
     },
     {{"outer", {{0, top}, {160, 110}}}, {"bg", {{10, top + 10}, {140, 90}}}}},
    {"overlay aligns by its alignment within the view",
     [] { return topLeading(box(100, 100, "base").overlay(box(20, 20, "dot"), Alignment::topTrailing)); },
     {{"base", {{0, top}, {100, 100}}}, {"dot", {{80, top}, {20, 20}}}}},
    {"background view is offered the view's size",
     [] { return topLeading(box(100, 40, "base").background(id(Circle(), "round"))); },
     {{"round", {{0, top}, {100, 40}}}}},
    {"z-stack aligns children and takes the largest size",
     [] {
         // The larger box sets the size of the stack, and the small one is placed at 80 - 20 = 60
         // down its leading edge.
         return topLeading(id(ZStack({.alignment = Alignment::bottomLeading}, {box(100, 80, "big"), box(20, 20, "small")}), "z"));
     },
     {{"z", {{0, top}, {100, 80}}}, {"small", {{0, top + 60}, {20, 20}}}}},
    {"scroll content gets unlimited length along the axis",
     [] { return ScrollView(id(VStack({box(50, 2000, "tall")}), "content")).accessibilityIdentifier("scroll"); },
     {{"scroll", {{0, top}, {393, 759}}}, {"content", {{171.5, top}, {50, 2000}}}}},
    {"horizontal scroll content keeps its ideal width",
     [] {
         // The content is 300 + 10 + 300 = 610 wide and must not be squeezed into 393. The view is
         // 40 high and the row 20, so the row is centred 10 down.
         return topLeading(ScrollView({.axes = Axis::horizontal}, HStack({.spacing = 10}, {box(300, 20, "a"), box(300, 20, "b")}))
                               .frame({.height = 40}));
     },
     {{"a", {{0, top + 10}, {300, 20}}}, {"b", {{310, top + 10}, {300, 20}}}}},
    {"horizontal scroll: flexible cells take their content's ideal widths",
     [] { return topLeading(sideScroll(HStack({.spacing = 10}, {id(stretched(100), "a"), id(stretched(250), "b")})).frame({.height = 40})); },
     {{"a", {{0, top + 10}, {100, 20}}}, {"b", {{110, top + 10}, {250, 20}}}}},
    {"horizontal scroll: fixed and flexible cells share unlimited width by their ideal widths",
     [] {
         // With no finite width to divide, each cell starts from its ideal width and its minimum
         // may raise it: 40 becomes 90, while 120 is already above 90. Starts follow at 0, 50 and
         // 140.
         return topLeading(sideScroll(HStack({.spacing = 0}, {box(50, 20, "fixed"),
                                                              id(stretched(40).frame({.minWidth = 90}), "short"),
                                                              id(stretched(120).frame({.minWidth = 90}), "long")}))
                               .frame({.height = 20}));
     },
     {{"fixed", {{0, top}, {50, 20}}}, {"short", {{50, top}, {90, 20}}}, {"long", {{140, top}, {120, 20}}}}},
    {"a z-stack offers each child its own offer, also when another child is taller",
     [] { return ZStack({box(100, 1000, "tall"), id(VStack({box(10, 10, "row"), Spacer()}), "column")}); },
     {{"tall", {{146.5, top - 120.5}, {100, 1000}}}, {"column", {{191.5, top}, {10, 759}}}, {"row", {{191.5, top}, {10, 10}}}}},
    {"a list shorter than its rows scrolls them",
     [] { return topLeading(id(rows(5, 30), "list").frame({.height = 100})); },
     // Cells of 52 (the row and 11 above and below), scrolled by 60.
     {{"list", {{0, top}, {393, 100}}}, {"row0", {{16, top + 11 - 60}, {100, 30}}}, {"row2", {{16, top + 115 - 60}, {100, 30}}},
      {"row4", {{16, top + 219 - 60}, {100, 30}}}},
     {{"list", {0, 60}}}},
    {"a horizontal scroll view is as high as its content",
     [] {
         // The box below shows that the strip did not take the height it was offered. It keeps the
         // full width but only its content's height of 20, so the box starts 20 down.
         return topLeading(VStack({.spacing = 0}, {id(ScrollView({.axes = Axis::horizontal}, HStack({box(300, 20, "cell")})), "strip"),
                                                   box(10, 10, "below")}));
     },
     {{"strip", {{0, top}, {393, 20}}}, {"below", {{191.5, top + 20}, {10, 10}}}}},
    {"content stays inside the safe area",
     [] { return id(Rectangle(), "fill"); },
     {{"fill", {{0, top}, {393, 759}}}}},
    {"ignoring the safe area reaches the window's edges",
     [] { return id(Rectangle().ignoresSafeArea(), "fill"); },
     {{"fill", {{0, 0}, {393, 852}}}}},
    {"ignoring only the top edge",
     [] { return id(Rectangle().ignoresSafeArea(Edge::top), "fill"); },
     {{"fill", {{0, 0}, {393, 818}}}}},
    {"a background picture ignoring the safe area fills the window",
     [] {
         // The ratio is that of the window itself, so a picture filling it measures exactly 393 x
         // 852, with no part hanging over an edge.
         return ScrollView(VStack({box(50, 50, "content")}))
             .background(id(Rectangle().aspectRatio(ContentMode::fill, 393.0 / 852).ignoresSafeArea(), "picture"));
     },
     {{"picture", {{0, 0}, {393, 852}}}}},
    {"under a navigation bar: the view that ignores the safe area reaches the window's edges, its siblings stay",
     [] {
         // The spacer makes the column as tall as its offer, so its height reveals what it was
         // given: 759 - 96 = 663. The sibling that reaches the window's edges must not change
         // that.
         return NavigationView(ZStack({id(Rectangle().ignoresSafeArea(), "under"), id(VStack({box(10, 10, "row"), Spacer()}), "column")}));
     },
     // The bar and the large title take 96 under the top safe area.
     {{"under", {{0, 0}, {393, 852}}}, {"column", {{191.5, top + 96}, {10, 663}}}}},
    {"a view away from the edges is not extended",
     [] { return id(box(50, 50, "b").ignoresSafeArea(), "centre"); },
     {{"centre", {{171.5, 59 + 354.5}, {50, 50}}}}},
};

// Makes a test of each row of the table, so a tree that fails does not keep the others from
// running.
INSTANTIATE_TEST_SUITE_P(Trees, LayoutTable, testing::ValuesIn(layoutCases));

// Texts: the expected sizes come from the pinned font's own measurement.
Size measured(const std::string& text, double size, std::optional<double> width = {}, int lines = 0) {
    // Without a width the text stays on one line of its ideal length, and a line count of 0 means
    // no limit.
    draw::TextBlock block(text, {.size = size}, {.maxWidth = width, .lineLimit = lines});
    return {block.size().width, block.size().height};
}

// Long enough to need more than three lines at size 13 in a width of 120, so that limits of one,
// two or three lines really cut it.
const std::string advice = "Stay indoors as much as possible during an air quality alert.";

// Noon, so the day is the 5th in every zone the tests run in.
const Date fifthOfMarch = std::chrono::sys_days(std::chrono::year(2001) / 3 / 5) + std::chrono::hours(12);

double lines(double count) { return count * measured("Stay", 13).height; }

Node footnote(const std::string& text, const std::string& name) { return id(Text(text).font(Font::footnote()), name); }

// Trees holding texts: the expected frames are worked out from the font's own measurement when
// the case runs.
struct TextCase {
    const char* name;
    std::function<Node()> tree;
    std::function<std::vector<Expected>()> frames;
};

void PrintTo(const TextCase& c, std::ostream* out) { *out << c.name; }

class TextLayoutTable : public testing::TestWithParam<TextCase> {};

TEST_P(TextLayoutTable, FramesInWindowCoordinates) {
    TestHost host(GetParam().tree());
    Renderer renderer(host.runtime());
    // The expected frames are computed here, by calling the case's function. No further layout
    // pass is needed, as the renderer's constructor has already made one.
    for (const auto& [name, frame] : GetParam().frames())
        EXPECT_EQ(host.find({.identifier = name}).frame(), frame) << name;
}

// An expected text size is that of a block cut to the given number of lines, so it checks the
// width of the lines shown as well as their height.
const TextCase textCases[] = {
    {"a limited height shows the whole lines that fit",
     [] {
         // Room for 2.5 lines shows two, and the text's frame is as high as those two, not as the
         // space on offer. The next case offers a height of 5, less than one line, and still gets
         // one.
         return topLeading(VStack({footnote(advice, "t")}).frame({.width = 120, .maxHeight = lines(2.5), .alignment = Alignment::topLeading}));
     },
     [] { return std::vector<Expected>{{"t", {{0, top}, measured(advice, 13, 120, 2)}}}; }},
    {"a height below one line still shows one",
     [] { return topLeading(VStack({footnote(advice, "t")}).frame({.width = 120, .maxHeight = 5, .alignment = Alignment::topLeading})); },
     [] { return std::vector<Expected>{{"t", {{0, top}, measured(advice, 13, 120, 1)}}}; }},
    {"the line limit and the height: the fewer lines win",
     [] {
         // The line limit would allow three lines but the height holds only two, so the height
         // decides.
         return topLeading(VStack({footnote(advice, "t").lineLimit(3)})
                               .frame({.width = 120, .maxHeight = lines(2.5), .alignment = Alignment::topLeading}));
     },
     [] { return std::vector<Expected>{{"t", {{0, top}, measured(advice, 13, 120, 2)}}}; }},
    {"a text in a frame its maximum height caps shows the lines that fit, also when offered no height",
     [] {
         // The vertical `fixedSize` offers its content no height, so the cap can come only from
         // the inner frame's own maximum. The text must be cut to that and not take its full ideal
         // height.
         return topLeading(VStack({VStack({footnote(advice, "t")}).frame({.width = 120, .maxHeight = lines(2.5)})}).fixedSize(false, true));
     },
     [] {
         // The inner frame is 120 wide and 2.5 lines high and names no alignment, so the two-line
         // text is centred in it: half of what is left over goes before it in each direction.
         Size shown = measured(advice, 13, 120, 2);
         return std::vector<Expected>{{"t", {{(120 - shown.width) / 2, top + (lines(2.5) - shown.height) / 2}, shown}}};
     }},
    {"the cells of a row offered no height fill the row's height up to their maximum",
     [] {
         // The bar makes the row 100 high although none was offered. The cell then grows from its
         // text's height to its maximum of 80, not to 100, and is centred at (100 - 80) / 2 = 10.
         return topLeading(HStack({.spacing = 0}, {box(20, 100, "bar"), id(Text("Good").frame({.maxWidth = 70, .maxHeight = 80}), "cell")})
                               .fixedSize(false, true));
     },
     [] { return std::vector<Expected>{{"bar", {{0, top}, {20, 100}}}, {"cell", {{20, top + 10}, {70, 80}}}}; }},
    {"a stack's height share limits its texts",
     [] {
         // The box takes its 30 first, leaving 3.5 lines for the text, which shows three of them.
         return topLeading(VStack({.spacing = 0}, {box(120, 30, "above"), footnote(advice, "t")})
                               .frame({.width = 120, .height = 30 + lines(3.5), .alignment = Alignment::topLeading}));
     },
     [] { return std::vector<Expected>{{"t", {{0, top + 30}, measured(advice, 13, 120, 3)}}}; }},
    {"a fixed frame first, then texts by flexibility, each drawn as measured",
     [] {
         // The fixed box leaves 216 - 40 = 176 for the texts, so the first one served is offered
         // 88.
         return topLeading(HStack({.spacing = 0}, {box(40, 10, "fixed"), id(Text("Stay home"), "short"), id(Text("Premium plan"), "long")})
                               .frame({.width = 216, .alignment = Alignment::topLeading}));
     },
     [] {
         // The shorter text is offered half of what the frame leaves and fits on one line; the
         // longer one gets the rest and breaks between its words.
         Size shorter = measured("Stay home", 17, 88);
         // The longer text is measured with what the shorter one really used, not with an equal
         // half, so width the shorter one leaves over is not lost.
         Size longer = measured("Premium plan", 17, 176 - shorter.width);
         double row = std::max(shorter.height, longer.height);
         // The row is as high as its tallest child and centres the others. The longer text needs
         // no vertical offset, since breaking into more lines makes it the tallest.
         return std::vector<Expected>{{"fixed", {{0, top + (row - 10) / 2}, {40, 10}}},
                                      {"short", {{40, top + (row - shorter.height) / 2}, shorter}},
                                      {"long", {{40 + shorter.width, top}, longer}}};
     }},
    {"a stack offered just what its children want gives each of them that",
     [] {
         // With h for the height of one text, the frame is 20 + 2h high and the children want 20 +
         // h and h, which fits exactly. Equal shares would be 10 + h each, 10 too little for the
         // first and 10 too much for the second.
         return topLeading(VStack({.spacing = 0}, {id(Text("Stay home").padding(Edge::top, 20), "first"), id(Text("Stay home"), "second")})
                               .frame({.width = 60, .height = 20 + 2 * measured("Stay home", 17, 60).height, .alignment = Alignment::topLeading}));
     },
     [] {
         // Equal shares would cut the first, served first, to one line.
         Size text = measured("Stay home", 17, 60);
         return std::vector<Expected>{{"first", {{0, top}, {text.width, 20 + text.height}}},
                                      {"second", {{0, top + 20 + text.height}, text}}};
     }},
    {"a labelled date picker's ideal width is its label, a gap and its chip",
     [] { return topLeading(id(DatePicker("Date of Birth", Binding<Date>::constant(fifthOfMarch)).fixedSize(), "picker")); },
     [] {
         double chip = measured("Mar 5, 2001", 17).width + 22;
         // The label, a gap of 8 and the chip lie side by side, and the chip, 22 wider than its
         // text, sets the height of 34.
         return std::vector<Expected>{{"picker", {{0, top}, {measured("Date of Birth", 17).width + 8 + chip, 34}}}};
     }},
    {"a date picker offered less than its chip keeps the chip",
     [] { return topLeading(VStack({id(DatePicker("Date of Birth", Binding<Date>::constant(fifthOfMarch)), "picker")}).frame({.width = 50})); },
     [] {
         double chip = measured("Mar 5, 2001", 17).width + 22;
         // The picker's width is that of the chip alone, without the label. As this exceeds 50,
         // the start comes out negative and the chip sticks out equally on both sides.
         return std::vector<Expected>{{"picker", {{(50 - chip) / 2, top}, {chip, 34}}}}; // centred, overflowing
     }},
};

INSTANTIATE_TEST_SUITE_P(Texts, TextLayoutTable, testing::ValuesIn(textCases));

TEST(TextLayout, TheLastShownLineOfACutTextEndsInAnEllipsis) {
    TestHost host(topLeading(VStack({footnote(advice, "t")}).frame({.width = 120, .maxHeight = lines(2.5)})));
    Renderer renderer(host.runtime());
    // The geometry holds the block that is really drawn, which the frame alone cannot show. Both
    // pointers are checked before use, as the lines below would otherwise read through null.
    const layout::Geometry* g = layout::findGeometry(host.find({.identifier = "t"}).element());
    ASSERT_TRUE(g && g->shownText);
    EXPECT_EQ(g->shownText->lineCount(), 2);
    EXPECT_TRUE(g->shownText->isTruncated());
}

TEST(TextLayout, WrapsWithinTheWidthItIsOffered) {
    TestHost host(topLeading(id(VStack({Text(advice).font(Font::footnote())}).frame({.width = 120}), "frame")));
    Renderer renderer(host.runtime());
    Rect text = host.find({.text = advice}).frame();
    Size expected = measured(advice, 13, 120);
    EXPECT_EQ(text.size, expected);
    // More than three times the height of one line proves that the text did wrap; a size compared
    // only with the measurement would also match an unwrapped one.
    EXPECT_GT(text.size.height, 3 * measured("A", 13).height);
    // The frame fixes only the width, so it takes its height from the wrapped text.
    EXPECT_EQ(host.find({.identifier = "frame"}).frame().size.height, expected.height);
}

TEST(TextLayout, ShareOfARowWithAFixedSibling) {
    TestHost host(topLeading(HStack({.spacing = 0}, {box(293, 10, "fixed"), Text(advice).font(Font::footnote())})));
    Renderer renderer(host.runtime());
    Rect text = host.find({.text = advice}).frame();
    // The fixed box is served first and leaves 393 - 293 = 100 for the text, which wraps within
    // that.
    EXPECT_EQ(text.size, measured(advice, 13, 100));
    EXPECT_EQ(text.origin.x, 293);
}

TEST(TextLayout, TextsBesideASpacerKeepTheirIdealWidths) {
    TestHost host(VStack({HStack({Text("Nairobi"), Spacer(), Text("December 19, 2026")})}).frame({.width = 300}));
    Renderer renderer(host.runtime());
    Rect town = host.find({.text = "Nairobi"}).frame();
    Rect date = host.find({.text = "December 19, 2026"}).frame();
    EXPECT_EQ(town.size, measured("Nairobi", 17));
    EXPECT_EQ(date.size, measured("December 19, 2026", 17));
    // The spacer takes up the slack, so the texts touch opposite sides of the 300 wide frame. The
    // window centres that frame, which is why the distance between the two is compared and not
    // their positions.
    EXPECT_DOUBLE_EQ(date.maxX() - town.minX(), 300);
}

TEST(TextLayout, LineLimitCutsToOneLine) {
    TestHost host(topLeading(VStack({Text(advice).lineLimit(1)}).frame({.width = 120})));
    Renderer renderer(host.runtime());
    // The height of a line does not depend on its letters, so a short word gives the expected
    // height. The text has no font set and is laid out at size 17.
    EXPECT_EQ(host.find({.text = advice}).frame().size.height, measured("Stay", 17).height);
}

TEST(TextLayout, FixedSizeKeepsTheIdealWidthBeyondTheOffer) {
    TestHost host(id(VStack({Text(advice).fixedSize()}).frame({.width = 100}), "frame"));
    Renderer renderer(host.runtime());
    Rect text = host.find({.text = advice}).frame();
    EXPECT_EQ(text.size, measured(advice, 17));
    // The text is wider than its frame of 100 and is centred over it, so it overflows by the same
    // amount on each side and the two middles agree.
    EXPECT_EQ(text.midX(), host.find({.identifier = "frame"}).frame().midX());
}

TEST(TextLayout, TextStylesSetTheSize) {
    TestHost host(topLeading(VStack({.spacing = 0}, {Text("Title").font(Font::largeTitle()), Text("Body")})));
    Renderer renderer(host.runtime());
    EXPECT_EQ(host.find({.text = "Title"}).frame().size, measured("Title", 34));
    EXPECT_EQ(host.find({.text = "Body"}).frame().size, measured("Body", 17));
    // With a spacing of 0 the second text starts right where the first ends, so a wrong title
    // height would show here too.
    EXPECT_EQ(host.find({.text = "Body"}).frame().minY(), top + measured("Title", 34).height);
}

} // namespace
} // namespace ui
