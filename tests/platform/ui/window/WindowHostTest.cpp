/*
 * Runs a window host on a real SDL window and checks both directions: SDL events becoming input
 * events for the scene, and the scene's drawing becoming pixels in the frame and the window. A
 * recording scene stands at the other end, keeping the events it receives and drawing a square at
 * a known place. Tests queue SDL events first and then let the host process them with runPending,
 * runOnce or run. Positions in events are points, while pixel checks multiply by the host's scale.
 */
#include "ui/WindowHost.hpp"

#include <SDL.h>
#include <cairo.h>
#include <cstring>
#include <gtest/gtest.h>
#include <runloop/Queues.hpp>
#include <thread>
#include <vector>

// Runs with SDL_VIDEODRIVER=offscreen (set by the test's environment), so no display is needed.
namespace {

// Fills the scene white with a coloured square at (10, 10, 20, 20) and records what it receives.
struct RecordingScene : ui::HostedScene {
    std::vector<ui::InputEvent> events;
    double red = 1, green = 0, blue = 0;
    int animationFrames = 0;
    // Raised by input or by a posted job and cleared by the step that reports it, so one change
    // asks for one redraw.
    bool dirty = false;
    double drawnHeight = 0;
    std::optional<ui::TextInputArea> caret;

    bool step() override {
        // Queued jobs run before the flag is read, so a job that marks the scene dirty gets its
        // frame from this same step.
        runloop::main().runUntilIdle(runloop::Clock::now() + std::chrono::seconds(1));
        return std::exchange(dirty, false);
    }
    void draw(cairo_t* cr, double, double height, double) override {
        drawnHeight = height;
        cairo_set_source_rgb(cr, 1, 1, 1);
        cairo_paint(cr);
        cairo_set_source_rgb(cr, red, green, blue);
        cairo_rectangle(cr, 10, 10, 20, 20);
        cairo_fill(cr);
        // Counts down per drawn frame, so the animation ends after a known number of frames.
        if (animationFrames > 0) --animationFrames;
    }
    void handle(const ui::InputEvent& event) override {
        events.push_back(event);
        dirty = true;
    }
    bool animating() const override { return animationFrames > 0; }
    std::optional<ui::TextInputArea> textInputArea() const override { return caret; }
};

std::uint32_t pixelAt(cairo_surface_t* surface, int x, int y) {
    // Rows are a stride apart, which may be more than the width times four bytes.
    auto* row = cairo_image_surface_get_data(surface) + y * cairo_image_surface_get_stride(surface);
    return reinterpret_cast<std::uint32_t*>(row)[x] & 0xffffff;
}

std::uint32_t windowPixelAt(SDL_Window* window, int x, int y) {
    // The window owns this surface, so it is not freed here.
    SDL_Surface* surface = SDL_GetWindowSurface(window);
    auto* row = static_cast<std::uint8_t*>(surface->pixels) + y * surface->pitch;
    std::uint32_t pixel = reinterpret_cast<std::uint32_t*>(row)[x];
    std::uint8_t r, g, b;
    // The window's pixel format need not be cairo's, so the channels are unpacked by SDL and put
    // together as 0xRRGGBB, the same form that pixelAt returns.
    SDL_GetRGB(pixel, surface->format, &r, &g, &b);
    return std::uint32_t(r) << 16 | std::uint32_t(g) << 8 | b;
}

// SDL returns 1 when the event was queued, 0 when it was filtered out and a negative number on
// error. A failed assertion leaves just this function; the test itself goes on.
void push(SDL_Event event) { ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError(); }

void pushButton(std::uint32_t type, int x, int y) {
    SDL_Event e{};
    e.type = type;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = x;
    e.button.y = y;
    push(e);
}

void pushMotion(int x, int y) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = x;
    e.motion.y = y;
    push(e);
}

void pushKey(SDL_Keycode key, std::uint16_t mod) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = key;
    e.key.keysym.mod = mod;
    push(e);
}

class WindowHostTest : public testing::Test {
protected:
    // The order matters: the host is built on the scene and the window is looked up from the host.
    // Destruction runs the other way, so the scene outlives the host.
    RecordingScene scene;
    ui::WindowHost host{scene, {.title = "Nimbora"}};
    SDL_Window* window = SDL_GetWindowFromID(host.windowId());

    void SetUp() override {
        // Handles what opening the window brings up, so that the tests count the events they push
        // themselves.
        host.runPending();
        scene.events.clear();
    }
};

TEST_F(WindowHostTest, WindowIsPhoneSizedTitledAndResizableInHeight) {
    int w = 0, h = 0, minW = 0, maxW = 0, minH = 0, maxH = 0;
    SDL_GetWindowSize(window, &w, &h);
    SDL_GetWindowMinimumSize(window, &minW, &minH);
    SDL_GetWindowMaximumSize(window, &maxW, &maxH);
    EXPECT_EQ(std::pair(w, h), std::pair(393, 852));
    EXPECT_STREQ(SDL_GetWindowTitle(window), "Nimbora");
    EXPECT_TRUE(SDL_GetWindowFlags(window) & SDL_WINDOW_RESIZABLE);
    EXPECT_EQ(minW, 393);
    EXPECT_EQ(maxW, 393);
    EXPECT_GT(maxH, 852);

    SDL_SetWindowSize(window, 393, 600);
    host.runPending();
    // The scene is told its height in points, while the frame behind it has that height times the
    // scale in pixels.
    EXPECT_EQ(scene.drawnHeight, 600);
    EXPECT_EQ(cairo_image_surface_get_height(host.frame()), int(600 * host.scale()));
}

TEST_F(WindowHostTest, FramesShowWhatTheSceneDraws) {
    ASSERT_NE(host.frame(), nullptr);
    double s = host.scale();
    EXPECT_EQ(cairo_image_surface_get_width(host.frame()), int(393 * s));
    // The square spans 10 to 30 both ways, so (20, 20) is its middle, (40, 20) is to its right and
    // (5, 5) is above and left of it.
    EXPECT_EQ(pixelAt(host.frame(), int(20 * s), int(20 * s)), 0xff0000u);
    EXPECT_EQ(pixelAt(host.frame(), int(40 * s), int(20 * s)), 0xffffffu);
    EXPECT_EQ(windowPixelAt(window, int(20 * s), int(20 * s)), 0xff0000u);
    EXPECT_EQ(windowPixelAt(window, int(5 * s), int(5 * s)), 0xffffffu);

    // The process id keeps test processes that run side by side from writing the same file.
    auto path = testing::TempDir() + "window-host-" + std::to_string(::getpid()) + ".png";
    ASSERT_TRUE(host.writeSnapshot(path));
    cairo_surface_t* png = cairo_image_surface_create_from_png(path.c_str());
    EXPECT_EQ(pixelAt(png, int(20 * s), int(20 * s)), 0xff0000u);
    cairo_surface_destroy(png);
    std::remove(path.c_str());
}

TEST(WindowSystem, HostsShareItAndVideoEndsWithItsLastHolder) {
    // Needs video to be off at the start, so a host or system still alive from another test would
    // fail it here.
    ASSERT_EQ(SDL_WasInit(SDL_INIT_VIDEO), 0u);
    {
        ui::WindowSystem system;
        EXPECT_NE(SDL_WasInit(SDL_INIT_VIDEO), 0u);
        // The second round shows that a new host can open after the first has gone, and that it
        // presents its own first frame.
        for (int i = 0; i < 2; ++i) {
            RecordingScene scene;
            ui::WindowHost host(scene);
            host.runPending();
            EXPECT_EQ(host.framesPresented(), 1u);
        }
        EXPECT_NE(SDL_WasInit(SDL_INIT_VIDEO), 0u) << "a host leaves the system's video open";
    }
    EXPECT_EQ(SDL_WasInit(SDL_INIT_VIDEO), 0u);
    {
        RecordingScene scene;
        auto host = std::make_unique<ui::WindowHost>(scene);
        ui::WindowSystem later;
        // The host came first and may have started video, yet its end must not stop it while the
        // later holder lives.
        host.reset();
        EXPECT_NE(SDL_WasInit(SDL_INIT_VIDEO), 0u) << "a holder made after the host keeps it";
    }
    EXPECT_EQ(SDL_WasInit(SDL_INIT_VIDEO), 0u);
}

TEST_F(WindowHostTest, ClicksBecomeTapsAndDragsInPoints) {
    pushButton(SDL_MOUSEBUTTONDOWN, 50, 60);
    // Moving 2 points across and 1 down still counts as a tap, and it is reported where the press
    // began: y is 60, not 61.
    pushButton(SDL_MOUSEBUTTONUP, 52, 61);
    pushButton(SDL_MOUSEBUTTONDOWN, 100, 300);
    pushMotion(100, 250);
    pushButton(SDL_MOUSEBUTTONUP, 100, 240);
    host.runPending();
    // The click gives a press and a tap. The second gesture gives a press, its cancel, a drag of
    // 250 - 300 = -50 and the drag's end, six in all.
    ASSERT_EQ(scene.events.size(), 6u);
    EXPECT_EQ(std::get<ui::PressBegan>(scene.events[0]).x, 50);
    EXPECT_EQ(std::get<ui::Tap>(scene.events[1]).y, 60);
    EXPECT_TRUE(std::holds_alternative<ui::PressCancelled>(scene.events[3]));
    EXPECT_EQ(std::get<ui::Drag>(scene.events[4]).dy, -50);
    EXPECT_EQ(std::get<ui::Drag>(scene.events[5]).phase, ui::Drag::Phase::ended);
}

TEST_F(WindowHostTest, WheelScrollsByPoints) {
    SDL_Event e{};
    e.type = SDL_MOUSEWHEEL;
    e.wheel.preciseY = -1; // towards the user: content further down comes into view
    e.wheel.mouseX = 30;
    e.wheel.mouseY = 40;
    push(e);
    host.runPending();
    ASSERT_EQ(scene.events.size(), 1u);
    auto wheel = std::get<ui::Wheel>(scene.events[0]);
    // Checks just the direction, which is opposite to SDL's sign, and leaves the distance per
    // notch open.
    EXPECT_GT(wheel.dy, 0);
    EXPECT_EQ(wheel.y, 40);
}

TEST_F(WindowHostTest, KeysTextAndPasteReachTheScene) {
    pushKey(SDLK_LEFT, KMOD_LSHIFT);
    SDL_Event text{};
    text.type = SDL_TEXTINPUT;
    // One accented letter as two UTF-8 bytes, which must arrive unchanged; with the terminator
    // they fit SDL's fixed 32-byte buffer.
    std::strcpy(text.text.text, "\xc3\xa9");
    push(text);
    ASSERT_EQ(SDL_SetClipboardText("from the clipboard"), 0) << SDL_GetError();
    pushKey(SDLK_v, KMOD_LCTRL);
    pushKey(SDLK_TAB, KMOD_NONE);
    host.runPending();
    // Ctrl+V counts once, as a paste; a key press for it as well would make five.
    ASSERT_EQ(scene.events.size(), 4u);
    auto left = std::get<ui::KeyPress>(scene.events[0]);
    EXPECT_EQ(left.key, ui::Key::left);
    EXPECT_TRUE(left.modifiers.shift);
    EXPECT_EQ(std::get<ui::TextInput>(scene.events[1]).text, "\xc3\xa9");
    EXPECT_EQ(std::get<ui::Paste>(scene.events[2]).text, "from the clipboard");
    EXPECT_EQ(std::get<ui::KeyPress>(scene.events[3]).key, ui::Key::tab);
}

TEST_F(WindowHostTest, TextInputRunsOnlyWhileAFieldHasTheFocus) {
    scene.caret = ui::TextInputArea{20, 100, 2, 20};
    host.runPending();
    EXPECT_TRUE(SDL_IsTextInputActive());
    scene.caret.reset();
    host.runPending();
    EXPECT_FALSE(SDL_IsTextInputActive());
}

TEST_F(WindowHostTest, AJobPostedFromAnotherThreadWakesTheWaitingHost) {
    std::uint64_t before = host.framesPresented();
    std::thread poster([this] {
        // The thread just queues the job. It runs in the scene's step on the host's thread, so the
        // fields need no lock.
        runloop::main().post([this] {
            scene.red = 0;
            scene.blue = 1;
            scene.dirty = true;
        });
    });
    host.runOnce(); // blocks in the event wait until the wake hook fires
    poster.join();
    EXPECT_EQ(host.framesPresented(), before + 1);
    EXPECT_EQ(pixelAt(host.frame(), int(20 * host.scale()), int(20 * host.scale())), 0x0000ffu);
}

TEST_F(WindowHostTest, AnimatingScenesGetFramesWithoutInput) {
    // The drawing takes one off per frame, so the loop ends after exactly three frames although no
    // event is pushed.
    scene.animationFrames = 3;
    std::uint64_t before = host.framesPresented();
    while (scene.animating()) host.runOnce();
    EXPECT_EQ(host.framesPresented(), before + 3);
}

TEST_F(WindowHostTest, ClosingTheWindowEndsRun) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = SDL_WINDOWEVENT_CLOSE;
    e.window.windowID = host.windowId();
    push(e);
    // Returns because the close event is already queued; without it this call would keep waiting.
    host.run();
    EXPECT_TRUE(host.closed());
}

} // namespace
