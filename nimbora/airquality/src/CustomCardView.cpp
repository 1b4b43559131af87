/*
 * Wraps content in a padded card with 10-point corners and a shadow, coloured by the named colour
 * "Kprimary".
 */
#include "airquality/CustomCardView.hpp"

namespace nimbora {

ui::Node CustomCardView::body() const {
    return ui::VStack({content})
        .padding()
        .background(ui::Color::named("Kprimary"), ui::Edge::all)
        .cornerRadius(10)
        .shadow(ui::Shadow{ui::Color::black().opacity(0.33), 6, 0, 0});
}

} // namespace nimbora
