/*
 * Shows a fixed reference table of the AQI bands, each with a colour bar, name, range and
 * advisory. The rows are built from one static table, in its order, and placed under a title and
 * header cells on a single rounded card. The ranges are display text only; no reading is compared
 * with them here.
 */
#include "airquality/ScaleView.hpp"

#include <array>

namespace nimbora {
namespace {

// One row of the table. The two heights are set by hand for the length of the advisory, so a
// longer text needs both adjusted.
struct Band {
    ui::Color bar;
    const char* name;
    const char* range;
    const char* advisory;
    double barHeight;
    double cellHeight; // the cells' maximum height
};

// The table is built on the first call and then reused, so the returned reference stays valid. In
// the second band the cells may be 110 high and gain 8 of padding above and below, 126 in all
// beside a bar of 125.
const std::array<Band, 6>& bands() {
    static const std::array<Band, 6> table{{
        {ui::Color::green(), "Good", "0 - 50", "None", 38, 20},
        {ui::Color::yellow(), "Moderate", "51 - 100",
         "Usually sensitive individual should consider limiting prolonged outdoor exertion.", 125, 110},
        {ui::Color::orange(), "Unhealthy for Sensitive Groups", "101 - 150",
         "Children, active adults, and people with respiratory disease, such as asthma, should limit pronged "
         "outdoor exertion.",
         195, 180},
        {ui::Color::red(), "Unhealthy", "151 - 200",
         "Children, active adults, and people with respiratory disease, such as asthma, should avoid outdoor "
         "exertion;everyone else should limit prolonged outdoor exertion.",
         260, 250},
        {ui::Color::named("purple"), "Very Unhealthy", "201 - 300",
         "Heath alert: The risk of health effects is increased for everyone.", 125, 110},
        {ui::Color::named("maroon"), "Hazardous", "Above 300",
         "Health warning of emergency conditions: everyone is more likely to be affected.", 150, 150},
    }};
    return table;
}

// A cell of the table: the text centred in a frame of at most the given size, padded, on "kOthers".
ui::Node cell(ui::Node text, double maxWidth, double maxHeight) {
    return ui::VStack({text.frame({.maxWidth = maxWidth, .maxHeight = maxHeight}).padding(8)})
        .background(ui::Color::named("kOthers"));
}

// Unlike the body cells, a header cell limits only its width and takes its height from the text.
ui::Node headerCell(const char* title, double maxWidth) {
    return ui::VStack({ui::Text(title)
                           .font(ui::Font::system(14, ui::FontWeight::bold))
                           .frame({.maxWidth = maxWidth})
                           .padding(8)})
        .background(ui::Color::named("kOthers"));
}

ui::Node smallText(const char* text) {
    return ui::Text(text).font(ui::Font::system(14));
}

ui::Node advisoryCell(const Band& band, bool first) {
    if (first) {
        // The first band's "None" keeps the name column's width inside the stretched cell.
        return smallText(band.advisory)
            .frame({.maxWidth = 70})
            .frame({.maxWidth = ui::infinity, .maxHeight = band.cellHeight})
            .padding(8)
            .background(ui::Color::named("kOthers"));
    }
    // The other advisories are sentences, so they use the body font and may take all the width
    // that is left.
    return cell(ui::Text(band.advisory).font(ui::Font::body()), ui::infinity, band.cellHeight);
}

// The name and range cells have fixed maximum widths of 70 and 90, the same in each row, which
// leaves the rest of the row to the advisory.
ui::Node bandRow(const Band& band, bool first) {
    return ui::HStack({
        ui::VStack({ui::Rectangle().fill(band.bar).frame({.width = 20, .height = band.barHeight})}),
        cell(smallText(band.name), 70, band.cellHeight),
        cell(smallText(band.range), 90, band.cellHeight),
        advisoryCell(band, first),
    });
}

} // namespace

ui::Node ScaleView::body() const {
    std::vector<ui::Node> card{
        ui::Text("The AQI Index Scale")
            .font(ui::Font::title2())
            .bold()
            .foregroundColor(ui::Color::white())
            .padding(ui::Edge::top, 20)
            .padding(ui::Edge::leading, 20),
        ui::HStack(
            {headerCell("Name", 98), headerCell("Index Value", 90), headerCell("Advisory", ui::infinity)})
            .padding(ui::Edge::top, 5),
    };
    // Index 0 selects the special advisory cell, so the "None" band has to stay first in the
    // table. The last row gets 50 points of padding as the card's lower margin.
    for (std::size_t i = 0; i < bands().size(); ++i) {
        ui::Node row = bandRow(bands()[i], i == 0);
        card.push_back(i + 1 == bands().size() ? row.padding(ui::Edge::bottom, 50) : row);
    }
    // The background is applied before the clipping, so the card's colour gets the rounded corners
    // too.
    ui::Node scaleCard = ui::VStack(card)
                             .background(ui::Color::named("RegButton"), ui::Edge::all)
                             .padding(ui::Edge::horizontal, 5)
                             .clipShape(ui::Shape::roundedRectangle(10, ui::CornerStyle::continuous));
    return ui::ScrollView(ui::VStack({.alignment = ui::HorizontalAlignment::leading}, {scaleCard}))
        .background(ui::Image("clouds_logo").resizable().scaledToFill().ignoresSafeArea());
}

} // namespace nimbora
