#pragma once

#include "ui/View.hpp"

namespace nimbora {

// The dashboard's card frame: the content padded on the "Kprimary" colour, rounded by 16 points,
// with a soft black shadow that follows the rounded outline.
//
//   ui::view<CardView1>(ui::Text("IN-DOOR AIR QUALITY"))
struct CardView1 {
    ui::Node content;

    ui::Node body() const;
};

} // namespace nimbora
