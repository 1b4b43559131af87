// The app's login screen as the whole window, opened as the app opens its root screen. Logging in
// needs the service only when the button is pressed, so it comes up without one; first_frame_probe
// times its first frame against the bare program's.
#include <accounts/LoginView.hpp>
#include <ui/AppMain.hpp>

int main() { return ui::runApp(ui::view<nimbora::LoginView>(), {.title = "Nimbora"}); }
