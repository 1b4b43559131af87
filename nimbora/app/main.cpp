// The program: the app's one window on the desktop, in an SDL window host.
#include <memory>

#include "app/NimboraApp.hpp"
#include "runloop/Queues.hpp"
#include "ui/Application.hpp"
#include "ui/TreeScene.hpp"
#include "ui/WindowHost.hpp"
#include "ui/map/MapView.hpp"

int main() {
    runloop::main().bindToCurrentThread();
    ui::map::install();
    auto scene = std::make_shared<ui::WindowScene>();
    auto window = std::make_shared<ui::Window>();
    scene->addWindow(window);
    ui::Application::shared().connect(scene);
    window->setRoot(nimbora::NimboraApp::makeRootView());
    window->makeKeyAndVisible();

    ui::TreeScene treeScene(*window);
    ui::WindowHost host(treeScene);
    host.run();
    return 0;
}
