/*
 * Feeds presses, taps and wheel turns to the scene at positions looked up through the test host,
 * and renders the scene into PNG files. After input the scene is stepped and the host settled, so
 * the next lookup or picture starts from the updated screen.
 */
#include "PreviewHost.hpp"

#include "service/RequestForm.hpp"
#include "airquality/SearchLocationView.hpp"
#include "ui/draw/Surface.hpp"

#include <cairo.h>

#include <chrono>
#include <iostream>
#include <thread>

namespace nimbora::previews {

// The scene is built from the host's window, so app has to be declared before scene. The probe
// below keeps this pointer, which ties it to the object's address.
PreviewHost::PreviewHost(ui::Node root, std::filesystem::path into)
    : app(std::move(root)), scene(app.window()), folder(std::move(into)) {
    // Every request the screens make runs under one of these; settle() waits for their replies.
    app.addBusyProbe([this] {
        return requestsInFlight() > 0 || SearchLocationView::searchesInFlight() > 0 ||
               app.exists({.role = ui::Role::progressView});
    });
    app.settle();
}

// The condition is tested after each settle and before the deadline, so one that holds at once
// never throws. A slow settle can stretch the wait past ten seconds.
void PreviewHost::settleUntil(const std::function<bool()>& done, std::string_view what) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    for (app.settle(); !done(); app.settle()) {
        if (std::chrono::steady_clock::now() > deadline)
            throw ui::TestHostError("previews: waited in vain for " + std::string(what));
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}

void PreviewHost::touch(const ui::Query& query) {
    const ui::Rect frame = app.find(query).frame();
    scene.handle(ui::PressBegan{frame.midX(), frame.midY()});
    scene.handle(ui::Tap{frame.midX(), frame.midY()});
    scene.step();
    app.settle();
}

void PreviewHost::scrollTo(const ui::Query& query, double margin) {
    const ui::Rect scroller = app.findAll({.role = ui::Role::scrollView}).at(0).frame();
    // With the element at y 500, the scroller's top at 100 and a margin of 35, this scrolls by 365
    // and leaves the element at 135.
    scrollBy(app.find(query).frame().minY() - scroller.minY() - margin);
}

// A distance far beyond the content's length; the scroll view's own limits decide where it ends.
void PreviewHost::scrollToTop() { scrollBy(-1e6); }
void PreviewHost::scrollToEnd() { scrollBy(1e6); }

void PreviewHost::scrollBy(double dy) {
    const ui::Rect scroller = app.findAll({.role = ui::Role::scrollView}).at(0).frame();
    scene.handle(ui::Wheel{scroller.midX(), scroller.midY(), 0, dy});
    scene.step();
    app.settle();
}

void PreviewHost::shoot(const std::string& name) {
    // Settling here lets callers shoot straight after a tap.
    app.settle();
    scene.step();
    scene.renderer().finishAnimations();
    const ui::Size size = app.runtime().size();
    ui::draw::Surface surface({size.width, size.height}, pixelsPerPoint);
    cairo_t* cr = cairo_create(surface.cairoSurface());
    // The scene draws in points, so a window of 393 x 852 points fills 786 x 1704 pixels.
    cairo_scale(cr, pixelsPerPoint, pixelsPerPoint);
    scene.draw(cr, size.width, size.height, pixelsPerPoint);
    cairo_destroy(cr);
    const std::filesystem::path file = folder / (name + ".png");
    if (!surface.writePng(file.string()))
        throw std::runtime_error("previews: cannot write " + file.string());
    std::cout << file.string() << '\n';
}

} // namespace nimbora::previews
