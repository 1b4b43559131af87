#include "XWindowSession.hpp"

#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <optional>
#include <sstream>

// The controls of a real tree in the window, driven like a user would: clicks, typing, Tab,
// Escape, the wheel. The gallery program reports its state changes and where its controls are.
namespace {

struct Frame {
    double x = 0, y = 0, width = 0, height = 0;
    std::string cx() const { return std::to_string(int(x + width / 2)); }
    std::string cy() const { return std::to_string(int(y + height / 2)); }
};

std::map<std::string, Frame> framesIn(const std::vector<std::string>& lines) {
    std::map<std::string, Frame> frames;
    for (const auto& line : lines) {
        std::istringstream in(line);
        std::string word, id;
        Frame f;
        if (in >> word >> id >> f.x >> f.y >> f.width >> f.height && word == "frame") frames[id] = f;
    }
    return frames;
}

constexpr std::uint32_t tint = 0x007aff;

// The leftmost point on the frame's middle row drawn in the tint colour: the caret.
std::optional<double> caretIn(const XWindowSession::Screenshot& shot, const Frame& f) {
    for (double x = f.x; x < f.x + f.width; x += 0.5)
        if (shot.rgb(x, f.y + f.height / 2) == tint) return x;
    return std::nullopt;
}

// The rightmost point left of `before` in the frame's middle band drawn in a dark ink (text).
std::optional<double> lastInk(const XWindowSession::Screenshot& shot, const Frame& f, double before) {
    std::optional<double> last;
    for (double y = f.y + f.height / 2 - 4; y < f.y + f.height / 2 + 4; y += 0.5)
        for (double x = f.x; x < before; x += 0.5) {
            std::uint32_t c = shot.rgb(x, y);
            if (((c >> 16) & 0xff) < 0x80 && ((c >> 8) & 0xff) < 0x80 && (c & 0xff) < 0x80 && (!last || x > *last))
                last = x;
        }
    return last;
}

class X11Controls : public testing::Test {
protected:
    std::unique_ptr<XWindowSession> session;
    std::map<std::string, Frame> frames;

    void SetUp() override {
        if (auto why = XWindowSession::unavailable(); !why.empty()) GTEST_SKIP() << why;
        session = std::make_unique<XWindowSession>(CONTROLS_GALLERY);
        if (!session->displayUp()) GTEST_SKIP() << "no X server could be started";
        ASSERT_TRUE(session->ok()) << "the window did not come up";
        frames = framesIn(session->startLines());
        ASSERT_EQ(frames.count("email"), 1u);
    }

    void click(const std::string& x, const std::string& y) {
        ASSERT_TRUE(session->xdotool({"mousemove", "--window", "{window}", x, y, "click", "1"}));
    }
    void click(const std::string& id) { click(frames[id].cx(), frames[id].cy()); }
    void keys(std::vector<std::string> names) {
        names.insert(names.begin(), "key");
        ASSERT_TRUE(session->xdotool(names));
    }
    // Screenshots until one satisfies `ready` (the window may not have drawn the last change yet).
    std::unique_ptr<XWindowSession::Screenshot> shotWhen(
        const std::function<bool(const XWindowSession::Screenshot&)>& ready) {
        std::unique_ptr<XWindowSession::Screenshot> shot;
        for (int i = 0; i < 20; ++i) {
            shot = session->screenshot();
            if (shot && shot->ok() && ready(*shot)) break;
        }
        return shot;
    }
    void type(const std::string& text) { ASSERT_TRUE(session->xdotool({"type", "--delay", "40", text})); }
    // The last line of a run of lines starting with `prefix` (one per typed letter).
    std::string lastOf(const std::string& prefix, const std::string& expected) {
        std::string line = session->waitFor(prefix);
        while (line != expected && line.rfind(prefix, 0) == 0) line = session->next();
        return line;
    }
};

TEST_F(X11Controls, FieldsTakeTypingSelectionAndTab) {
    click("email");
    type("me@x.io");
    EXPECT_EQ(lastOf("email", "email me@x.io"), "email me@x.io");
    keys({"Tab"});
    type("passwort");
    EXPECT_EQ(lastOf("password", "password passwort"), "password passwort");
    keys({"shift+Left", "shift+Left", "BackSpace", "Home", "Delete"});
    EXPECT_EQ(session->waitFor("password"), "password passwo");
    EXPECT_EQ(session->waitFor("password"), "password asswo");
    keys({"Return", "shift+Tab", "End", "BackSpace"}); // Return without a submit action does nothing
    EXPECT_EQ(session->next(), "email me@x.i");

    // The caret is drawn in the tint colour in the focused field, just after the text's last letter.
    const Frame& email = frames["email"];
    auto shot = shotWhen([&](const auto& s) { return caretIn(s, email).has_value(); });
    ASSERT_TRUE(shot && shot->ok());
    auto caret = caretIn(*shot, email);
    ASSERT_TRUE(caret) << "no caret in the e-mail field";
    auto ink = lastInk(*shot, email, email.x + email.width);
    ASSERT_TRUE(ink);
    EXPECT_GT(*caret, *ink - 1) << "the caret stands inside the text";
    EXPECT_LT(*caret, *ink + 4) << "the caret stands beyond the text";
}

TEST_F(X11Controls, ASecureFieldsCaretFollowsItsLastBullet) {
    click("password");
    type("abcdefghijkl");
    EXPECT_EQ(lastOf("password", "password abcdefghijkl"), "password abcdefghijkl");
    const Frame& password = frames["password"];
    auto shot = shotWhen([&](const auto& s) { return caretIn(s, password).has_value(); });
    ASSERT_TRUE(shot && shot->ok());
    auto caret = caretIn(*shot, password);
    ASSERT_TRUE(caret);
    auto ink = lastInk(*shot, password, password.x + password.width);
    ASSERT_TRUE(ink);
    EXPECT_GT(*caret, *ink - 1) << "the caret stands among the bullets";
    EXPECT_LT(*caret, *ink + 4);
}

TEST_F(X11Controls, ALongTextScrollsInItsFieldToKeepTheCaretInView) {
    click("address");
    type("1600 Amphitheatre Parkway");
    EXPECT_EQ(lastOf("address", "address 1600 Amphitheatre Parkway"), "address 1600 Amphitheatre Parkway");
    const Frame& address = frames["address"];
    auto right = [&](const XWindowSession::Screenshot& s) {
        auto caret = caretIn(s, address);
        return caret && *caret > address.x + address.width - 16;
    };
    auto shot = shotWhen(right);
    ASSERT_TRUE(shot && shot->ok());
    EXPECT_TRUE(right(*shot)) << "the caret is not at the field's trailing end";
    auto ink = lastInk(*shot, address, address.x + address.width);
    ASSERT_TRUE(ink);
    EXPECT_LT(*caretIn(*shot, address) - *ink, 4) << "the last letters typed are not shown";
    keys({"Home"});
    auto left = [&](const XWindowSession::Screenshot& s) {
        auto caret = caretIn(s, address);
        return caret && *caret < address.x + 12;
    };
    shot = shotWhen(left);
    ASSERT_TRUE(shot && shot->ok());
    EXPECT_TRUE(left(*shot)) << "the text did not scroll back to its start";
}

TEST_F(X11Controls, ALayerOverTheRowsKeepsTheWheelAndDragsThatLandOnIt) {
    const Frame& legend = frames["legend"];
    const Frame& rows = frames["rows"];
    ASSERT_GT(legend.width, 0);
    ASSERT_TRUE(session->xdotool({"mousemove", "--window", "{window}", legend.cx(), legend.cy(), "click", "5"}));
    ASSERT_TRUE(session->xdotool({"mousedown", "1", "mousemove_relative", "--", "0", "-40", "mousemove_relative", "--",
                                  "0", "-40", "mouseup", "1"}));
    // Beside the legend the rows scroll, down and back: the wheel and the drag on it moved nothing.
    ASSERT_TRUE(session->xdotool({"mousemove", "--window", "{window}", std::to_string(int(rows.x + 20)), rows.cy(),
                                  "click", "5", "click", "4"}));
    EXPECT_EQ(session->next(), "scroll 0 40");
    EXPECT_EQ(session->next(), "scroll 0 0");
}

TEST_F(X11Controls, ButtonsTapAndTheWheelScrolls) {
    click("register");
    EXPECT_EQ(session->waitFor("tapped"), "tapped 1");
    const Frame& rows = frames["rows"];
    ASSERT_TRUE(session->xdotool({"mousemove", "--window", "{window}", rows.cx(), rows.cy(), "click", "5", "click",
                                  "5"}));
    EXPECT_EQ(session->waitFor("scroll"), "scroll 0 40");
    EXPECT_EQ(session->waitFor("scroll"), "scroll 0 80");
    ASSERT_TRUE(session->xdotool({"click", "4"}));
    EXPECT_EQ(session->waitFor("scroll"), "scroll 0 40");
}

TEST_F(X11Controls, TheDatePickerOpensACalendarAndWritesTheChosenDay) {
    click("birthday");
    std::map<int, std::pair<std::string, std::string>> days;
    for (int i = 0; i < 3; ++i) {
        std::istringstream in(session->waitFor("calendar day"));
        std::string calendar, day;
        int n = 0;
        double x = 0, y = 0;
        in >> calendar >> day >> n >> x >> y;
        days[n] = {std::to_string(int(x)), std::to_string(int(y))};
    }
    ASSERT_EQ(days.size(), 3u);
    auto shot = session->screenshot();
    ASSERT_TRUE(shot && shot->ok());
    EXPECT_EQ(shot->rgb(std::stod(days[5].first) - 12, std::stod(days[5].second)), 0x007aff)
        << "the selected day is not circled";
    click(days[11].first, days[11].second); // after the latest date: nothing happens
    click(days[1].first, days[1].second);
    EXPECT_EQ(session->waitFor("date"), "date 2001-03-01");
}

TEST_F(X11Controls, SheetsOpenOverADimmedWindowAndCloseWithEscapeOrAChoice) {
    click("gender");
    EXPECT_EQ(session->waitFor("sheet"), "sheet shown");
    auto shot = session->screenshot();
    ASSERT_TRUE(shot && shot->ok());
    EXPECT_LT(shot->rgb(200, 20) & 0xff, 0xf0u) << "the window behind the sheet is not dimmed";
    keys({"Escape"});
    EXPECT_EQ(session->waitFor("sheet"), "sheet closed");

    click("gender");
    EXPECT_EQ(session->waitFor("sheet"), "sheet shown");
    auto sheetFrames = framesIn({session->waitFor("frame option-Male"), session->waitFor("frame option-Female"),
                                 session->waitFor("frame option-Others")});
    ASSERT_EQ(sheetFrames.count("option-Female"), 1u);
    const Frame& female = sheetFrames["option-Female"];
    // The row's whole width is tappable, not only its text.
    click(std::to_string(int(female.x + female.width - 20)), female.cy());
    // One step, two changes, each reported once in tree order; the next line comes from the next
    // tap, so a repeated change action would show up in its place.
    EXPECT_EQ(session->next(), "sheet closed");
    EXPECT_EQ(session->next(), "picked Female");
    click("register");
    EXPECT_EQ(session->next(), "tapped 1");
}

// Whether text drawn across the frame's middle rows is sharp: every stroke a row crosses is fully
// inked in at least one pixel. Text drawn at a lower scale and enlarged has soft strokes that never
// reach the ink's colour. Counts the strokes, which is 0 where no text is.
int sharpStrokes(const XWindowSession::Screenshot& shot, const Frame& pixels, std::string& soft) {
    int strokes = 0;
    for (int dy : {-2, 0, 2}) {
        int y = int(pixels.y + pixels.height / 2) + dy;
        std::optional<std::uint32_t> darkest; // the darkest red of the stroke the row is in
        for (int x = int(pixels.x); x < int(pixels.x + pixels.width); ++x) {
            std::uint32_t red = shot.rgb(x, y) >> 16; // the tint has no red; the background is white
            if (red < 200) {
                darkest = std::min(darkest.value_or(red), red);
                continue;
            }
            if (!darkest) continue;
            ++strokes;
            if (*darkest > 40) soft += " (" + std::to_string(x) + ", " + std::to_string(y) + ")";
            darkest.reset();
        }
    }
    return strokes;
}

// The gallery on a 2x desktop: its frames are in points, the screen's pixels twice as many.
class X11ControlsAtTwice : public testing::Test {
protected:
    std::unique_ptr<XWindowSession> session;
    std::map<std::string, Frame> frames;

    void SetUp() override {
        if (auto why = XWindowSession::unavailable(); !why.empty()) GTEST_SKIP() << why;
        if (!haveProgram("xrdb")) GTEST_SKIP() << "xrdb is not installed";
        session = std::make_unique<XWindowSession>(CONTROLS_GALLERY, XWindowSession::Desktop{"Xft.dpi: 192", ""});
        if (!session->displayUp()) GTEST_SKIP() << "no X server could be started";
        ASSERT_TRUE(session->ok()) << "the window did not come up";
        frames = framesIn(session->startLines());
        ASSERT_EQ(frames.count("register"), 1u);
    }

    static Frame inPixels(const Frame& f) { return {f.x * 2, f.y * 2, f.width * 2, f.height * 2}; }
};

TEST_F(X11ControlsAtTwice, TextIsSharpAndTapsAndTheWheelReachTheirControls) {
    auto shot = session->screenshot();
    ASSERT_TRUE(shot && shot->ok());
    ASSERT_EQ(shot->width(), 786);
    std::string soft;
    EXPECT_GE(sharpStrokes(*shot, inPixels(frames["register"]), soft), 12) << "no text on the button";
    EXPECT_EQ(soft, "") << "soft strokes at";

    Frame button = inPixels(frames["register"]);
    ASSERT_TRUE(session->xdotool({"mousemove", "--window", "{window}", button.cx(), button.cy(), "click", "1"}));
    EXPECT_EQ(session->waitFor("tapped"), "tapped 1");
    Frame rows = inPixels(frames["rows"]);
    ASSERT_TRUE(session->xdotool({"mousemove", "--window", "{window}", std::to_string(int(rows.x + 40)), rows.cy(),
                                  "click", "5"}));
    EXPECT_EQ(session->waitFor("scroll"), "scroll 0 40");
}

} // namespace
