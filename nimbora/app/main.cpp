// The program: the app's one window on the desktop, in an SDL window host.
#include "app/NimboraApp.hpp"

int main() { return nimbora::NimboraApp::run(); }
