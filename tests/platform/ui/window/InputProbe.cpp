// A window that reports on standard output every input event the host hands it, one per line, and
// shows a red square at (10, 10, 20, 20) on white. The X11 test drives it with xdotool.
#include "ui/WindowHost.hpp"

#include <SDL.h>
#include <cairo.h>
#include <cstdio>
#include <runloop/Queues.hpp>

namespace {

// Keys without a name of their own here print as "other". Key::other itself does not get this far,
// since handle() drops it.
const char* keyName(ui::Key key) {
    switch (key) {
    case ui::Key::left: return "left";
    case ui::Key::right: return "right";
    case ui::Key::returnKey: return "return";
    case ui::Key::tab: return "tab";
    case ui::Key::escape: return "escape";
    case ui::Key::backspace: return "backspace";
    default: return "other";
    }
}

struct ProbeScene : ui::HostedScene {
    bool drawn = false;

    bool step() override {
        // Runs the jobs waiting on the main queue, with a limit of one second from now. The false
        // below tells the host that the step changed nothing to draw.
        runloop::main().runUntilIdle(runloop::Clock::now() + std::chrono::seconds(1));
        return false;
    }
    void draw(cairo_t* cr, double width, double height, double scale) override {
        cairo_set_source_rgb(cr, 1, 1, 1);
        cairo_paint(cr);
        cairo_set_source_rgb(cr, 1, 0, 0);
        cairo_rectangle(cr, 10, 10, 20, 20);
        cairo_fill(cr);
        // Printed for the first frame alone, with the size before "ready", so a reader that waits
        // for "ready" already has the size.
        if (!drawn) std::printf("size %g %g %g\nready\n", width, height, scale);
        drawn = true;
        // Output to a pipe is held back in a buffer, so without the flush a test waiting for a
        // line would not see it in time.
        std::fflush(stdout);
    }
    void handle(const ui::InputEvent& event) override {
        if (auto* tap = std::get_if<ui::Tap>(&event)) std::printf("tap %g %g\n", tap->x, tap->y);
        // A drag gives one line, at its end, with the start and end points. The phases before that
        // are not printed.
        if (auto* drag = std::get_if<ui::Drag>(&event); drag && drag->phase == ui::Drag::Phase::ended)
            std::printf("drag %g %g to %g %g\n", drag->startX, drag->startY, drag->x, drag->y);
        if (auto* text = std::get_if<ui::TextInput>(&event)) std::printf("text %s\n", text->text.c_str());
        if (auto* paste = std::get_if<ui::Paste>(&event)) std::printf("paste %s\n", paste->text.c_str());
        if (auto* key = std::get_if<ui::KeyPress>(&event); key && key->key != ui::Key::other)
            std::printf("key %s%s\n", keyName(key->key), key->modifiers.shift ? " shift" : "");
        std::fflush(stdout);
    }
    bool animating() const override { return false; }
    // Has a value for the whole run, although the window has no text field that could be focused.
    std::optional<ui::TextInputArea> textInputArea() const override { return ui::TextInputArea{10, 10, 2, 20}; }
};

} // namespace

int main() {
    runloop::main().bindToCurrentThread();
    ProbeScene scene;
    ui::WindowHost host(scene, {.title = "Nimbora"});
    // SDL's clipboard needs its video part running, so this comes after the host is built, and
    // before the loop starts handling events.
    SDL_SetClipboardText("probe clipboard");
    host.run();
    // Reached once the host's loop has returned, so this line shows that the window ended in the
    // normal way.
    std::printf("closed\n");
    return 0;
}
