/*
 * Draws the tree into an image in memory and looks for the caret by its exact colour and for text
 * by its darkness. A test focuses a field, types, takes a picture and compares where the caret and
 * the nearest ink lie, with a few points of tolerance for the shapes of the letters. The alert
 * test compares two whole pictures instead. A picture holds the moment it was made, so input must
 * be sent before it is taken.
 */
#include "TreeSceneFixture.hpp"
#include "ui/AlertCard.hpp"
#include "ui/View.hpp"

#include <cairo.h>
#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>

// What the window draws, read from its pixels: the focused field's caret, alerts.
namespace {

using namespace ui;

// Pixels per point; the lookups below take points and multiply by this.
constexpr double scale = 2;
constexpr std::uint32_t tint = 0x007aff;

class Picture {
public:
    // Draws at once, so later changes to the scene do not alter the picture. The flush completes
    // cairo's drawing before the pixels are read directly.
    explicit Picture(TreeScene& scene, Size size)
        : surface(cairo_image_surface_create(CAIRO_FORMAT_RGB24, int(size.width * scale), int(size.height * scale)),
                  cairo_surface_destroy) {
        cairo_t* cr = cairo_create(surface.get());
        scene.draw(cr, size.width, size.height, scale);
        cairo_destroy(cr);
        cairo_surface_flush(surface.get());
        std::filesystem::create_directories("/tmp/input");
    }
    void save(const std::string& name) const {
        cairo_surface_write_to_png(surface.get(), ("/tmp/input/" + name + ".png").c_str());
    }
    bool operator==(const Picture& other) const {
        auto* a = cairo_image_surface_get_data(surface.get());
        auto* b = cairo_image_surface_get_data(other.surface.get());
        int stride = cairo_image_surface_get_stride(surface.get());
        int height = cairo_image_surface_get_height(surface.get());
        return stride == cairo_image_surface_get_stride(other.surface.get()) &&
               std::equal(a, a + std::ptrdiff_t(stride) * height, b);
    }
    cairo_surface_t* cairo() const { return surface.get(); }
    std::uint32_t rgb(double x, double y) const {
        auto* data = cairo_image_surface_get_data(surface.get());
        int stride = cairo_image_surface_get_stride(surface.get());
        // At scale 2, x = 10.5 reads column 21. The mask drops the top byte, which this cairo
        // format leaves unused.
        auto px = reinterpret_cast<const std::uint32_t*>(data + int(y * scale) * stride)[int(x * scale)];
        return px & 0xffffff;
    }
    // The leftmost x (points) on row y inside [from, to) drawn in `color`.
    std::optional<double> first(std::uint32_t color, double y, double from, double to) const {
        // Half a point per step is one pixel, so none is skipped. The match is exact, so a blended
        // edge pixel does not count, and nothing is returned when the colour is missing.
        for (double x = from; x < to; x += 1 / scale)
            if (rgb(x, y) == color) return x;
        return std::nullopt;
    }
    // The rightmost x on any row of `rows` inside [from, to) drawn in a dark ink (text, bullets).
    std::optional<double> lastInk(Rect rows, double from, double to) const {
        std::optional<double> last;
        for (double y = rows.minY(); y < rows.maxY(); y += 1 / scale)
            for (double x = from; x < to; x += 1 / scale) {
                std::uint32_t c = rgb(x, y);
                // All three channels must be below half. The caret's colour has full blue, so it
                // is never taken for text.
                if (((c >> 16) & 0xff) < 0x80 && ((c >> 8) & 0xff) < 0x80 && (c & 0xff) < 0x80 && (!last || x > *last))
                    last = x;
            }
        return last;
    }

private:
    std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)> surface;
};

// The address field is just 140 points wide so that a long text overflows it. The submit action
// sits on the whole stack, so Return in a field inside it can raise the alert.
struct Fields {
    State<std::string> name{""};
    State<std::string> secret{""};
    State<std::string> address{""};
    State<bool> asking{false};
    Node body() const {
        return VStack({
            TextField("Name", name.binding()).padding(),
            SecureField("Password", secret.binding()).padding(),
            TextField("Address", address.binding()).textFieldStyle(TextFieldStyle::roundedBorder).frame({.width = 140}),
            Text("Select Gender"),
        })
            .onSubmit([a = asking] { a = true; })
            .alert("Registered", asking.binding(), {{"OK", [] {}}});
    }
};

class WindowPictureTest : public TreeSceneFixture {
protected:
    Size size{393, 852};
    Rect focus(std::size_t index, Kind kind) {
        const Element* field = findKind(kind, index);
        // A fatal assertion cannot be used in a function that returns a value, so a missing field
        // is recorded as a failure and an empty rectangle is used in its place.
        EXPECT_TRUE(field);
        Rect f = field ? field->layout.frame : Rect{};
        tap({f.midX(), f.midY()});
        return f;
    }
};

TEST_F(WindowPictureTest, TheCaretIsDrawnAtTheInsertionPoint) {
    show(view<Fields>());
    struct Case {
        Kind kind;
        std::string typed;
        int left; // Left presses after typing
    };
    // The password has 14 code points but 12 visible characters, because two accents are combining
    // marks. A caret placed by code points would not line up with bullets drawn per character.
    for (const Case& c : {Case{Kind::textField, "Njoroge", 0}, Case{Kind::secureField, "pa\u0301sswo\u0308rd1234", 0},
                          Case{Kind::textField, "Njoroge", 4}}) {
        SCOPED_TRACE(c.typed + " with " + std::to_string(c.left) + " Left");
        Rect f = focus(0, c.kind);
        // The view is shown once for all cases, so the third finds "Njoroge" already in the field.
        // Going to the end first makes the typed text the last seven letters, wherever the tap put
        // the caret.
        key(Key::end);
        type(c.typed);
        for (int i = 0; i < c.left; ++i) key(Key::left);
        Picture picture(*tree, size);
        picture.save(c.kind == Kind::secureField ? "caret-secure" : "caret-field-" + std::to_string(c.left));
        auto caret = picture.first(tint, f.midY(), f.minX(), f.maxX());
        ASSERT_TRUE(caret) << "no caret in the field";
        if (c.left == 0) {
            // After the last character (bullet): just right of the text's ink.
            auto ink = picture.lastInk({{f.minX(), f.midY() - 4}, {f.size.width, 8}}, f.minX(), f.maxX());
            ASSERT_TRUE(ink);
            // The caret may start up to 1 point left of the last ink and must stay within 4 points
            // to its right.
            EXPECT_GT(*caret, *ink - 1);
            EXPECT_LT(*caret, *ink + 4);
        } else {
            // Between "Njo" and "roge": the ink left of the caret ends just before it.
            auto ink = picture.lastInk({{f.minX(), f.midY() - 4}, {f.size.width, 8}}, f.minX(), *caret - 0.5);
            ASSERT_TRUE(ink);
            EXPECT_LT(*caret - *ink, 4);
            // Measured over the whole field this time, so it finds the end of "roge", which must
            // lie clearly right of the caret.
            auto after = picture.lastInk({{f.minX(), f.midY() - 4}, {f.size.width, 8}}, f.minX(), f.maxX());
            EXPECT_GT(*after - *caret, 20) << "the caret is not inside the name";
        }
    }
}

TEST_F(WindowPictureTest, ALongTextScrollsToKeepTheCaretInTheField) {
    show(view<Fields>());
    // Index 1 is the address: the password between the two is of another kind and is not counted.
    Rect f = focus(1, Kind::textField);
    type("1600 Amphitheatre Parkway, Mountain View");
    Picture end(*tree, size);
    end.save("caret-scrolled-end");
    auto caret = end.first(tint, f.midY(), f.minX(), f.maxX());
    ASSERT_TRUE(caret) << "the caret left the field";
    // Without scrolling, the end of this text would lie beyond the field and no caret would be
    // found inside it.
    EXPECT_GT(*caret, f.maxX() - 20) << "the end of the text is not shown by the caret";
    auto ink = end.lastInk({{f.minX(), f.midY() - 4}, {f.size.width, 8}}, f.minX(), f.maxX());
    ASSERT_TRUE(ink);
    EXPECT_LT(*caret - *ink, 4) << "the last letters are not shown";

    key(Key::home); // back to the start: the text scrolls back
    Picture start(*tree, size);
    start.save("caret-scrolled-home");
    caret = start.first(tint, f.midY(), f.minX(), f.maxX());
    ASSERT_TRUE(caret);
    EXPECT_LT(*caret, f.minX() + 10);
}

struct Notes {
    State<std::string> text{""};
    Node body() const { return TextEditor(text.binding()).frame({.height = 120}).padding(); }
};

TEST_F(WindowPictureTest, AnEditorsCaretFollowsItsLines) {
    show(view<Notes>());
    Rect f = focus(0, Kind::textEditor);
    type("first line");
    key(Key::returnKey);
    type("two");
    Picture picture(*tree, size);
    picture.save("caret-editor");
    // The caret stands on the second line, just after "two".
    std::optional<double> caret, row;
    // Goes down in steps of one pixel and stops at the first row with the caret's colour, so row
    // is the caret's top edge.
    for (double y = f.minY(); y < f.maxY() && !caret; y += 0.5)
        if ((caret = picture.first(tint, y, f.minX(), f.maxX()))) row = y;
    ASSERT_TRUE(caret);
    EXPECT_GT(*row, f.minY() + 20) << "the caret is on the first line";
    // Starts 4 points below the caret's top, so the band crosses the letters of the second line
    // and not those of the first.
    auto ink = picture.lastInk({{f.minX(), *row + 4}, {f.size.width, 8}}, f.minX(), f.maxX());
    ASSERT_TRUE(ink);
    EXPECT_GT(*caret, *ink - 1);
    EXPECT_LT(*caret, *ink + 4);
}

TEST_F(WindowPictureTest, TheCaretIsUnderAnAlert) {
    show(view<Fields>());
    Rect f = focus(0, Kind::textField);
    type("Njoroge");
    // The picture is gone after this line, but the position was returned by value. Finding the
    // caret here gives the later check its meaning, since it was visible before the alert.
    auto caret = Picture(*tree, size).first(tint, f.midY(), f.minX(), f.maxX());
    ASSERT_TRUE(caret);
    // Return submits the name field, and the stack's submit action raises the alert.
    key(Key::returnKey);
    ASSERT_TRUE(window->runtime().alert());
    Picture picture(*tree, size);
    picture.save("caret-under-alert");
    // Dimming drawn over the caret changes its colour, so the exact tint can no longer be found on
    // this row.
    EXPECT_FALSE(picture.first(tint, f.midY(), f.minX(), f.maxX())) << "the caret is drawn over the dimming";
}

struct Asking {
    State<bool> asking{true};
    Node body() const {
        std::vector<Node> rows;
        for (int i = 0; i < 30; ++i) rows.push_back(Text("Row " + std::to_string(i)).padding(4));
        // Content a little taller than the scroll view: its indicator runs behind the card.
        return VStack({Text("Select Gender"), ScrollView(VStack(rows)).frame({.width = 200})})
            .frame({.maxWidth = infinity, .maxHeight = infinity})
            .alert("Allow \u201cNimbora\u201d to use your location?", asking.binding(),
                   {{"Allow While Using App", [] {}}, {"Don't Allow", [] {}, AlertButtonRole::cancel}}, "For the readings.");
    }
};

// The tree's alert is the card that hit-tests its buttons, over everything of the tree (a scroll
// view's indicator included).
TEST_F(WindowPictureTest, TheAlertIsDrawnAsTheCardThatTakesItsTaps) {
    show(view<Asking>());
    auto alert = window->runtime().alert();
    ASSERT_TRUE(alert);
    Picture shown(*tree, size);
    shown.save("alert");
    // Built while the alert is up, from the alert itself and the picture's size.
    AlertCard card(*alert, {size.width, size.height});
    // Lowers the alert through its own binding, and the step then updates the tree, so the next
    // picture holds the same content without the alert.
    window->runtime().perform([&] { alert->isPresented.set(false); });
    tree->step();
    ASSERT_FALSE(window->runtime().alert());
    Picture expected(*tree, size);
    {
        // Draws the card over the plain tree. The block ends the canvas before the pixels are
        // compared.
        draw::Canvas canvas(expected.cairo(), scale);
        card.draw(canvas);
    }
    // Equal pixels mean that the tree draws this very card, dimming included, and that nothing of
    // the tree, such as the scroll indicator, lies over it.
    EXPECT_TRUE(shown == expected) << "the alert is not drawn as its card";
}

} // namespace
