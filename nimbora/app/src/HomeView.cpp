/*
 * Builds the home shell and handles its taps. The shown screen and the title follow one key: the
 * side-menu item if one is set, else the bottom tab's name, so the handlers navigate just by
 * writing those states. The user name is read from the login table when the tab bar appears, and
 * destinationView() uses it to decide whether the login screen stands in.
 */
#include "app/HomeView.hpp"

#include "app/SideMenuView.hpp"
#include "foundation/Console.hpp"

namespace nimbora {

// Symbols of the bottom bar, paired by position with bottomTabNames(): index 1 is the heart symbol
// and "Health Tips". Both lists must keep the same length and order, because bottomTabBar() counts
// this one and bottomTabLabel() indexes both.
const std::vector<std::string>& HomeView::bottomTabs() {
    static const std::vector<std::string> icons = {"house.fill", "heart.text.square.fill",
                                                   "mappin.and.ellipse.circle.fill", "bell.fill",
                                                   "person.crop.circle.fill"};
    return icons;
}

// These names are also the keys that destinationView() compares, so a name changed here needs the
// same change there.
const std::vector<std::string>& HomeView::bottomTabNames() {
    static const std::vector<std::string> names = {"Home", "Health Tips", "Map", "Notification", "Profile"};
    return names;
}

const std::vector<SideMenuItem>& HomeView::sideMenuItems() {
    static const std::vector<SideMenuItem> items = {{"Home", "house.fill"},
                                                    {"Profile", "person.crop.circle.fill"},
                                                    {"Health Tips", "heart.text.square.fill"},
                                                    {"AQI Scale", "scalemass"},
                                                    {"Notification", "bell.fill"}};
    return items;
}

// SideMenuView::selectAdditionalItem() matches the first three texts literally, so they must be
// changed in both places together.
const std::vector<std::string>& HomeView::additionalTextItems() {
    static const std::vector<std::string> items = {"FAQ", "Contact Us", "Privacy Policy",
                                                   "\u00a9 2026 Nimbora. All rights reserved."};
    return items;
}

ui::Node HomeView::body() const {
    // The handlers below capture this copy, so they do not point back to the view object after
    // body() returns.
    const HomeView self = *this;
    const std::string title = selectedMenuItem->value_or(*selectedBottomTab);
    ui::Node content = ui::VStack({destinationView(), ui::Spacer()})
                           .contentShape(ui::Shape::rectangle())
                           .onTapGesture([self] { self.closeSideMenuOnTap(); })
                           .navigationTitle(title)
                           .toolbar({
                               {ui::ToolbarPlacement::leading,
                                ui::Button([self] { self.menuButtonTapped(); },
                                           ui::SystemImage("line.horizontal.3").font(ui::Font::title()))},
                               {ui::ToolbarPlacement::trailing,
                                ui::Button([self] { self.userIconTapped(); },
                                           ui::SystemImage("person.crop.circle.fill").font(ui::Font::title()))},
                           });
    return ui::ZStack({
        ui::NavigationView(content),
        ui::when(*isSideMenuOpen, sideMenuOverlay()),
        ui::VStack({ui::Spacer(), bottomTabBar()})
            .ignoresSafeArea(ui::Edge::bottom)
            .onAppear([self] { self.loadUserName(); }),
    });
}

// Takes the full name from the last row read, so the last of several rows wins. Without rows the
// name keeps its value, which starts as loggedOutName and counts as logged out in
// destinationView().
void HomeView::loadUserName() const {
    std::vector<User> rows = loginTable->read();
    if (!rows.empty()) {
        user_name = rows.back().fullname;
    }
}

void HomeView::menuButtonTapped() const {
    ui::withAnimation([&] { isSideMenuOpen = !*isSideMenuOpen; });
}

void HomeView::userIconTapped() const { foundation::console("User icon tapped"); }

void HomeView::closeSideMenuOnTap() const {
    ui::withAnimation([&] { isSideMenuOpen = false; });
}

// The index must lie within bottomTabNames(), since at() throws std::out_of_range otherwise. Index
// 2, for example, makes "Map" the tab name.
void HomeView::selectBottomTab(int index) const {
    selectedTab = index;
    selectedBottomTab = bottomTabNames().at(static_cast<std::size_t>(index));
    ui::withAnimation([&] { isSideMenuOpen = false; });
    // A set menu item takes precedence over the tab name, so without this reset the tapped tab
    // would not be shown.
    selectedMenuItem.modify([](std::optional<std::string>& item) { item.reset(); });
}

ui::Node HomeView::sideMenuOverlay() const {
    // The menu writes the shell's state through the bindings, while the user name is a plain copy
    // taken when the overlay is built.
    ui::Node menu = ui::view<SideMenuView>(sideMenuItems(), additionalTextItems(), selectedMenuItem.binding(),
                                           selectedBottomTab.binding(), isSideMenuOpen.binding(), *user_name);
    return ui::VStack({
                          ui::HStack({menu.frame({.width = 220}), ui::Spacer()}).zIndex(1),
                      })
        .transition(ui::Transition::move(ui::Edge::leading));
}

ui::Node HomeView::bottomTabBar() const {
    const HomeView self = *this;
    std::vector<ui::Node> buttons;
    for (int i = 0; i < static_cast<int>(bottomTabs().size()); ++i) {
        // The index is captured by value, so each button keeps its own number after the loop moves
        // on.
        buttons.push_back(ui::Button([self, i] { self.selectBottomTab(i); }, bottomTabLabel(i)));
    }
    return ui::HStack(std::move(buttons))
        .padding()
        .background(ui::Color::white())
        .shadow(5)
        .accessibilityIdentifier("BottomTabBar");
}

ui::Node HomeView::bottomTabLabel(int index) const {
    const auto i = static_cast<std::size_t>(index);
    const ui::Color colour = *selectedTab == index ? ui::Color::blue() : ui::Color::gray();
    return ui::VStack({
                          ui::SystemImage(bottomTabs()[i]).font(ui::Font::system(30)).foregroundColor(colour),
                          ui::Text(bottomTabNames()[i]).font(ui::Font::caption()).foregroundColor(colour),
                      })
        .frame({.maxWidth = ui::infinity});
}

} // namespace nimbora
