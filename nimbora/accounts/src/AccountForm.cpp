/*
 * Builds the shared look of the account screens from plain functions that wrap a node in modifiers
 * and return the result. They keep no state: editable text and the alert's visibility come in as
 * bindings, and actions as callbacks. The pieces fit from the inside out: headings, fields and
 * buttons make a form, card() frames it, cloudsBehind() lays it over the picture, and screen()
 * adds the loading overlay, background and alert.
 */
#include "AccountForm.hpp"

#include "common/LoadingView.hpp"

namespace nimbora::accountform {

// Of the inputs only showingAlert is a binding; isLoading and alertMessage are plain values, so a
// change in them shows once the tree is built again.
ui::Node screen(const ui::Node& content, bool isLoading, const ui::Binding<bool>& showingAlert,
                const std::string& alertMessage, std::function<void()> onOK) {
    return withLoadingOverlay(content, isLoading)
        .background(ui::Color::systemGroupedBackground(), ui::Edge::all)
        .alert("Notification", showingAlert, {{"OK", std::move(onOK)}}, alertMessage);
}

ui::Node cloudsBehind(const ui::Node& cardColumn, double topPadding) {
    // The side and top paddings follow the grey tint and so lie outside it.
    return ui::ZStack({
        ui::Image("clouds_logo").resizable().scaledToFill().ignoresSafeArea(),
        ui::VStack({cardColumn})
            .background(ui::Color::gray().opacity(0.1))
            .ignoresSafeArea()
            .padding(ui::Edge::horizontal, 10)
            .padding(ui::Edge::top, topPadding),
    });
}

ui::Shadow cardShadow() { return {ui::Color::white(0).opacity(0.33), 6}; }

// Paddings before the white background are inside the card, those after the clip are margins.
// Within cloudsBehind() on a screen 393 wide, the white is at most 393 - 2 x 10 - 2 x 30 = 313
// wide. The clip must follow the background to round its corners.
ui::Node card(const ui::Node& form, double bottomPadding) {
    return ui::VStack({form})
        .padding()
        .shadow(cardShadow())
        .padding(ui::Edge::top, 20)
        .padding(ui::Edge::horizontal, 20)
        .background(ui::Color::white())
        .clipShape(ui::Shape::roundedRectangle(10, ui::CornerStyle::continuous))
        .padding(ui::Edge::horizontal, 30)
        .padding(ui::Edge::bottom, bottomPadding);
}

ui::Node bordered(const ui::Node& field, double cornerRadius) {
    return field.padding().background(
        ui::RoundedRectangle(cornerRadius, ui::CornerStyle::continuous).strokeBorder(ui::Color::gray(), 1));
}

ui::Node emailField(const std::string& placeholder, const ui::Binding<std::string>& text) {
    return ui::TextField(placeholder, text)
        .keyboardType(ui::KeyboardType::emailAddress)
        .autocorrectionDisabled()
        .autocapitalization(ui::Autocapitalization::never);
}

ui::Node heading(const std::string& text) {
    return ui::Text(text)
        .font(ui::Font::system(20, ui::FontWeight::bold))
        .foregroundColor(ui::Color::black())
        .padding(ui::Edge::top, 10)
        .padding(ui::Edge::horizontal, 20)
        .multilineTextAlignment(ui::TextAlignment::center);
}

// The frame's alignment puts the text at the leading edge; the multiline one lines up its wrapped
// lines.
ui::Node subheading(const std::string& text) {
    return ui::Text(text)
        .font(ui::Font::system(18))
        .foregroundColor(ui::Color::black())
        .padding(ui::Edge::top, 10)
        .padding(ui::Edge::horizontal, 10)
        .frame({.maxWidth = ui::infinity, .alignment = ui::Alignment::leading})
        .multilineTextAlignment(ui::TextAlignment::leading);
}

// The styling sits on the label, inside the button, so the blue area belongs to the button. The
// frame comes before the background so that the blue fills the full width.
ui::Node primaryButton(const std::string& label, std::function<void()> action) {
    return ui::Button(std::move(action), ui::Text(label)
                                             .font(ui::Font::system(18, ui::FontWeight::bold))
                                             .foregroundColor(ui::Color::white())
                                             .padding()
                                             .frame({.maxWidth = ui::infinity, .alignment = ui::Alignment::center})
                                             .background(ui::Color::blue())
                                             .clipShape(ui::Shape::roundedRectangle(10, ui::CornerStyle::continuous)));
}

} // namespace nimbora::accountform
