/*
 * Keeps one factory for each root screen and uses it to fill the app's window on request.
 * Registration at start-up fills the table; later showRoot() looks up a factory and hands it to
 * switchRoot(), which calls it once a window is found.
 */
#include "common/RootSwitch.hpp"

#include <array>
#include <stdexcept>

#include "runloop/Queues.hpp"
#include "ui/Application.hpp"

namespace nimbora {
namespace {

// One slot for each RootScreen value, indexed by its number: home is 0 and resetPassword is 3. A
// fifth screen needs a larger array, or at() throws std::out_of_range. The static is made on first
// use, so it exists before any caller reaches it.
std::array<std::function<ui::Node()>, 4>& registered() {
    static std::array<std::function<ui::Node()>, 4> makers;
    return makers;
}

} // namespace

void registerRootScreen(RootScreen screen, std::function<ui::Node()> make) {
    runloop::assertMainThread("registerRootScreen");
    registered().at(static_cast<std::size_t>(screen)) = std::move(make);
}

void switchRoot(const std::function<ui::Node()>& makeRoot) {
    std::vector<std::shared_ptr<ui::Scene>> scenes = ui::Application::shared().connectedScenes();
    if (scenes.empty()) {
        return;
    }
    ui::WindowScene* windowScene = scenes.front()->windowScene();
    if (windowScene == nullptr || windowScene->windows().empty()) {
        return;
    }
    const std::shared_ptr<ui::Window>& window = windowScene->windows().front();
    window->setRoot(makeRoot());
    window->makeKeyAndVisible();
}

void showRoot(RootScreen screen) {
    const std::function<ui::Node()>& make = registered().at(static_cast<std::size_t>(screen));
    // A slot that was never filled holds an empty function, which tests false.
    if (!make) {
        throw std::logic_error("A root screen was shown before it was registered: call "
                               "NimboraApp::registerRootScreens() at start-up.");
    }
    switchRoot(make);
}

void showHomeRoot() { showRoot(RootScreen::home); }
void showLoginRoot() { showRoot(RootScreen::login); }
void showRegisterRoot() { showRoot(RootScreen::registration); }
void showResetPasswordRoot() { showRoot(RootScreen::resetPassword); }

} // namespace nimbora
