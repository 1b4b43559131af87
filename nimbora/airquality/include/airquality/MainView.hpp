#pragma once

#include "store/SQliteLogin.hpp"
#include "ui/View.hpp"

#include <memory>

namespace nimbora {

// The home dashboard: the header, indoor, advice and weather cards in one scrolling column on the
// clouds picture. It holds the user store it was given but reads nothing from it; each card
// finds its own data.
//
//   ui::view<MainView>(std::make_shared<SQliteLogin>())
struct MainView {
    std::shared_ptr<SQliteLogin> loginProfileTable;

    ui::Node body() const;
};

// The indoor card: its title only.
struct MainIndoorsView {
    ui::Node body() const;
};

} // namespace nimbora
