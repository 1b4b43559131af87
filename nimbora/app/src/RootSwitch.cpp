/*
 * Replaces the root of the first window with a new home, login, registration or password-reset
 * screen. Each show function passes switchRoot() a factory, which runs only after a window has
 * been found.
 */
#include "app/RootSwitch.hpp"

#include "accounts/LoginView.hpp"
#include "accounts/RegisterView.hpp"
#include "accounts/ResetPasswordView.hpp"
#include "app/HomeView.hpp"
#include "ui/Application.hpp"

namespace nimbora {

void switchRoot(const std::function<ui::Node()>& makeRoot) {
    std::vector<std::shared_ptr<ui::Scene>> scenes = ui::Application::shared().connectedScenes();
    if (scenes.empty()) {
        return;
    }
    ui::WindowScene* windowScene = scenes.front()->windowScene();
    // The null test has to come first, because windows() is called through this pointer.
    if (windowScene == nullptr || windowScene->windows().empty()) {
        return;
    }
    const std::shared_ptr<ui::Window>& window = windowScene->windows().front();
    // The new root is set before the window is made key and visible.
    window->setRoot(makeRoot());
    window->makeKeyAndVisible();
}

void showHomeRoot() {
    switchRoot([] { return ui::view<HomeView>(); });
}

void showLoginRoot() {
    switchRoot([] { return ui::view<LoginView>(); });
}

void showRegisterRoot() {
    switchRoot([] { return ui::view<RegisterView>(); });
}

void showResetPasswordRoot() {
    switchRoot([] { return ui::view<ResetPasswordView>(); });
}

} // namespace nimbora
