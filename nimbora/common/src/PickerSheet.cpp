/*
 * Builds a read-only field and the sheet of options that it opens. Both work on the same two
 * bindings: the field shows chosen and raises presented, and a row in the sheet writes chosen and
 * lowers presented. The host therefore gets the choice through its own state, without a callback.
 */
#include "common/PickerSheet.hpp"

namespace nimbora {

ui::Node pickerSheet(const std::string& title, const ui::Binding<std::string>& chosen,
                     const ui::Binding<bool>& presented, const std::vector<std::string>& options) {
    std::vector<ui::Node> rows;
    for (const std::string& option : options) {
        // The action copies the option, since the tap comes after the loop has ended. The text is
        // also the row's key, so options must be distinct.
        rows.push_back(ui::Button(
                           [chosen, presented, option] {
                               chosen = option;
                               presented = false;
                           },
                           ui::HStack({ui::Text(option).padding(), ui::Spacer()}).contentShape(ui::Shape::rectangle()))
                           .listRowBackground(ui::RoundedRectangle(5, ui::CornerStyle::continuous).fill(ui::Color::white()))
                           .withKey(option));
    }
    // "Close" only lowers presented, so the earlier choice stays.
    return ui::NavigationView(
        ui::VStack({
            ui::List(std::move(rows))
                .listStyle(ui::ListStyle::insetGrouped)
                .background(ui::Color::white(), ui::Edge::bottom),
        })
            .navigationTitle(title)
            .toolbar({{ui::ToolbarPlacement::trailing, ui::Button("Close", [presented] { presented = false; })}})
            .background(ui::Color::gray().opacity(0.1), ui::Edge::all));
}

ui::Node pickerOpener(const std::string& placeholder, const ui::Binding<std::string>& chosen,
                      const ui::Binding<bool>& presented, const ui::Node& sheet) {
    // The field is disabled so that it only displays the value; the button around it takes the
    // tap.
    return ui::Button([presented] { presented = true; },
                      ui::TextField(placeholder, chosen)
                          .lineLimit(1)
                          .multilineTextAlignment(ui::TextAlignment::leading)
                          .disabled(true)
                          .sheet(presented, sheet));
}

} // namespace nimbora
