#pragma once

#include "ui/TestHost.hpp"
#include "ui/TreeScene.hpp"

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

namespace nimbora::previews {

// The app in a headless phone window, drawn as the window host draws it. The test host runs the
// main queue and finds and works the controls; the window's scene lays the tree out, scrolls and
// draws it with the control overlay, the alert card and the calendar.
//
//   PreviewHost app(NimboraApp::makeRootView(), "build/previews");
//   app.host().tap({.role = ui::Role::button, .text = "Login"});
//   app.shoot("login-alert");   // build/previews/login-alert.png, 786 x 1704 pixels
class PreviewHost {
public:
    static constexpr double pixelsPerPoint = 2;

    PreviewHost(ui::Node root, std::filesystem::path folder);

    ui::TestHost& host() { return app; }

    // Settles until `done` holds; throws naming `what` when it does not within ten seconds.
    void settleUntil(const std::function<bool()>& done, std::string_view what);
    // Taps the centre of an element through the window's input, as a finger would.
    void touch(const ui::Query& query);
    // Scrolls the screen's outermost vertical scroll view with the wheel so that the found element
    // starts `margin` points below the scroll view's top edge (or as far as the content allows).
    void scrollTo(const ui::Query& query, double margin);
    void scrollToTop();
    void scrollToEnd();
    // Writes the window as it is now, animations finished, into <folder>/<name>.png and prints the
    // path.
    void shoot(const std::string& name);

private:
    void scrollBy(double dy);

    ui::TestHost app;
    ui::TreeScene scene;
    std::filesystem::path folder;
};

} // namespace nimbora::previews
