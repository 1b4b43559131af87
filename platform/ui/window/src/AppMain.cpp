/*
 * Starts an application's interface: binds the main queue to the calling thread, puts the root
 * node into a window of a connected scene, and has a host run that window until it is closed.
 */
#include "ui/AppMain.hpp"

#include "ui/TreeScene.hpp"

#include <runloop/Queues.hpp>

namespace ui {

std::shared_ptr<Window> openAppWindow(Node root) {
    auto scene = std::make_shared<WindowScene>();
    auto window = std::make_shared<Window>();
    scene->addWindow(window);
    Application::shared().connect(scene);
    window->setRoot(std::move(root));
    window->makeKeyAndVisible();
    return window;
}

int runApp(Node root, WindowOptions options) {
    runloop::main().bindToCurrentThread();
    WindowSystem windowSystem; // before the scene's first layout starts font threads
    auto window = openAppWindow(std::move(root));
    // Scene and host keep references, so each is declared after what it refers to and destroyed
    // before it.
    TreeScene scene(*window);
    WindowHost host(scene, std::move(options));
    host.run();
    return 0;
}

} // namespace ui
