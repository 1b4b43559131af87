/*
 * Runs a program on an X display started for it, sends it input and reads back what it prints and
 * shows. The constructor must get through its steps in order: display, program, the program's
 * "ready" line, then the window's id, which input and screenshots use as their target. Output
 * after "ready" is read with next and waitFor, which wait up to 30 seconds.
 */
#include "XWindowSession.hpp"

#include <cairo.h>
#include <csignal>
#include <cstdio>
#include <unistd.h>

namespace {
using namespace std::chrono_literals;
}

std::string XWindowSession::unavailable() {
    for (const char* tool : {"Xvfb", "xdotool", "import"})
        if (!haveProgram(tool)) return std::string(tool) + " is not installed";
    return {};
}

XWindowSession::XWindowSession(const std::string& path, const Desktop& desktop) {
    display = VirtualDisplay::start(desktop.resources);
    if (!display) return;
    std::vector<std::string> env{display->env(), "SDL_VIDEODRIVER=x11", "GDK_SCALE=" + desktop.gdkScale};
    program = std::make_unique<ChildProcess>(std::vector<std::string>{path}, env, ChildProcess::Errors::kept);
    // One deadline covers the whole start, so a program that keeps printing without reaching
    // "ready" still runs out of time.
    auto deadline = std::chrono::steady_clock::now() + 60s;
    for (;;) {
        auto line = program->readLine(deadline);
        if (!line) return;
        if (*line == "ready") break;
        before.push_back(*line);
    }
    ChildProcess search({"xdotool", "search", "--sync", "--onlyvisible", "--name", "^Nimbora$"}, {display->env()});
    window = search.readLine(std::chrono::steady_clock::now() + 30s).value_or("");
    search.wait(30s);
    // Typed keys go to the focused window, so a failed focus counts as no window at all.
    if (!window.empty() && !xdotool({"windowfocus", "--sync", "{window}"})) window.clear();
}

XWindowSession::~XWindowSession() {
    if (!program) return;
    // A zero wait only polls: a program that has already ended gets no signal.
    if (!program->wait(0s)) {
        program->signal(SIGTERM);
        program->wait(5s);
    }
    std::fputs(program->errorOutput().c_str(), stderr);
}

std::optional<int> XWindowSession::ended() { return program->wait(30s); }

bool XWindowSession::xdotool(std::vector<std::string> args) {
    // Only an argument that is exactly "{window}" is replaced, not one that contains it.
    for (auto& a : args)
        if (a == "{window}") a = window;
    args.insert(args.begin(), "xdotool");
    return runTool(args, {display->env()});
}

std::string XWindowSession::next() {
    return program->readLine(std::chrono::steady_clock::now() + 30s).value_or("(nothing)");
}

std::string XWindowSession::waitFor(const std::string& prefix) {
    return program->waitForLine(prefix, 30s).value_or("(nothing)");
}

std::unique_ptr<XWindowSession::Screenshot> XWindowSession::screenshot() {
    // The process id and the counter keep names distinct between test processes and between shots.
    std::string path = "/tmp/nimbora-window-" + std::to_string(getpid()) + "-" + std::to_string(++shots) + ".png";
    if (!runTool({"import", "-window", window, "png:" + path}, {display->env()})) return nullptr;
    auto shot = std::make_unique<Screenshot>(path);
    // The constructor has already decoded the image into memory.
    std::remove(path.c_str());
    return shot;
}

XWindowSession::Screenshot::Screenshot(const std::string& path)
    : surface(cairo_image_surface_create_from_png(path.c_str())) {}
XWindowSession::Screenshot::~Screenshot() { cairo_surface_destroy(surface); }
bool XWindowSession::Screenshot::ok() const { return cairo_surface_status(surface) == CAIRO_STATUS_SUCCESS; }
int XWindowSession::Screenshot::width() const { return cairo_image_surface_get_width(surface); }
int XWindowSession::Screenshot::height() const { return cairo_image_surface_get_height(surface); }

std::uint32_t XWindowSession::Screenshot::rgb(double x, double y) const {
    // The stride is in bytes, so the row is found before the cast to 32-bit pixels. Fractions are
    // cut off: x = 10.5 reads pixel 10. The mask drops the top byte, leaving 0xRRGGBB.
    auto* row = cairo_image_surface_get_data(surface) + int(y) * cairo_image_surface_get_stride(surface);
    return reinterpret_cast<const std::uint32_t*>(row)[int(x)] & 0xffffff;
}
