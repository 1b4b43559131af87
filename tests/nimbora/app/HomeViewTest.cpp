/*
 * Drives the app's shell through its bottom tabs, side menu and navigation bar, and checks which
 * screen, title and highlight result. The tab highlight and the chosen menu item are separate
 * state: a menu choice changes title and content but leaves the highlight, while a tab tap clears
 * the menu choice. Whether gated screens open depends on the user store, so tests that need a user
 * call storeUsers before showShell. The helpers look elements up anew on each call, so they follow
 * the current screen.
 */
#include "app/HomeView.hpp"

#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "support/ScreenTest.hpp"
#include "store/SQliteLogin.hpp"

namespace nimbora {
namespace {

using ::testing::Contains;
using ::testing::HasSubstr;
using ::testing::ElementsAre;
using ::testing::Not;

class HomeShell : public testing::ScreenTest {
protected:
    // Inserts in the order given, which matters because the shell takes the last stored user. The
    // name is part of the id, so different names get different ids.
    void storeUsers(const std::vector<std::string>& fullNames) {
        SQliteLogin store;
        for (const auto& name : fullNames) {
            store.insert("u-" + name, name, "0", "a@b.co", "2000-01-01", "1", "2024-01-01");
        }
    }

    ui::TestHost& showShell() { return show(ui::view<HomeView>()); }

    std::string title() const { return host->navigationBar().title; }
    bool showsLogin() const { return host->exists({.text = "Welcome Back!"}); }

    // Taps the same button that closes the menu, so calling this while the menu is open shuts it.
    void openMenu() { host->tap(ui::Found(*host->navigationBar().leading.at(0))); }
    // The search is limited to the tab bar because captions such as "Profile" also occur in the
    // side menu and the title.
    ui::Found tab(const std::string& caption) const {
        return host->find(host->find({.identifier = "BottomTabBar"}), {.role = ui::Role::button, .text = caption});
    }
    void tapTab(const std::string& caption) { host->tap(tab(caption)); }
    // Needs an open menu, since the element "SideMenu" exists only while it is shown.
    void tapMenu(const std::string& text) {
        host->tap(host->find(host->find({.identifier = "SideMenu"}), {.role = ui::Role::button, .text = text}));
    }
    // Reads the colour of the caption inside the button, where blue marks the selected tab and
    // gray the others.
    ui::Color tabColour(const std::string& caption) const {
        return *host->find(tab(caption), {.text = caption}).foregroundColor();
    }
    bool menuOpen() const { return host->exists({.identifier = "SideMenu"}); }
};

TEST_F(HomeShell, freshInstallShowsHomeWithTheDashboardsPlace) {
    showShell();
    EXPECT_EQ(title(), "Home");
    EXPECT_FALSE(showsLogin());
    EXPECT_FALSE(menuOpen());
    EXPECT_EQ(tabColour("Home"), ui::Color::blue());
    EXPECT_EQ(tabColour("Map"), ui::Color::gray());
    EXPECT_THAT(host->console(), Contains("Successfully opened connection to database at " + databaseFile().string()));
}

TEST_F(HomeShell, everyGatedTabShowsTheLoginScreenUnderItsTitleWhileLoggedOut) {
    showShell();
    // "Home" is left out because it is the one tab open to a logged-out user; the step after the
    // loop checks it.
    for (const std::string caption : {"Health Tips", "Map", "Notification", "Profile"}) {
        tapTab(caption);
        EXPECT_EQ(title(), caption);
        EXPECT_TRUE(showsLogin()) << caption;
        EXPECT_EQ(tabColour(caption), ui::Color::blue()) << caption;
    }
    tapTab("Home");
    EXPECT_FALSE(showsLogin());
}

TEST_F(HomeShell, gatedMenuItemsShowTheLoginScreenAndMenuItemsKeepTheTabHighlight) {
    showShell();
    // Starting from a tab other than the default shows that the highlight stays where it was, not
    // that it falls back to "Home".
    tapTab("Map");
    for (const std::string item : {"AQI Scale", "Profile", "Health Tips", "Notification"}) {
        openMenu();
        // Without this, a "Selected" line from an earlier round could still be in the console.
        host->clearConsole();
        tapMenu(item);
        EXPECT_EQ(title(), item);
        EXPECT_TRUE(showsLogin()) << item;
        EXPECT_FALSE(menuOpen());
        EXPECT_THAT(host->console(), Contains("Selected: " + item));
        EXPECT_EQ(tabColour("Map"), ui::Color::blue());
        EXPECT_EQ(tabColour("Home"), ui::Color::gray());
    }
    openMenu();
    // The check mark is present because the last item chosen in the loop is still the current one.
    EXPECT_TRUE(host->exists({.text = "\u2713"}));
    // The menu's "Home" is a destination of its own: the dashboard, titled "Home".
    tapMenu("Home");
    EXPECT_EQ(title(), "Home");
    EXPECT_FALSE(showsLogin());
}

TEST_F(HomeShell, aTabTapClearsTheMenuItemAndTheCheckMark) {
    showShell();
    tapTab("Map");
    openMenu();
    tapMenu("Profile");
    openMenu();
    // Proves the mark was there before the tab tap, so its absence at the end means something.
    EXPECT_EQ(host->findAll({.text = "\u2713"}).size(), 1u);
    tapTab("Map"); // the highlighted tab: still clears the item and closes the menu
    EXPECT_FALSE(menuOpen());
    EXPECT_EQ(title(), "Map");
    openMenu();
    EXPECT_FALSE(host->exists({.text = "\u2713"}));
}

TEST_F(HomeShell, textLinksTitleTheShellWithAnEmptyContentArea) {
    showShell();
    tapTab("Profile");
    // These entries set the title like menu items do, but log "tapped" instead of "Selected", show
    // no login screen and get no check mark.
    for (const std::string link : {"FAQ", "Contact Us", "Privacy Policy"}) {
        openMenu();
        host->clearConsole();
        tapMenu(link);
        EXPECT_THAT(host->console(), Contains(link + " tapped"));
        EXPECT_THAT(host->console(), Not(Contains(HasSubstr("Selected"))));
        EXPECT_EQ(title(), link);
        EXPECT_FALSE(showsLogin());
        EXPECT_FALSE(menuOpen());
        EXPECT_EQ(tabColour("Profile"), ui::Color::blue());
    }
    openMenu();
    EXPECT_FALSE(host->exists({.text = "\u2713"}));
}

TEST_F(HomeShell, theOwnershipLineOnlyWritesToTheConsoleAndClosesTheMenu) {
    showShell();
    tapTab("Map");
    openMenu();
    // Taken from the view's own list, so the wording can change without touching this test; the
    // notice must stay the last entry.
    const std::string notice = HomeView::additionalTextItems().back();
    host->clearConsole();
    tapMenu(notice);
    EXPECT_THAT(host->console(), Contains(notice + " tapped"));
    EXPECT_FALSE(menuOpen());
    EXPECT_EQ(title(), "Map");
    // Title and content are still those of the "Map" tab, unlike after a tap on one of the text
    // links.
    EXPECT_TRUE(showsLogin());
}

TEST_F(HomeShell, menuButtonTogglesAndAContentTapClosesTheMenu) {
    showShell();
    openMenu();
    EXPECT_TRUE(menuOpen());
    // "User Name" is what the menu shows when no user is stored.
    EXPECT_TRUE(host->exists({.text = "User Name"}));
    // The second tap on the button closes the menu.
    openMenu();
    EXPECT_FALSE(menuOpen());
    openMenu();
    // Also puts the login screen in the content area, which gives the last step a text outside the
    // menu to tap.
    tapTab("Map"); // closes it
    openMenu();
    host->tap(host->find({.text = "Welcome Back!"})); // a tap on the content column
    EXPECT_FALSE(menuOpen());
}

TEST_F(HomeShell, userIconOnlyWritesToTheConsole) {
    showShell();
    host->clearConsole();
    host->tap(ui::Found(*host->navigationBar().trailing.at(0)));
    // An exact match: the tap may write this line and nothing else.
    EXPECT_THAT(host->console(), ElementsAre("User icon tapped"));
    EXPECT_EQ(title(), "Home");
}

TEST_F(HomeShell, theLastStoredUserOpensTheGatedScreens) {
    // Two users, so the test can tell the last stored one from the first.
    storeUsers({"Ann Older", "Bea Newest"});
    showShell();
    openMenu();
    EXPECT_TRUE(host->exists({.text = "Bea Newest"}));
    EXPECT_FALSE(host->exists({.text = "Ann Older"}));
    tapMenu("Profile");
    EXPECT_FALSE(showsLogin());
    for (const std::string caption : {"Health Tips", "Map", "Notification", "Profile"}) {
        tapTab(caption);
        EXPECT_FALSE(showsLogin()) << caption;
    }
}

TEST_F(HomeShell, aStoredUserNamedUserNameCountsAsLoggedOut) {
    // The name equals the placeholder for a missing user, and the shell cannot tell the two apart,
    // so the gate stays shut although a row exists.
    storeUsers({"User Name"});
    showShell();
    tapTab("Profile");
    EXPECT_TRUE(showsLogin());
}

} // namespace
} // namespace nimbora
