#include "X11Desktop.hpp"

#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <X11/Xresource.h>
#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace ui::x11 {
namespace {

constexpr double dpiPerScale = 96;

int wholeScale(const char* text) {
    if (!text || !*text) return 0;
    char* end = nullptr;
    long value = std::strtol(text, &end, 10);
    return *end == '\0' && value >= 1 && value <= 16 ? int(value) : 0;
}

int scaleOfResources(const char* resources) {
    if (!resources) return 1;
    XrmInitialize();
    XrmDatabase database = XrmGetStringDatabase(resources);
    char* type = nullptr;
    XrmValue value{};
    double dpi = 0;
    if (XrmGetResource(database, "Xft.dpi", "Xft.Dpi", &type, &value) && value.addr)
        dpi = std::strtod(value.addr, nullptr);
    XrmDestroyDatabase(database);
    return std::max(1, int(std::lround(dpi / dpiPerScale)));
}

// The watched window's connection; one host window at a time.
struct Watched {
    Window window = 0;
    XErrorHandler previousErrors = nullptr;
    XIOErrorHandler previousIOErrors = nullptr;
    bool lost = false;
    bool quitPosted = false;
} watched;

void endRun() {
    if (watched.quitPosted) return;
    watched.quitPosted = true;
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
}

int onError(Display* display, XErrorEvent* error) {
    // The window is gone; SDL speaks to the server about it on more than one connection.
    bool gone = error->error_code == BadWindow || error->error_code == BadDrawable;
    if (gone && watched.window && error->resourceid == watched.window) {
        endRun();
        return 0;
    }
    return watched.previousErrors ? watched.previousErrors(display, error) : 0;
}

// Xlib reports the lost connection here and then calls the exit handler, which would end the
// process; returning from it leaves the display dead but the program running to its own end.
int onIOError(Display*) { return 0; }
void onConnectionLost(Display*, void*) {
    watched.lost = true;
    endRun();
}

} // namespace

int scaleFrom(const char* gdkScale, const char* resources) {
    if (int scale = wholeScale(gdkScale)) return scale;
    return scaleOfResources(resources);
}

int desktopScale() {
    Display* display = XOpenDisplay(nullptr);
    int scale = scaleFrom(std::getenv("GDK_SCALE"), display ? XResourceManagerString(display) : nullptr);
    if (display) XCloseDisplay(display);
    return scale;
}

ConnectionWatch::ConnectionWatch() {
    watched = Watched{};
    watched.previousErrors = XSetErrorHandler(onError);
    watched.previousIOErrors = XSetIOErrorHandler(onIOError);
}

void ConnectionWatch::watch(SDL_Window* window) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return;
    watched.window = info.info.x11.window;
    XSetIOErrorExitHandler(info.info.x11.display, onConnectionLost, nullptr);
}

bool ConnectionWatch::lost() const { return watched.lost; }

ConnectionWatch::~ConnectionWatch() {
    XSetErrorHandler(watched.previousErrors);
    XSetIOErrorHandler(watched.previousIOErrors);
    watched = Watched{};
}

} // namespace ui::x11
