#pragma once

#include "ui/View.hpp"

#include <functional>

namespace nimbora {

// The profile screens' card: white, rounded, with a soft shadow and 10 points of space above it.
// It adds no inner padding; the content brings its own.
//
//   ui::view<CardView>([] { return ui::Text("Logout").padding(15); })
struct CardView {
    std::function<ui::Node()> content;

    ui::Node body() const;
};

} // namespace nimbora
