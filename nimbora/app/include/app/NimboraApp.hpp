#pragma once

#include <functional>
#include <memory>

#include "ui/Node.hpp"

namespace ui {
class TreeScene;
class Window;
} // namespace ui

namespace nimbora {

// The app entry: one window whose content is a new home shell. Holds no state.
struct NimboraApp {
    // The app's name as the device shows it: the window's title and its prompts.
    static constexpr const char* displayName = "Nimbora";

    // Tells the root switch how to make each root screen (home, login, registration, password
    // reset). Main thread.
    static void registerRootScreens();
    // Registers the root screens and makes a new home shell.
    static ui::Node makeRootView();

    // How the window host draws the app's window; the program's own is a plain ui::TreeScene.
    using SceneFactory = std::function<std::unique_ptr<ui::TreeScene>(ui::Window&)>;
    // The program: binds the main queue to this thread, installs the map layer, opens the app's
    // window with makeRootView() in an SDL window host and runs until the window is closed; returns
    // the process's exit status.
    //
    //   int main() { return nimbora::NimboraApp::run(); }
    static int run(const SceneFactory& makeScene = {});
};

} // namespace nimbora
