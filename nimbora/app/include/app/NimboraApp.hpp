#pragma once

#include "ui/Node.hpp"

namespace nimbora {

// The app entry: one window whose content is a new home shell. Holds no state.
struct NimboraApp {
    static ui::Node makeRootView();
};

} // namespace nimbora
