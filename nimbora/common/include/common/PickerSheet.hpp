#pragma once

#include <string>
#include <vector>

#include "ui/View.hpp"

// The picker sheets: a list of fixed options under a title, with "Close". Tapping an option writes
// it to the host's value and closes the sheet. Each picker type is a small struct whose body is
// pickerSheet() with its own title:
//
//   pickerOpener("Gender", selectedOption.binding(), isPickerPresented.binding(),
//                ui::view<PickerSingupView>(selectedOption.binding(), isPickerPresented.binding(), options))
//
// The account and profile screens share them.
namespace nimbora {

ui::Node pickerSheet(const std::string& title, const ui::Binding<std::string>& chosen,
                     const ui::Binding<bool>& presented, const std::vector<std::string>& options);

// The host's read-only field showing `chosen`; a tap raises `presented`, which shows `sheet`.
ui::Node pickerOpener(const std::string& placeholder, const ui::Binding<std::string>& chosen,
                      const ui::Binding<bool>& presented, const ui::Node& sheet);

} // namespace nimbora
