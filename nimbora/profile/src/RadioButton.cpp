/*
 * Draws two kinds of radio control. RadioButton shows the flag it is given and leaves the tap to
 * the caller's action, while RadioButtonView compares its own id with a shared selection and
 * writes that id on a tap, so rows bound to one selection exclude each other.
 */
#include "profile/RadioButton.hpp"

namespace nimbora {

ui::Node RadioButton::body() const {
    return ui::Button(action, ui::HStack({
                                  ui::SystemImage(isSelected ? "largecircle.fill.circle" : "circle")
                                      .foregroundColor(ui::Color::blue()),
                                  ui::Text(title),
                              }));
}

ui::Node RadioButtonView::body() const {
    // An empty selection equals no id, so no row is marked until one is tapped. Tapping the chosen
    // row writes the same id again and does not clear it.
    const bool chosen = isSelected.get() == optionId;
    const ui::Binding<std::optional<int>> selection = isSelected;
    const int id = optionId;
    return ui::HStack(
               {
                   ui::Image(imageName).resizable().scaledToFit().frame({.width = 50, .height = 50}),
                   ui::Button([selection, id] { selection = id; },
                              ui::HStack({
                                  ui::Text(option).font(ui::Font::body()).foregroundColor(ui::Color::black()),
                                  ui::Spacer(),
                                  ui::SystemImage(chosen ? "checkmark.circle.fill" : "circle")
                                      .foregroundColor(chosen ? ui::Color::blue() : ui::Color::gray()),
                              }))
                       .padding(),
               })
        .background(ui::RoundedRectangle(10, ui::CornerStyle::continuous).fill(ui::Color::white()))
        .padding(ui::Edge::bottom, 10);
}

} // namespace nimbora
