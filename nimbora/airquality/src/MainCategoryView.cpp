/*
 * Shows five picture buttons that each open a card of advice. Six flags hold the whole state: 1 to
 * 5 show the card of that number, and the sixth shows the row of pictures. Tapping a picture swaps
 * the row for its card, and tapping the card brings the row back. Numbers passed between the
 * methods start at 1.
 */
#include "airquality/MainCategoryView.hpp"

#include <array>
#include <optional>

namespace nimbora {
namespace {

// The pointers refer to string literals, so an entry owns nothing and can be constexpr.
struct Advice {
    const char* picture;
    const char* title;
    const char* text;
};

// The position in this table is the advice's number, and it ties a picture to its card and flag.
// The loops in `select` and `body` count to 5 on their own, so a sixth entry needs changes there
// and in the flags.
constexpr std::array<Advice, 5> advice{{
    {"indoors", "Stay Indoors", "Stay indoors as much as possible during an air quality alert."},
    {"close_window", "Windows and Doors", "Close your windows and doors to keep polluted air out of your home."},
    {"air_purifier", "Air Purifier", "Running the air purifier continuously helps maintain cleaner air."},
    {"medical_mask", "Wear a mask", "Choose masks with multiple layers for risky places."},
    {"monitor_health", "Monitor your Health", "Check your temperature, blood pressure, and oxygen levels regularly."},
}};

// `n` must be 1 to 5; it is not checked, and 0 would wrap round to a huge index.
const Advice& adviceNumber(int n) { return advice[static_cast<std::size_t>(n - 1)]; }

} // namespace

// Accepts 1 to 6. The array is local, but its pointers lead to the view's members, so the returned
// reference lives as long as the view.
const ui::State<bool>& MainCategoryView::flag(int n) const {
    const std::array<const ui::State<bool>*, 6> flags{&isSecondButtonVisible1, &isSecondButtonVisible2,
                                                      &isSecondButtonVisible3, &isSecondButtonVisible4,
                                                      &isSecondButtonVisible5, &isSecondButtonVisible6};
    return *flags[static_cast<std::size_t>(n - 1)];
}

// With the row showing and the cards closed, select(3) sets flag 3, clears 1, 2, 4 and 5, and
// hides the row, so at most one card is open.
void MainCategoryView::select(int n) const {
    flag(n) = !*flag(n);
    for (int other = 1; other <= 5; ++other) {
        if (other != n) {
            flag(other) = false;
        }
    }
    isSecondButtonVisible6 = false;
}

// Undoes `select`: the row returns and card `n` goes.
void MainCategoryView::close(int n) const {
    isSecondButtonVisible6 = true;
    flag(n) = false;
}

ui::Node MainCategoryView::pictureButton(int n) const {
    auto self = *this;
    return ui::Button([self, n] { self.select(n); },
                      ui::Image(adviceNumber(n).picture)
                          .foregroundColor(ui::Color::white())
                          .frame({.width = 40, .height = 40})
                          .clipShape(ui::Shape::roundedRectangle(8, ui::CornerStyle::continuous)));
}

ui::Node MainCategoryView::adviceCard(int n) const {
    const Advice& a = adviceNumber(n);
    // The first card keeps its title closer to the text than the others.
    std::optional<double> spacing = n == 1 ? std::optional<double>(5) : std::nullopt;
    // The advice text has no line limit and a fixed vertical size, so it wraps and takes the
    // height it needs instead of being cut.
    ui::Node label =
        ui::VStack({.alignment = ui::HorizontalAlignment::leading, .spacing = spacing},
                   {
                       ui::Text(a.title)
                           .font(ui::Font::system(14))
                           .bold()
                           .foregroundColor(ui::Color::white())
                           .frame({.maxWidth = ui::infinity, .alignment = ui::Alignment::leading})
                           .padding(ui::Edge::bottom, 5),
                       ui::Text(a.text)
                           .font(ui::Font::system(13))
                           .bold()
                           .foregroundColor(ui::Color::named("kOthers"))
                           .frame({.maxWidth = ui::infinity, .alignment = ui::Alignment::leading})
                           .lineLimit(std::nullopt)
                           .fixedSize(false, true)
                           .multilineTextAlignment(ui::TextAlignment::leading),
                   })
            .padding(ui::Edge::leading, 20)
            .padding(ui::Edge::bottom, 5);
    // The action keeps a copy of the view, as it runs after this call has returned.
    auto self = *this;
    return ui::when(*flag(n), ui::Button([self, n] { self.close(n); }, label));
}

ui::Node MainCategoryView::body() const {
    ui::Node heading = ui::HStack({ui::Text("CATEGORY INSIGHTS").foregroundColor(ui::Color::white()).bold(), ui::Spacer()});
    ui::Node hint = ui::HStack({ui::Text("Tap to learn more").foregroundColor(ui::Color::named("kOthers")).bold()});
    std::vector<ui::Node> pictures;
    for (int n = 1; n <= 5; ++n) {
        // Spacers go only between pictures, giving five pictures and four gaps with none at the
        // ends.
        if (n > 1) {
            pictures.push_back(ui::Spacer());
        }
        pictures.push_back(pictureButton(n));
    }
    std::vector<ui::Node> cards;
    // All five cards are placed in the stack; each one's own flag decides whether it shows.
    for (int n = 1; n <= 5; ++n) {
        cards.push_back(adviceCard(n));
    }
    return ui::VStack({.alignment = ui::HorizontalAlignment::leading, .spacing = 10},
                      {
                          heading,
                          hint,
                          ui::when(*isSecondButtonVisible6, ui::HStack({.spacing = 10}, pictures)),
                          ui::HStack({ui::VStack({.spacing = 10}, cards)}),
                      })
        .padding(ui::Edge::vertical, 20)
        .frame({.maxWidth = ui::infinity});
}

} // namespace nimbora
