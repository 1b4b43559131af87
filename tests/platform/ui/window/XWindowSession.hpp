#pragma once

#include "ChildProcess.hpp"
#include "VirtualDisplay.hpp"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// One program's window on an Xvfb server of its own, driven with xdotool (XTEST, as a user's
// input arrives) and read back with ImageMagick's import. The program reports on standard output;
// it must write "ready" once its first frame is up.
class XWindowSession {
public:
    // Why the session cannot run here (no Xvfb, xdotool or import), or empty when it can.
    static std::string unavailable();

    // Starts the display and the program; `displayUp()` tells whether the server came up, `ok()`
    // whether the program's window did too.
    explicit XWindowSession(const std::string& program);
    bool displayUp() const { return display != nullptr; }
    bool ok() const { return !window.empty(); }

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
