#include "ChildProcess.hpp"
#include "VirtualDisplay.hpp"

#include <cairo.h>
#include <gtest/gtest.h>
#include <unistd.h>

// Drives the real window under an Xvfb server of its own: pointer and keyboard through xdotool
// (XTEST, as a user's input arrives), the presented frame read back with ImageMagick's import.
namespace {

using namespace std::chrono_literals;

class X11Window : public testing::Test {
protected:
    std::unique_ptr<VirtualDisplay> display;
    std::unique_ptr<ChildProcess> probe;
    std::string window;

    void SetUp() override {
        if (!haveProgram("xdotool") || !haveProgram("import")) GTEST_SKIP() << "xdotool or ImageMagick missing";
        display = VirtualDisplay::start();
        if (!display) GTEST_SKIP() << "no X server could be started";
        probe = std::make_unique<ChildProcess>(std::vector<std::string>{INPUT_PROBE},
                                               std::vector<std::string>{display->env(), "SDL_VIDEODRIVER=x11"});
        auto ready = probe->waitForLine("ready", 60s);
        ASSERT_TRUE(ready) << "the window never drew its first frame";
        EXPECT_EQ(*ready, "ready 393 852 1");
        window = output({"xdotool", "search", "--sync", "--name", "^Nimbora$"});
        ASSERT_FALSE(window.empty());
        ASSERT_TRUE(xdotool({"windowfocus", "--sync", window}));
    }

    std::string output(const std::vector<std::string>& argv) {
        ChildProcess tool(argv, {display->env()});
        auto line = tool.readLine(std::chrono::steady_clock::now() + 30s);
        tool.wait(30s);
        return line.value_or("");
    }
    bool xdotool(std::vector<std::string> args) {
        args.insert(args.begin(), "xdotool");
        return runTool(args, {display->env()});
    }
    // The next line the probe writes, skipping none: input must arrive in the order it was sent.
    std::string next() { return probe->readLine(std::chrono::steady_clock::now() + 30s).value_or("(nothing)"); }
};

TEST_F(X11Window, ClicksAndDragsArriveAsTapsAndDragsInPoints) {
    ASSERT_TRUE(xdotool({"mousemove", "--window", window, "50", "60", "click", "1"}));
    EXPECT_EQ(next(), "tap 50 60");
    ASSERT_TRUE(xdotool({"mousemove", "--window", window, "100", "300", "mousedown", "1", "mousemove", "--window",
                         window, "100", "200", "mouseup", "1"}));
    EXPECT_EQ(next(), "drag 100 300 to 100 200");
}

TEST_F(X11Window, TypingKeysAndPasteReachTheScene) {
    // xdotool types a letter without a key of its own by remapping a spare keycode, which needs a
    // pause between keys for the server's new keymap to reach the client.
    ASSERT_TRUE(xdotool({"type", "--delay", "50", "h\xc3\xa9"}));
    EXPECT_EQ(next(), "text h");
    EXPECT_EQ(next(), "text \xc3\xa9");
    ASSERT_TRUE(xdotool({"key", "shift+Left", "Tab", "ctrl+v"}));
    EXPECT_EQ(next(), "key left shift");
    EXPECT_EQ(next(), "key tab");
    EXPECT_EQ(next(), "paste probe clipboard");
}

TEST_F(X11Window, TheScreenShowsThePresentedFrame) {
    std::string path = testing::TempDir() + "x11-window-" + std::to_string(getpid()) + ".png";
    ASSERT_TRUE(runTool({"import", "-window", window, "png:" + path}, {display->env()}));
    cairo_surface_t* shot = cairo_image_surface_create_from_png(path.c_str());
    ASSERT_EQ(cairo_surface_status(shot), CAIRO_STATUS_SUCCESS);
    EXPECT_EQ(cairo_image_surface_get_width(shot), 393);
    EXPECT_EQ(cairo_image_surface_get_height(shot), 852);
    auto pixel = [&](int x, int y) {
        auto* row = cairo_image_surface_get_data(shot) + y * cairo_image_surface_get_stride(shot);
        return reinterpret_cast<std::uint32_t*>(row)[x] & 0xffffff;
    };
    EXPECT_EQ(pixel(20, 20), 0xff0000u);
    EXPECT_EQ(pixel(200, 400), 0xffffffu);
    cairo_surface_destroy(shot);
    std::remove(path.c_str());
}

} // namespace
