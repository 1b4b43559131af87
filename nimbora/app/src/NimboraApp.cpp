#include "app/NimboraApp.hpp"

#include "app/HomeView.hpp"
#include "ui/View.hpp"

namespace nimbora {

ui::Node NimboraApp::makeRootView() { return ui::view<HomeView>(); }

} // namespace nimbora
