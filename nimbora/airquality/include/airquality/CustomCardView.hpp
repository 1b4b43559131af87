#pragma once

#include "ui/View.hpp"

namespace nimbora {

// The map sheet's card frame: the content padded on "Kprimary", rounded by 10 points, with a soft
// black shadow.
struct CustomCardView {
    ui::Node content;

    ui::Node body() const;
};

} // namespace nimbora
