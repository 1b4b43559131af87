#pragma once

#include "ui/HostedScene.hpp"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

typedef struct _cairo_surface cairo_surface_t;

namespace ui {

struct WindowOptions {
    std::string title; // the app's name as the device shows it: the window's title and its prompts
    int width = 393;  // points; the width is fixed
    int height = 852; // points; the user may change it
};

// The scene in an SDL2 window. It sleeps in SDL's event wait while nothing changes and wakes when
// input arrives or the main queue gets a job; it draws at the display's rate only while the scene
// animates. Frames are drawn with Cairo straight into SDL's window surface (no renderer and no GL;
// through an image copied onto it where the surface's pixel layout is not one of Cairo's), at the
// window's pixels-per-point scale: on X11 the desktop's (GDK_SCALE, else its Xft.dpi to the nearest
// whole scale), elsewhere the one SDL reports for the window. The surface keeps the last frame, so
// only what the scene redrew is presented (all of it after an expose). Works
// with any SDL video driver, X11 (also under Xvfb) and `SDL_VIDEODRIVER=offscreen` included. The
// run ends like a close when the window's X connection is killed or its window destroyed.
//
//   MyScene scene;
//   ui::WindowHost host(scene);
//   host.run();
class WindowHost;

// The window system (SDL's video and its X connection) held open ahead of the hosts: the hosts made
// while one lives share it, and it closes when the last of them and it are gone. A program makes
// one before anything starts threads, which laying out text does (Pango loads fonts on threads of
// its own): SDL sets up keyboard input then, and libX11 reads its compose tables with glibc's
// unlocked stdio only while the process has a single thread. Main thread only; throws
// std::runtime_error when SDL's video cannot be set up.
//
//   ui::WindowSystem windowSystem;
//   MyScene scene; // may measure text now
//   ui::WindowHost host(scene);
class WindowSystem {
public:
    WindowSystem();
    ~WindowSystem();
    WindowSystem(const WindowSystem&) = delete;
    WindowSystem& operator=(const WindowSystem&) = delete;

    struct Session;

private:
    std::shared_ptr<Session> session;
};

class WindowHost {
public:
    // Main thread only. Throws std::runtime_error when SDL or the window cannot be set up. Installs
    // the main queue's wake hook for as long as the host lives.
    explicit WindowHost(HostedScene& scene, WindowOptions options = {});
    ~WindowHost();
    WindowHost(const WindowHost&) = delete;
    WindowHost& operator=(const WindowHost&) = delete;

    // Runs until the window is closed.
    void run();
    // Waits for an event (or the next frame while animating), then handles it and everything
    // queued behind it, steps the scene and draws if anything changed.
    void runOnce();
    // The same without waiting: for tests that queue events and then look at the result.
    void runPending();
    bool closed() const;

    // Thread-safe: makes the event wait return. Stays harmless after the host is gone.
    std::function<void()> wakeHook() const;

    std::uint32_t windowId() const;
    double scale() const;
    // The frame presented last (in pixels; ARGB32, or RGB24 where it is the pixels of a window
    // surface without alpha), and how many frames were presented so far.
    cairo_surface_t* frame() const;
    std::uint64_t framesPresented() const;
    // Writes the frame presented last as PNG; false when there is none or writing fails.
    bool writeSnapshot(const std::string& path) const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl;
};

} // namespace ui
