/*
 * Wraps the content in the card's look; the top padding comes last, so it stays outside the white
 * background.
 */
#include "profile/CardView.hpp"

namespace nimbora {

ui::Node CardView::body() const {
    return ui::VStack({content()})
        .background(ui::Color::white(), ui::Edge::all)
        .cornerRadius(10)
        .shadow({ui::Color::white(0).opacity(0.33), 5})
        .padding(ui::Edge::top, 10);
}

} // namespace nimbora
