#pragma once

#include "ui/Application.hpp"
#include "ui/WindowHost.hpp"

#include <memory>

namespace ui {

// Connects a window scene holding one window that shows `root` to the application, and makes the
// window key and visible. Main thread only.
std::shared_ptr<Window> openAppWindow(Node root);

// The app's main loop: binds the main queue to this thread, opens the app's window with `root` in
// an SDL window host and runs until the window is closed; returns the process's exit status.
//
//   int main() { return ui::runApp(ui::view<HomeView>()); }
int runApp(Node root, WindowOptions options = {});

} // namespace ui
