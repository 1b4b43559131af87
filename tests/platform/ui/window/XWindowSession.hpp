#pragma once

#include "ChildProcess.hpp"
#include "VirtualDisplay.hpp"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// One program's window on an Xvfb server of its own, driven with xdotool (XTEST, as a user's
// input arrives) and read back with ImageMagick's import. The program reports on standard output;
// it must write "ready" once its first frame is up. Its standard error is kept, and shown on the
// test's when the session ends.
class XWindowSession {
public:
    // Why the session cannot run here (no Xvfb, xdotool or import), or empty when it can.
    static std::string unavailable();

    // The desktop's settings: its X resources (such as Xft.dpi) and the user's GDK_SCALE.
    struct Desktop {
        std::string resources;
        std::string gdkScale;
    };

    // Starts the display and the program on that desktop; `displayUp()` tells whether the server
    // came up, `ok()` whether the program's window did too.
    explicit XWindowSession(const std::string& program, const Desktop& desktop = {});
    ~XWindowSession();
    bool displayUp() const { return display != nullptr; }
    bool ok() const { return !window.empty(); }

    // The display's name (":N") and the window's X id.
    const std::string& displayName() const { return display->name(); }
    const std::string& windowId() const { return window; }

    void signal(int number) { program->signal(number); }
    // The program's exit status once it has ended by itself, or nothing after 30 seconds.
    std::optional<int> ended();
    // What the program wrote on standard error so far.
    std::string errors() const { return program->errorOutput(); }

    // xdotool with the window's id wherever an argument is "{window}".
    bool xdotool(std::vector<std::string> args);
    // The program's next line of output (or "(nothing)" after 30 seconds).
    std::string next();
    // The next line that starts with `prefix` (or "(nothing)").
    std::string waitFor(const std::string& prefix);

    // What the program wrote before "ready".
    const std::vector<std::string>& startLines() const { return before; }

    // The window as it is on the screen now.
    class Screenshot {
    public:
        explicit Screenshot(const std::string& path);
        ~Screenshot();
        bool ok() const;
        int width() const;
        int height() const;
        std::uint32_t rgb(double x, double y) const; // 0xRRGGBB at a point
    private:
        struct _cairo_surface* surface;
    };
    std::unique_ptr<Screenshot> screenshot();

private:
    std::unique_ptr<VirtualDisplay> display;
    std::unique_ptr<ChildProcess> program;
    std::string window;
    std::vector<std::string> before;
    int shots = 0;
};
