#include "XWindowSession.hpp"

#include <gtest/gtest.h>

// The host's own path under a real X server: input events as xdotool sends them, and the frame
// as the server shows it, with a probe scene that reports every event it gets.
namespace {

class X11Window : public testing::Test {
protected:
    std::unique_ptr<XWindowSession> session;

    void SetUp() override {
        if (auto why = XWindowSession::unavailable(); !why.empty()) GTEST_SKIP() << why;
        session = std::make_unique<XWindowSession>(INPUT_PROBE);
        if (!session->displayUp()) GTEST_SKIP() << "no X server could be started";
        ASSERT_TRUE(session->ok()) << "the window did not come up";
    }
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

} // namespace
