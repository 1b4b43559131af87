/*
 * Wraps content in a rounded, shadowed card; padding precedes the background, so the colour
 * surrounds the content.
 */
#include "airquality/CardView1.hpp"

namespace nimbora {

ui::Node CardView1::body() const {
    return ui::VStack({content})
        .padding()
        .background(ui::Color::named("Kprimary"), ui::Edge::all)
        .cornerRadius(16)
        .shadow(ui::Shadow{ui::Color::rgb(0, 0, 0, 0.33), 6, 0, 0});
}

} // namespace nimbora
