/*
 * Compares two ways of drawing the same scene. A kept picture is carried from frame to frame and
 * redrawn only in the areas the scene reports as changed, while a second picture is drawn whole
 * for each check, and the two must match pixel for pixel. The tests send input or advance the
 * animations, then call frame(), which does the comparison and returns the redrawn areas. start()
 * must come first, since it shows the screen and draws the frame that the later ones build on.
 */
#include "TreeSceneFixture.hpp"
#include "ui/View.hpp"

#include <cairo.h>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

// Frames drawn again only where the scene changed, on a picture that keeps the frame before,
// against the whole frame drawn afresh.
namespace {

using namespace ui;

constexpr Size windowSize{393, 852};

// A picture in memory of the window's size, with a whole number of pixels per side at the scales
// used: at 2 it is 786 by 1704. A new surface starts out fully transparent.
class Image {
public:
    explicit Image(double pixelsPerPoint)
        : surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, int(windowSize.width * pixelsPerPoint),
                                             int(windowSize.height * pixelsPerPoint)),
                  cairo_surface_destroy),
          scale(pixelsPerPoint) {}

    // A new context drawing in points, with no clip or other state left from an earlier one. The
    // caller must destroy it.
    cairo_t* context() {
        cairo_t* cr = cairo_create(surface.get());
        cairo_scale(cr, scale, scale);
        return cr;
    }
    // The first pixel (in points) where the two differ, or an empty text.
    std::string firstDifference(const Image& other) const {
        // Cairo asks for a flush before the pixels are read directly, so that pending drawing is
        // in them.
        cairo_surface_flush(surface.get());
        cairo_surface_flush(other.surface.get());
        int width = cairo_image_surface_get_width(surface.get()),
            height = cairo_image_surface_get_height(surface.get());
        // The width, height and stride of this picture are used for both, so the two must have the
        // same size and scale.
        int stride = cairo_image_surface_get_stride(surface.get());
        auto* a = cairo_image_surface_get_data(surface.get());
        auto* b = cairo_image_surface_get_data(other.surface.get());
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                // Four bytes make one pixel in this format. Copying them out avoids reading the
                // byte buffer through a pointer of another type.
                std::uint32_t pa, pb;
                std::memcpy(&pa, a + y * stride + 4 * x, 4);
                std::memcpy(&pb, b + y * stride + 4 * x, 4);
                if (pa != pb)
                    return "(" + std::to_string(x / scale) + ", " + std::to_string(y / scale) + ")";
            }
        return {};
    }

private:
    std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)> surface;
    // Initialised after the surface, so the constructor must size the surface from its parameter
    // and not from this field.
    double scale;
};

// A screen that mixes what is hard to redraw in parts: shadows that reach outside their views, a
// fade, a moving offset, a scroll area and a sheet. The sheet's "Note" field is bound to the same
// state as "Name", so typing on the sheet also changes the field beneath it.
struct Screen {
    State<std::string> name{""};
    State<std::string> secret{""};
    State<bool> on{false};
    State<bool> sheet{false};
    State<bool> extra{false};
    State<double> shift{0};

    Node row(int i) const {
        return HStack({SystemImage("leaf.fill"), Text("Reading " + std::to_string(i)), Spacer(),
                       Text(std::to_string(40 + i)).bold()})
            .padding(ui::Edge::vertical, 4);
    }
    Node body() const {
        std::vector<Node> rows;
        // Thirty rows are taller together than the 260 points of the scroll view, so there is
        // something to scroll.
        for (int i = 0; i < 30; ++i)
            rows.push_back(row(i));
        auto border = RoundedRectangle(10, CornerStyle::continuous).strokeBorder(Color::gray(), 1);
        return VStack(
                   {
                       // A shadow of the fields' own ink, not of a card's outline.
                       VStack({TextField("Name", name.binding()).padding().background(border),
                               SecureField("Password", secret.binding()).padding().background(border)})
                           .shadow({Color::black().opacity(0.33), 4, 0, 1}),
                       HStack({Button(on.get() ? "Switch off" : "Switch on", [this] { on.set(!on.get()); }),
                               Circle()
                                   .fill(on.get() ? Color::green() : Color::gray())
                                   .frame({.width = 20, .height = 20}),
                               Button("Slide", [this] { shift.set(shift.get() + 40); })}),
                       Text("Moves").offset(shift.get(), 0).animation(Animation::linear(1), shift.get()),
                       when(extra.get(), Text("Extra line").padding().background(Color::yellow())),
                       Button("More", [this] { withAnimation([this] { extra.set(!extra.get()); }, Animation::linear(1)); }),
                       ScrollView(VStack(rows)).frame({.height = 260}),
                       Button("Show sheet", [this] { sheet.set(true); }),
                   })
            .padding()
            .background(Color::white())
            .cornerRadius(12)
            .shadow({Color::black().opacity(0.3), 6, 0, 2})
            .padding(10)
            .sheet(sheet.binding(),
                   VStack({Text("On a sheet"), TextField("Note", name.binding()).padding(),
                                           Button("Close", [this] { sheet.set(false); })}));
    }
};

// Holds the picture that lives through a whole test. An area the scene fails to report keeps its
// old pixels there and shows up as a difference in that frame.
class RedrawTest : public TreeSceneFixture {
protected:
    double scale = 1;
    std::unique_ptr<Image> kept;

    void start(double pixelsPerPoint) {
        scale = pixelsPerPoint;
        show(view<Screen>());
        kept = std::make_unique<Image>(scale);
        cairo_t* cr = kept->context();
        // The first frame is drawn whole, because redraw() needs a complete frame to add to.
        tree->draw(cr, windowSize.width, windowSize.height, scale);
        cairo_destroy(cr);
    }
    // Brings the kept picture up to date where the scene says it changed, checks it against the
    // whole frame drawn afresh, and answers the areas drawn.
    std::vector<Rect> frame(const std::string& after) {
        cairo_t* cr = kept->context();
        auto areas = tree->redraw(cr, windowSize.width, windowSize.height, scale);
        cairo_destroy(cr);
        Image whole(scale);
        cr = whole.context();
        // Drawn from the same tree with no input or time in between, so both pictures show the
        // same moment.
        tree->draw(cr, windowSize.width, windowSize.height, scale);
        cairo_destroy(cr);
        EXPECT_EQ(kept->firstDifference(whole), "") << "after " << after << " at " << scale << "x";
        return areas;
    }
    Rect fieldFrame(std::size_t index) const { return findKind(Kind::textField, index)->layout.frame; }
};

// Whether all areas lie inside the outer one, edges included. An empty list passes, so callers
// that expect drawing must also check that there was some.
bool within(const std::vector<Rect>& areas, Rect outer) {
    for (const Rect& r : areas)
        if (r.minX() < outer.minX() || r.minY() < outer.minY() || r.maxX() > outer.maxX() ||
            r.maxY() > outer.maxY())
            return false;
    return true;
}

class RedrawAtScale : public RedrawTest, public testing::WithParamInterface<double> {};

// One long session in which the steps build on each other: focus, text and open sheets carry over,
// so moving or removing a step changes what the later ones test.
TEST_P(RedrawAtScale, RedrawnAreasGiveTheWholeFrame) {
    start(GetParam());
    Rect name = fieldFrame(0);
    tap({name.midX(), name.midY()});
    frame("focusing a field");
    type("Ada");
    frame("typing");
    key(Key::left);
    frame("moving the caret");
    key(Key::left, {.shift = true});
    frame("selecting");
    // Tab moves the focus from "Name" to "Password", so the letters below go into the secure
    // field.
    key(Key::tab);
    type("pw");
    frame("typing into the secure field");
    tapText("Switch on");
    frame("a toggle");
    Rect more = frameOf("More");
    // The press and the tap are sent apart, so that one frame falls between them with the button
    // held down.
    send(PressBegan{more.midX(), more.midY()});
    frame("pressing a button");
    send(Tap{more.midX(), more.midY()});
    frame("a row inserted");
    // The animation lasts 1, so the steps reach 0.3, 0.6 and 0.9 within the fade and 1.2 after its
    // end. The last frame checks the settled state.
    for (int i = 0; i < 4; ++i) {
        tree->renderer().advance(0.3);
        frame("a row fading in");
    }
    tapText("More");
    frame("a row removed");
    for (int i = 0; i < 4; ++i) {
        tree->renderer().advance(0.3);
        frame("a row fading out");
    }
    Rect rows = frameOf("Reading 3");
    send(Wheel{rows.midX(), rows.midY(), 0, 90});
    frame("a scroll");
    tapText("Slide");
    // The offset goes from 0 to 40, so these frames fall at 12, 24, 36 and finally 40.
    for (int i = 0; i < 4; ++i) {
        tree->renderer().advance(0.3);
        frame("an offset animating");
    }
    tapText("Show sheet");
    Rect close = frameOf("Close");
    // Sent before the sheet's first frame, so the sheet and the pressed look of its button arrive
    // in the same redraw.
    send(PressBegan{close.midX(), close.midY()});
    frame("a sheet appearing with a control pressed on it");
    send(PressCancelled{});
    frame("the press let go");
    // Finds the first text field, depth first. It is a std::function because a lambda cannot call
    // itself by its own name. The search starts at the sheet's root, so it cannot return a field
    // of the screen beneath.
    std::function<const Element*(const Element&)> fieldIn = [&](const Element& e) -> const Element* {
        if (e.kind() == Kind::textField)
            return &e;
        for (const auto& child : e.children)
            if (const Element* found = fieldIn(*child))
                return found;
        return nullptr;
    };
    const Element* note = fieldIn(*window->runtime().sheets().front());
    ASSERT_TRUE(note);
    tap({note->layout.frame.midX(), note->layout.frame.midY()});
    type("!");
    frame("typing on the sheet");
    key(Key::escape);
    frame("the sheet dismissed");
    // Nothing has changed since the frame before, so no area may be reported.
    EXPECT_TRUE(frame("nothing").empty());
}

INSTANTIATE_TEST_SUITE_P(Scales, RedrawAtScale, testing::Values(1.0, 2.0));

TEST_F(RedrawTest, SmallChangesRedrawSmallAreas) {
    start(2);
    Rect name = fieldFrame(0);
    tap({name.midX(), name.midY()});
    // Focusing may redraw more than the field. Its areas are not checked, and drawing it here
    // keeps them out of the cases below.
    frame("focusing");
    Rect around = name.insetBy(-16, -16); // the field with its padding, and the shadow around it
    struct Case {
        const char* change;
        std::function<void()> make;
    };
    // The cases run in this order on the same field: "ab" is typed, the caret moves before the
    // "b", and backspace then deletes the "a".
    std::vector<Case> cases{
        {"letters typed", [&] { type("ab"); }},
        {"the caret moved", [&] { key(Key::left); }},
        {"a letter deleted", [&] { key(Key::backspace); }},
    };
    for (const auto& c : cases) {
        c.make();
        auto areas = frame(c.change);
        EXPECT_FALSE(areas.empty()) << c.change;
        EXPECT_TRUE(within(areas, around)) << c.change;
    }
    EXPECT_TRUE(frame("nothing").empty());
}

} // namespace
