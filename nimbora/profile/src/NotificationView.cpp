/*
 * Shows the fetched notifications as a scrolling column of cards over the clouds picture. When the
 * screen appears, body starts a fetch on cateFetcher without waiting for it; listContent draws
 * whatever items the fetcher holds, one notificationCard per item, or a single line of text when
 * there are none. The view keeps no copy of the list, so the cards follow the fetcher's items.
 */
#include "profile/NotificationView.hpp"

#include "common/LoadingView.hpp"
#include "profile/HexColor.hpp"

namespace nimbora {

// RecordLoader::fetch calls shared_from_this, so the loader has to be owned by a shared_ptr before
// a fetch starts; on a plain object that call would throw.
std::shared_ptr<NotificationUrl> NotificationView::makeFetcher() {
    return std::make_shared<NotificationUrl>();
}

ui::Node NotificationView::body() const {
    const NotificationView self = *this;
    const ui::Node list =
        ui::ScrollView({.showsIndicators = true}, ui::VStack({.spacing = 10}, {listContent()}).padding(15))
            .background(ui::Image("clouds_logo").resizable().scaledToFill().ignoresSafeArea())
            .onAppear([self] { self.loadOnAppear(); });
    return withLoadingOverlay(list, *isLoading);
}

void NotificationView::loadOnAppear() const {
    runloop::spawn(cateFetcher->fetchNotifications());
}

ui::Node NotificationView::listContent() const {
    const std::vector<NotificationModel>& items = cateFetcher->items.get();
    // Empty also covers the time before the first reply and a failed first fetch, since a failure
    // sets errorMessage and leaves items alone.
    if (items.empty()) {
        return ui::Text("No Notifications").bold();
    }
    // The id tells the rows apart, so it should differ between items.
    return ui::ForEach(
        items, [](const NotificationModel& n) { return n.id; }, notificationCard);
}

ui::Node NotificationView::notificationCard(const NotificationModel& notification) {
    const ui::Font lineFont = ui::Font::system(12, ui::FontWeight::bold);
    const ui::Node lines =
        ui::VStack({.alignment = ui::HorizontalAlignment::leading, .spacing = 8},
                   {
                       ui::Text(notification.topic)
                           .font(ui::Font::system(14, ui::FontWeight::bold))
                           .foregroundColor(ui::Color::white())
                           .padding(ui::Edge::top, 10)
                           .padding(ui::Edge::horizontal, 10),
                       ui::Text(notification.message)
                           .font(lineFont)
                           .foregroundColor(hexColor("#B0BEC5"))
                           .padding(ui::Edge::horizontal, 10)
                           .multilineTextAlignment(ui::TextAlignment::leading),
                       ui::Text(notification.posteddate)
                           .font(lineFont)
                           .foregroundColor(ui::Color::white())
                           .padding(ui::Edge::top, 10)
                           .frame({.maxWidth = ui::infinity, .alignment = ui::Alignment::trailing})
                           .padding(ui::Edge::horizontal, 10)
                           .padding(ui::Edge::bottom, 10),
                   })
            .padding(ui::Edge::horizontal, 10)
            .padding(ui::Edge::top, 5);
    // The fill is clipped before the outer padding is added, so the rounding applies to the
    // coloured area and the gap between cards stays clear.
    const ui::Node card = ui::VStack({lines})
                              .background(ui::Color::named("Kprimary"), ui::Edge::all)
                              .clipShape(ui::Shape::roundedRectangle(10, ui::CornerStyle::continuous))
                              .padding(ui::Edge::horizontal, 10)
                              .padding(ui::Edge::top, 5);
    return ui::Button([] {}, ui::VStack({card}).padding(ui::Edge::bottom, 5).ignoresSafeArea());
}

} // namespace nimbora
