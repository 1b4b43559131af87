#pragma once

#include <functional>

#include "ui/Node.hpp"

// Replacing the whole window content: after a login, a registration, a password reset or a logout,
// and on the account screens' own links. Callable from any screen's action (main thread); the
// change is applied when the current step ends. The root screens live in the areas that use this
// switch, so the shell registers how each is made at start-up.
namespace nimbora {

enum class RootScreen { home, login, registration, resetPassword };

// Main thread; replaces an earlier registration of the same screen.
void registerRootScreen(RootScreen screen, std::function<ui::Node()> make);

// Puts `makeRoot()` into the first window of the first connected scene and makes that window key
// and visible. Without a window scene, or without a window in it, nothing is built and nothing
// changes.
void switchRoot(const std::function<ui::Node()>& makeRoot);

// Switches to a new instance of the registered screen. Throws std::logic_error when that screen
// was never registered.
void showRoot(RootScreen screen);

void showHomeRoot();          // a new HomeView
void showLoginRoot();         // a new LoginView
void showRegisterRoot();      // a new RegisterView
void showResetPasswordRoot(); // a new ResetPasswordView

} // namespace nimbora
