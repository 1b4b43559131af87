#include "XWindowSession.hpp"

#include <csignal>
#include <functional>
#include <gtest/gtest.h>
#include <ostream>
#include <X11/Xlib.h>

// The host's own path under a real X server: input events as xdotool sends them, and the frame
// as the server shows it, with a probe scene that reports every event it gets.
namespace {

// Starts the probe on a desktop of its own.
void startProbe(std::unique_ptr<XWindowSession>& session, const XWindowSession::Desktop& desktop = {}) {
    if (auto why = XWindowSession::unavailable(); !why.empty()) GTEST_SKIP() << why;
    if (!desktop.resources.empty() && !haveProgram("xrdb")) GTEST_SKIP() << "xrdb is not installed";
    session = std::make_unique<XWindowSession>(INPUT_PROBE, desktop);
    if (!session->displayUp()) GTEST_SKIP() << "no X server could be started";
    ASSERT_TRUE(session->ok()) << "the window did not come up";
}

class X11Window : public testing::Test {
protected:
    std::unique_ptr<XWindowSession> session;

    void SetUp() override { startProbe(session); }
};

TEST_F(X11Window, ClicksAndDragsArriveAsTapsAndDragsInPoints) {
    ASSERT_TRUE(session->xdotool({"mousemove", "--window", "{window}", "50", "60", "click", "1"}));
    EXPECT_EQ(session->next(), "tap 50 60");
    ASSERT_TRUE(session->xdotool({"mousemove", "--window", "{window}", "100", "300", "mousedown", "1", "mousemove",
                                  "--window", "{window}", "100", "200", "mouseup", "1"}));
    EXPECT_EQ(session->next(), "drag 100 300 to 100 200");
}

TEST_F(X11Window, TypingKeysAndPasteReachTheScene) {
    // xdotool types a letter without a key of its own by remapping a spare keycode, which needs a
    // pause between keys for the server's new keymap to reach the client.
    ASSERT_TRUE(session->xdotool({"type", "--delay", "50", "h\xc3\xa9"}));
    EXPECT_EQ(session->next(), "text h");
    EXPECT_EQ(session->next(), "text \xc3\xa9");
    ASSERT_TRUE(session->xdotool({"key", "shift+Left", "Tab", "ctrl+v"}));
    EXPECT_EQ(session->next(), "key left shift");
    EXPECT_EQ(session->next(), "key tab");
    EXPECT_EQ(session->next(), "paste probe clipboard");
}

TEST_F(X11Window, TheScreenShowsThePresentedFrame) {
    EXPECT_EQ(session->startLines(), std::vector<std::string>{"size 393 852 1"});
    auto shot = session->screenshot();
    ASSERT_TRUE(shot && shot->ok());
    EXPECT_EQ(shot->width(), 393);
    EXPECT_EQ(shot->height(), 852);
    EXPECT_EQ(shot->rgb(20, 20), 0xff0000u);
    EXPECT_EQ(shot->rgb(200, 400), 0xffffffu);
}

// The probe's red square, 10 to 30 points across, at 2 pixels per point: its edges fall on whole
// pixels, with no blended pixel on either side.
void expectSharpSquareAtTwice(const XWindowSession::Screenshot& shot) {
    for (int inside : {20, 59}) EXPECT_EQ(shot.rgb(inside, inside), 0xff0000u) << inside;
    for (int outside : {19, 60}) {
        EXPECT_EQ(shot.rgb(outside, 40), 0xffffffu) << outside;
        EXPECT_EQ(shot.rgb(40, outside), 0xffffffu) << outside;
    }
}

// A desktop at 2x: the window is as many points as at 1x, at twice the pixels, drawn at that
// scale, and input arrives in points.
struct Scaled {
    const char* name;
    XWindowSession::Desktop desktop;
};
void PrintTo(const Scaled& scaled, std::ostream* out) { *out << scaled.name; }

auto nameOf = [](const auto& info) { return std::string(info.param.name); };

class X11WindowAtTwice : public testing::TestWithParam<Scaled> {
protected:
    std::unique_ptr<XWindowSession> session;

    void SetUp() override { startProbe(session, GetParam().desktop); }
};

TEST_P(X11WindowAtTwice, IsTwiceThePixelsDrawnSharpWithInputInPoints) {
    EXPECT_EQ(session->startLines(), std::vector<std::string>{"size 393 852 2"});
    auto shot = session->screenshot();
    ASSERT_TRUE(shot && shot->ok());
    EXPECT_EQ(shot->width(), 786);
    EXPECT_EQ(shot->height(), 1704);
    expectSharpSquareAtTwice(*shot);

    ASSERT_TRUE(session->xdotool({"mousemove", "--window", "{window}", "100", "120", "click", "1"}));
    EXPECT_EQ(session->next(), "tap 50 60");
    ASSERT_TRUE(session->xdotool({"mousemove", "--window", "{window}", "200", "600", "mousedown", "1", "mousemove",
                                  "--window", "{window}", "200", "400", "mouseup", "1"}));
    EXPECT_EQ(session->next(), "drag 100 300 to 100 200");
}

INSTANTIATE_TEST_SUITE_P(Desktops, X11WindowAtTwice,
                         testing::Values(Scaled{"Dpi192", {"Xft.dpi: 192", ""}},
                                         Scaled{"Dpi168", {"Xft.dpi: 168", ""}}, // 1.75, to the nearest whole scale
                                         Scaled{"GdkScale2", {"Xft.dpi: 96", "2"}}),
                         nameOf);

TEST(X11WindowScale, GdkScaleOverridesTheDesktopsResources) {
    std::unique_ptr<XWindowSession> session;
    startProbe(session, {"Xft.dpi: 192", "1"});
    if (!session) return;
    EXPECT_EQ(session->startLines(), std::vector<std::string>{"size 393 852 1"});
}

// However the window goes, the program ends by itself with status 0, having written only its own
// lines: no report from Xlib on standard error.
struct Ending {
    const char* name;
    std::function<bool(XWindowSession&)> end;
};
void PrintTo(const Ending& ending, std::ostream* out) { *out << ending.name; }

class X11WindowEnding : public testing::TestWithParam<Ending> {
protected:
    std::unique_ptr<XWindowSession> session;

    void SetUp() override { startProbe(session); }
};

TEST_P(X11WindowEnding, EndsQuietly) {
    ASSERT_TRUE(GetParam().end(*session));
    EXPECT_EQ(session->next(), "closed");
    EXPECT_EQ(session->ended(), 0);
    EXPECT_EQ(session->errors(), "");
}

// What a window manager does when the user presses the window's close button.
bool closeButtonPressed(XWindowSession& session) {
    Display* display = XOpenDisplay(session.displayName().c_str());
    if (!display) return false;
    XEvent close{};
    close.xclient.type = ClientMessage;
    close.xclient.window = Window(std::stoul(session.windowId()));
    close.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
    close.xclient.format = 32;
    close.xclient.data.l[0] = long(XInternAtom(display, "WM_DELETE_WINDOW", False));
    close.xclient.data.l[1] = CurrentTime;
    bool sent = XSendEvent(display, close.xclient.window, False, NoEventMask, &close) != 0;
    XCloseDisplay(display);
    return sent;
}

bool signalled(XWindowSession& session, int number) {
    session.signal(number);
    return true;
}

INSTANTIATE_TEST_SUITE_P(
    Ways, X11WindowEnding,
    testing::Values(Ending{"CloseButton", closeButtonPressed},
                    Ending{"Interrupted", [](XWindowSession& s) { return signalled(s, SIGINT); }},
                    Ending{"Terminated", [](XWindowSession& s) { return signalled(s, SIGTERM); }},
                    // The server ends the program's connection, as xkill does.
                    Ending{"ClientKilled", [](XWindowSession& s) { return s.xdotool({"windowkill", "{window}"}); }},
                    // Another client destroys the window under the program.
                    Ending{"WindowDestroyed", [](XWindowSession& s) { return s.xdotool({"windowclose", "{window}"}); }}),
    nameOf);

} // namespace
