/*
 * Stacks the four cards of the main screen in a vertical scroll view over a cloud picture, and
 * defines the indoor card, which holds a title only. The cards are created without arguments, so
 * this screen passes no data between them.
 */
#include "airquality/MainView.hpp"

#include "airquality/CardView1.hpp"
#include "airquality/MainCategoryView.hpp"
#include "airquality/MainHeaderView.hpp"
#include "airquality/MainWeatherView.hpp"

namespace nimbora {

ui::Node MainView::body() const {
    ui::Node cards = ui::VStack({.spacing = 10}, {
                                                     ui::view<MainHeaderView>(),
                                                     ui::view<MainIndoorsView>(),
                                                     ui::view<MainCategoryView>(),
                                                     ui::view<MainWeatherView>(),
                                                 })
                         .padding(15);
    ui::Node clouds = ui::Image("clouds_logo").resizable().scaledToFill().ignoresSafeArea(ui::Edge::all);
    // The picture is the background of the scroll view, not of the card stack, so it isn't part of
    // the scrolled content.
    return ui::ScrollView({.axes = ui::Axis::vertical, .showsIndicators = true}, cards).background(clouds);
}

ui::Node MainIndoorsView::body() const {
    ui::Node title = ui::HStack({
        ui::Text("IN-DOOR AIR QUALITY")
            .foregroundColor(ui::Color::white())
            .bold()
            .lineLimit(1)
            .truncationMode(ui::TruncationMode::tail),
        ui::Spacer(),
    });
    // The unlimited maximum width lets the card fill the row; its short title alone would not ask
    // for that.
    ui::Node content = ui::VStack({.alignment = ui::HorizontalAlignment::leading, .spacing = 10}, {title})
                           .padding(ui::Edge::vertical, 20)
                           .frame({.maxWidth = ui::infinity});
    return ui::view<CardView1>(content).frame({.maxWidth = ui::infinity}).ignoresSafeArea(ui::Edge::horizontal);
}

} // namespace nimbora
