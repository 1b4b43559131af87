#pragma once

#include <optional>
#include <string>
#include <vector>

#include "app/HomeView.hpp"
#include "ui/View.hpp"

namespace nimbora {

// The side menu: the user's name, the menu items with a check mark on the chosen one, and the text
// links. It only writes the shell's state through its bindings.
struct SideMenuView {
    std::vector<SideMenuItem> sideMenuItems;
    std::vector<std::string> additionalItems;
    ui::Binding<std::optional<std::string>> selectedMenuItem;
    ui::Binding<std::string> selectedBottomTab;
    ui::Binding<bool> isSideMenuOpen;
    std::string user_name;

    ui::Node body() const;

    void selectMenuItem(const SideMenuItem& item) const;
    void selectAdditionalItem(const std::string& text) const;

private:
    ui::Node header() const;
    ui::Node menuRow(const SideMenuItem& item) const;
    ui::Node textLink(const std::string& text) const;
};

} // namespace nimbora
