/*
 * Draws the side menu and turns its taps into writes on the shell's navigation state. Rows and
 * links are built from the lists passed in, and their buttons call the select methods, which close
 * the menu after handling the choice. The check mark is worked out from the selected item at each
 * build, so it needs no state of its own.
 */
#include "app/SideMenuView.hpp"

#include <algorithm>

#include "foundation/Console.hpp"

namespace nimbora {

ui::Node SideMenuView::body() const {
    std::vector<ui::Node> rows;
    for (const SideMenuItem& item : sideMenuItems) {
        // Rows are keyed by name, so the names in the list must differ from each other.
        rows.push_back(menuRow(item).withKey(item.name));
    }
    std::vector<ui::Node> links;
    for (const std::string& text : additionalItems) {
        links.push_back(textLink(text).withKey(text));
    }
    return ui::VStack({
                          header(),
                          ui::Divider(),
                          ui::List(std::move(rows)).listStyle(ui::ListStyle::plain).padding(ui::Edge::vertical, 0),
                          ui::ScrollView(ui::VStack(std::move(links))),
                      })
        .frame({.maxWidth = ui::infinity})
        .background(ui::Color::white())
        .cornerRadius(10)
        .shadow(5)
        .ignoresSafeArea(ui::Edge::top)
        .accessibilityIdentifier("SideMenu");
}

ui::Node SideMenuView::header() const {
    return ui::HStack({
                          ui::VStack({
                              ui::SystemImage("person.crop.circle.fill").font(ui::Font::system(50)).padding(10),
                              ui::Text(user_name)
                                  .font(ui::Font::title2())
                                  .fontWeight(ui::FontWeight::semibold)
                                  .padding(),
                          }),
                          ui::Spacer(),
                      })
        .padding(ui::Edge::top, 30);
}

ui::Node SideMenuView::menuRow(const SideMenuItem& item) const {
    // The action runs after this call has returned, so it holds copies of the view and the item
    // instead of references.
    const SideMenuView self = *this;
    // An empty selection equals no name, so no row is marked while a bottom tab decides the
    // screen.
    const bool chosen = selectedMenuItem.get() == item.name;
    return ui::Button([self, item] { self.selectMenuItem(item); },
                      ui::HStack({
                          ui::SystemImage(item.icon).font(ui::Font::system(20)).foregroundColor(ui::Color::blue()),
                          ui::Text(item.name).padding(ui::Edge::vertical, 13),
                          ui::when(chosen, ui::Group({ui::Spacer(),
                                                      ui::Text("\u2713").foregroundColor(ui::Color::blue())})),
                      }))
        .buttonStyle(ui::ButtonStyle::plain);
}

ui::Node SideMenuView::textLink(const std::string& text) const {
    const SideMenuView self = *this;
    return ui::Button([self, text] { self.selectAdditionalItem(text); },
                      ui::HStack({
                          ui::Text(text)
                              .font(ui::Font::body())
                              .foregroundColor(ui::Color::blue())
                              .padding(ui::Edge::vertical, 12),
                          ui::Spacer(),
                      }))
        .buttonStyle(ui::ButtonStyle::plain);
}

// The item becomes the shell's key, ahead of the tab name, which goes back to "Home". Choosing
// "Profile" while the tab is "Map" gives the key "Profile", with "Home" left as the fallback.
void SideMenuView::selectMenuItem(const SideMenuItem& item) const {
    selectedMenuItem = item.name;
    selectedBottomTab = std::string("Home");
    foundation::console("Selected: " + item.name);
    ui::withAnimation([&] { isSideMenuOpen = false; });
}

void SideMenuView::selectAdditionalItem(const std::string& text) const {
    foundation::console(text + " tapped");
    // The ownership notice is a line of text, not a destination.
    static const std::string destinations[] = {"FAQ", "Contact Us", "Privacy Policy"};
    if (std::find(std::begin(destinations), std::end(destinations), text) != std::end(destinations)) {
        selectedMenuItem = text;
    }
    ui::withAnimation([&] { isSideMenuOpen = false; });
}

} // namespace nimbora
