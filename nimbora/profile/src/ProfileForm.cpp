/*
 * Looks up the stored user and builds the small pieces of layout the profile screens have in
 * common. The helpers keep no state, so a screen can nest them, as in a bordered field under a
 * caption.
 */
#include "ProfileForm.hpp"

namespace nimbora::profileform {

std::optional<User> storedUser(SQliteLogin& store) {
    std::vector<User> rows = store.read();
    // Calling back() on an empty vector is undefined, so an empty table is answered first.
    if (rows.empty()) {
        return std::nullopt;
    }
    return rows.back();
}

ui::Node clouds() {
    return ui::Image("clouds_logo").resizable().scaledToFill().ignoresSafeArea();
}

ui::Node onClouds(const ui::Node& content) {
    // The frame comes first, so the picture lies behind the whole stretched area and not just
    // behind the content's own size.
    return content.frame({.maxWidth = ui::infinity, .maxHeight = ui::infinity}).background(clouds());
}

ui::Node bordered(const ui::Node& field) {
    return field.padding().background(
        ui::RoundedRectangle(10, ui::CornerStyle::continuous).strokeBorder(ui::Color::gray(), 1));
}

ui::Node caption(const std::string& text) {
    return ui::Text(text).font(ui::Font::caption()).foregroundColor(ui::Color::gray());
}

ui::Node wideButton(const std::string& label, std::function<void()> action) {
    return ui::Button(std::move(action),
                      ui::Text(label)
                          .font(ui::Font::headline())
                          .padding()
                          .foregroundColor(ui::Color::white())
                          .frame({.maxWidth = ui::infinity, .minHeight = 40})
                          .background(ui::Color::blue())
                          .clipShape(ui::Shape::roundedRectangle(5, ui::CornerStyle::continuous)));
}

ui::Shadow cardShadow() {
    return {ui::Color::white(0).opacity(0.33), 6};
}

} // namespace nimbora::profileform
