/*
 * Lays the readings of a found place over a dimmed background, with a Close button below them. The
 * place's name and coordinates go into a MapSheetView, which does the fetching; closing is left to
 * the `onClose` callback.
 */
#include "airquality/BottomSheetView.hpp"

#include "airquality/MapSheetView.hpp"
#include "foundation/NumberText.hpp"
#include "store/SQliteLogin.hpp"

namespace nimbora {

// The paddings come before the background, so the half-transparent black also covers the 400
// points above the sheet.
ui::Node BottomSheetView::body() const {
    return ui::VStack({sheetContent()})
        .padding(ui::Edge::top, 400)
        .padding(ui::Edge::bottom, 10)
        .background(ui::Color::black().opacity(0.5), ui::Edge::all);
}

// MapSheetView takes the longitude before the latitude, both as text; swapping them would still
// compile.
ui::Node BottomSheetView::sheetContent() const {
    // A new store each time the content is built; the sheet makes its provider once.
    ui::Node readings = ui::view<MapSheetView>(
        locationDetails.name, foundation::numberText(locationDetails.longitude),
        foundation::numberText(locationDetails.latitude), std::make_shared<SQliteLogin>(),
        MapSheetView::ProviderFactory([] { return std::make_shared<LocationManagerFunz>(); }));
    ui::Node close =
        ui::Button(onClose, ui::Text("Close")
                                .frame({.width = 300})
                                .padding()
                                .background(ui::Color::blue())
                                .foregroundColor(ui::Color::white())
                                .clipShape(ui::Shape::roundedRectangle(8, ui::CornerStyle::continuous)))
            .frame({.width = 300})
            .padding(ui::Edge::horizontal)
            .padding(ui::Edge::bottom, 60);
    // The white background is set before the clip so that it gets the rounded corners, and the
    // shadow after it so that it is not cut off.
    return ui::VStack(
               {readings, ui::HStack({close}).frame({.maxWidth = ui::infinity, .maxHeight = ui::infinity})})
        .frame({.maxWidth = ui::infinity})
        .padding()
        .background(ui::Color::white())
        .clipShape(ui::Shape::roundedRectangle(20, ui::CornerStyle::continuous))
        .shadow(ui::Shadow{ui::Color::black().opacity(0.33), 10, 0, 0})
        .padding(ui::Edge::bottom, 10);
}

} // namespace nimbora
