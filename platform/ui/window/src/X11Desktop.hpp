#pragma once

#include <SDL.h>

namespace ui::x11 {

// The number of X pixels per point on this desktop: GDK_SCALE when the user set it (a whole number,
// as other toolkits take it), else the Xft.dpi resource the desktop publishes, 96 per 1x. Scales are
// whole numbers, the nearest to the resource's (ties up), so that every point covers whole pixels
// and lines and text stay sharp; 1 when neither says anything usable.
int scaleFrom(const char* gdkScale, const char* resources);
// The same for the display in $DISPLAY.
int desktopScale();

// While it lives, the end of the window's X connection (the client killed, the server gone) and
// errors about the window after another client destroyed it end the run like a close, quietly:
// without Xlib's report on standard error and without its exit. Other errors are reported as before.
// Made before SDL opens its connections and gone after it closed them: SDL puts back the error
// handler it found before it closes them, and they report the window's last errors as they close.
class ConnectionWatch {
public:
    ConnectionWatch();
    ~ConnectionWatch();
    ConnectionWatch(const ConnectionWatch&) = delete;
    ConnectionWatch& operator=(const ConnectionWatch&) = delete;

    // Watches this window, when it is an X11 one.
    void watch(SDL_Window* window);
    // Whether the window's connection has ended. SDL must not tear the window down then: it would
    // wait for the server to confirm that the window is hidden, forever.
    bool lost() const;
};

} // namespace ui::x11
