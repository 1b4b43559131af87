// The benchmarks' login card in the real window on the plain grouped background: the toolkit's
// start-up without the login screen's picture. window-startup.sh times it from outside.
#include <ui/AppMain.hpp>
#include <ui/View.hpp>

#include "LoginCard.hpp"

int main() { return ui::runApp(ui::view<bench::LoginCard>(bench::LoginCard::Backdrop::grouped), {.title = "Nimbora"}); }
