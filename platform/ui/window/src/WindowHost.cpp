#include "ui/WindowHost.hpp"

#include "SdlInput.hpp"
#include "WindowFrame.hpp"
#include "X11Desktop.hpp"

#include <SDL.h>
#include <algorithm>
#include <atomic>
#include <cairo.h>
#include <cstring>
#include <runloop/Queues.hpp>
#include <stdexcept>
#include <utility>

namespace ui {
namespace {

// Tall enough for a navigation bar and a field above the keyboard area.
constexpr int minimumHeight = 400;

[[noreturn]] void fail(const char* what) { throw std::runtime_error(std::string(what) + ": " + SDL_GetError()); }

// One wake event in the queue is enough: the flag keeps a busy poster from flooding SDL's queue.
struct Wake {
    std::uint32_t type;
    std::atomic<bool> pending{false};

    void post() {
        if (pending.exchange(true)) return;
        SDL_Event event{};
        event.type = type;
        if (SDL_PushEvent(&event) <= 0) pending = false; // SDL is gone or its queue is full
    }
};

bool onX11() {
    const char* driver = SDL_GetCurrentVideoDriver();
    return driver && std::strcmp(driver, "x11") == 0;
}

// SDL's window coordinates are X pixels on X11, where the desktop's scale is ours to follow;
// elsewhere they are points and the window system reports its scale through the surface's size.
int windowUnitsPerPoint() { return onX11() ? x11::desktopScale() : 1; }

} // namespace

// SDL's video for as long as a host or a WindowSystem holds it. The watch is made before SDL opens
// its connections and gone after SDL closed them.
struct WindowSystem::Session {
    x11::ConnectionWatch connection;

    Session() {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) fail("SDL video");
    }
    ~Session() {
        if (!connection.lost()) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    static std::shared_ptr<Session> shared() {
        static std::weak_ptr<Session> current;
        auto session = current.lock();
        if (!session) current = session = std::make_shared<Session>();
        return session;
    }
};

WindowSystem::WindowSystem() : session(Session::shared()) {}
WindowSystem::~WindowSystem() = default;

struct WindowHost::Impl {
    HostedScene& scene;
    int unitsPerPoint;
    SDL_Window* window = nullptr;
    std::shared_ptr<WindowSystem::Session> system;
    std::shared_ptr<Wake> wake;
    SdlInput input;
    WindowFrame frame;
    bool needsFrame = true;
    bool exposed = false; // the window lost what it showed: present all of the next frame
    bool closed = false;
    bool textInputActive = false;
    std::uint64_t frames = 0;
    std::uint32_t nextFrameTicks = 0;

    Impl(HostedScene& s, int units) : scene(s), unitsPerPoint(units), input(units), frame(units) {}

    void dispatch(const SDL_Event& event);
    void stepAndPresent();
    void present();
    void updateTextInput();
    std::uint32_t frameInterval() const;
};

WindowHost::WindowHost(HostedScene& scene, WindowOptions options) {
    // The window surface is a plain framebuffer (shared memory on X11): SDL's GL-backed surface
    // costs start-up time and memory for nothing when Cairo draws every pixel on the CPU anyway.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    // A phone has no window focus: the click that focuses the window is a tap like any other.
    // Without this, SDL drops a click that arrives within a few milliseconds of the focus change.
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    scene.setAppName(options.title);
    auto system = WindowSystem::Session::shared();
    impl = std::make_unique<Impl>(scene, windowUnitsPerPoint());
    impl->system = std::move(system);
    int units = impl->unitsPerPoint;
    impl->window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                    options.width * units, options.height * units,
                                    SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_RESIZABLE);
    if (!impl->window) fail("SDL window");
    impl->system->connection.watch(impl->window);
    SDL_SetWindowMinimumSize(impl->window, options.width * units, std::min(minimumHeight, options.height) * units);
    SDL_SetWindowMaximumSize(impl->window, options.width * units, 16384);
    std::uint32_t type = SDL_RegisterEvents(1);
    impl->wake = std::shared_ptr<Wake>(new Wake{type == std::uint32_t(-1) ? std::uint32_t(SDL_USEREVENT) : type});
    impl->textInputActive = SDL_IsTextInputActive();
    runloop::main().setWakeHook(wakeHook());
}

WindowHost::~WindowHost() {
    runloop::main().setWakeHook({});
    impl->frame.release();
    if (!impl->system->connection.lost()) {
        if (impl->textInputActive) SDL_StopTextInput();
        SDL_DestroyWindow(impl->window);
    }
    impl->system.reset();
}

void WindowHost::run() {
    while (!impl->closed) runOnce();
}

void WindowHost::runOnce() {
    impl->stepAndPresent();
    if (impl->closed) return;
    SDL_Event event;
    bool got;
    if (impl->scene.animating()) {
        std::uint32_t now = SDL_GetTicks();
        std::uint32_t due = impl->nextFrameTicks > now ? impl->nextFrameTicks - now : 0;
        got = SDL_WaitEventTimeout(&event, int(due)) != 0;
        impl->needsFrame = true;
    } else {
        got = SDL_WaitEvent(&event) != 0;
    }
    if (got) impl->dispatch(event);
    runPending();
}

void WindowHost::runPending() {
    SDL_Event event;
    while (SDL_PollEvent(&event)) impl->dispatch(event);
    impl->stepAndPresent();
}

bool WindowHost::closed() const { return impl->closed; }

std::function<void()> WindowHost::wakeHook() const {
    return [wake = impl->wake] { wake->post(); };
}

std::uint32_t WindowHost::windowId() const { return SDL_GetWindowID(impl->window); }
double WindowHost::scale() const { return impl->frame.scale(); }
cairo_surface_t* WindowHost::frame() const { return impl->frame.surface(); }
std::uint64_t WindowHost::framesPresented() const { return impl->frames; }

bool WindowHost::writeSnapshot(const std::string& path) const {
    cairo_surface_t* surface = impl->frame.surface();
    return surface && cairo_surface_write_to_png(surface, path.c_str()) == CAIRO_STATUS_SUCCESS;
}

void WindowHost::Impl::dispatch(const SDL_Event& event) {
    if (event.type == wake->type) {
        wake->pending = false; // the queued jobs run in the next step
        return;
    }
    if (event.type == SDL_QUIT) {
        closed = true;
        return;
    }
    if (event.type == SDL_WINDOWEVENT) {
        switch (event.window.event) {
        case SDL_WINDOWEVENT_CLOSE: closed = true; break;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_RESTORED: needsFrame = exposed = true; break;
        default: break;
        }
    }
    for (auto& translated : input.translate(event)) scene.handle(translated);
}

void WindowHost::Impl::stepAndPresent() {
    if (scene.step()) needsFrame = true;
    if (needsFrame && !closed) present();
    updateTextInput();
}

void WindowHost::Impl::present() {
    needsFrame = false;
    if (!frame.draw(window, scene, std::exchange(exposed, false))) return;
    ++frames;
    nextFrameTicks = SDL_GetTicks() + frameInterval();
}

std::uint32_t WindowHost::Impl::frameInterval() const {
    SDL_DisplayMode mode{};
    int rate = SDL_GetWindowDisplayMode(window, &mode) == 0 && mode.refresh_rate > 0 ? mode.refresh_rate : 60;
    return std::uint32_t(1000 / rate);
}

void WindowHost::Impl::updateTextInput() {
    auto area = scene.textInputArea();
    if (area) {
        int u = unitsPerPoint;
        SDL_Rect rect{int(area->x * u), int(area->y * u), int(area->width * u), int(area->height * u)};
        if (!textInputActive) SDL_StartTextInput();
        SDL_SetTextInputRect(&rect);
    } else if (textInputActive) {
        SDL_StopTextInput();
    }
    textInputActive = area.has_value();
}

} // namespace ui
