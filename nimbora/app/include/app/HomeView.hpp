#pragma once

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "store/SQliteLogin.hpp"
#include "ui/View.hpp"

namespace nimbora {

// One side-menu item: its caption and its symbol.
struct SideMenuItem {
    std::string name;
    std::string icon;
};

// The home shell: navigation bar, content chosen by the side menu or the bottom tabs, and the
// login gate in front of every screen except the dashboard while nobody is logged in.
struct HomeView {
    static constexpr const char* loggedOutName = "User Name";

    ui::State<int> selectedTab{0};
    ui::State<bool> isSideMenuOpen{false};
    ui::State<std::optional<std::string>> selectedMenuItem{std::nullopt};
    ui::State<std::string> selectedBottomTab{"Home"};
    std::shared_ptr<SQliteLogin> loginTable = std::make_shared<SQliteLogin>();
    ui::State<std::string> user_name{loggedOutName};

    static const std::vector<std::string>& bottomTabs();
    static const std::vector<std::string>& bottomTabNames();
    static const std::vector<SideMenuItem>& sideMenuItems();
    static const std::vector<std::string>& additionalTextItems();

    ui::Node body() const;

    // The content screen for the current key (menu item, else tab) and user.
    ui::Node destinationView() const;
    void loadUserName() const;
    void menuButtonTapped() const;
    void userIconTapped() const;
    void closeSideMenuOnTap() const;
    void selectBottomTab(int index) const;

    ui::Node sideMenuOverlay() const;
    ui::Node bottomTabBar() const;
    ui::Node bottomTabLabel(int index) const;
};

} // namespace nimbora
