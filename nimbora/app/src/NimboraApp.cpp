/*
 * Starts the program and connects the root screens to the switch that shows them. Each screen is
 * registered as a factory, so every switch builds a fresh view.
 */
#include "app/NimboraApp.hpp"

#include "accounts/LoginView.hpp"
#include "accounts/RegisterView.hpp"
#include "accounts/ResetPasswordView.hpp"
#include "app/HomeView.hpp"
#include "common/RootSwitch.hpp"
#include "runloop/Queues.hpp"
#include "ui/AppMain.hpp"
#include "ui/TreeScene.hpp"
#include "ui/View.hpp"
#include "ui/WindowHost.hpp"
#include "ui/map/MapView.hpp"

namespace nimbora {

void NimboraApp::registerRootScreens() {
    registerRootScreen(RootScreen::home, [] { return ui::view<HomeView>(); });
    registerRootScreen(RootScreen::login, [] { return ui::view<LoginView>(); });
    registerRootScreen(RootScreen::registration, [] { return ui::view<RegisterView>(); });
    registerRootScreen(RootScreen::resetPassword, [] { return ui::view<ResetPasswordView>(); });
}

ui::Node NimboraApp::makeRootView() {
    // Registration comes before the home view is made, so a switch started from that view finds
    // its factory.
    registerRootScreens();
    return ui::view<HomeView>();
}

int NimboraApp::run(const SceneFactory& makeScene) {
    // Must precede makeRootView(), because registerRootScreen() asserts that it runs on the main
    // thread.
    runloop::main().bindToCurrentThread();
    ui::WindowSystem windowSystem; // before the first layout starts font threads
    ui::map::install();
    std::shared_ptr<ui::Window> window = ui::openAppWindow(makeRootView());
    // Declared before the host, so the scene outlives the host built on it.
    std::unique_ptr<ui::TreeScene> scene = makeScene ? makeScene(*window) : std::make_unique<ui::TreeScene>(*window);
    ui::WindowHost host(*scene, {.title = displayName});
    host.run();
    return 0;
}

} // namespace nimbora
