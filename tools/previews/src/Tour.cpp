/*
 * Walks through one session in a fixed order and saves a picture at each stop. The parts depend on
 * each other: the account screens end with a login, the dashboard then receives the device's
 * position, and the later parts move on through the tab bar. Controls are found by their visible
 * labels and placeholders, so a changed caption in the app has to be changed here too. Steps that
 * open another screen settle before the next control is looked up.
 */
#include "Tour.hpp"

#include "Replies.hpp"
#include "foundation/Dates.hpp"
#include "geo/SimulatedDevice.hpp"

namespace nimbora::previews {
namespace {

ui::Query button(const std::string& label) { return {.role = ui::Role::button, .text = label}; }

// Looks for the caption inside the tab bar alone, so a button with the same label elsewhere on the
// screen is not tapped instead.
void tapTab(ui::TestHost& host, const std::string& caption) {
    host.tap(host.find(host.find({.identifier = "BottomTabBar"}), button(caption)));
    host.settle();
}

// Taps the first leading item of the navigation bar, so it needs a screen that has one; at()
// throws otherwise.
void toggleSideMenu(ui::TestHost& host) { host.tap(ui::Found(*host.navigationBar().leading.at(0))); }

// Opens the picker under `opener` (a placeholder), shoots it and closes it without a choice.
void shootPicker(PreviewHost& app, const std::string& opener, const std::string& name) {
    // The opener is found by its placeholder, and closing without a choice leaves the form as it
    // was for the next picture.
    ui::TestHost& host = app.host();
    host.tap(host.findAll({.placeholder = opener}).front());
    app.shoot(name);
    host.tap(button("Close"));
}

void accountScreens(PreviewHost& app) {
    ui::TestHost& host = app.host();
    tapTab(host, "Profile"); // nobody is logged in: the login screen stands in
    app.shoot("login");
    // Both fields are still empty here, which brings up the alert. It has to be dismissed before
    // the tour can go on to registration.
    host.tap(button("Login"));
    app.shoot("login-alert-empty-email");
    host.tapAlertButton("OK");

    host.tap(button("Register Now"));
    host.settle();
    host.type({.placeholder = "Full Name"}, "Amani Otieno");
    host.type({.placeholder = "Email Address"}, userEmail);
    // Noon leaves twelve hours on either side, so a smaller time zone shift between parsing and
    // display still shows the 15th. value() throws if the text does not parse.
    host.pickDate({.role = ui::Role::datePicker},
                  ui::Date(foundation::parseDate("1990-07-15 12:00", "yyyy-MM-dd HH:mm").value().time_since_epoch()));
    host.type({.placeholder = "Referral Code"}, "NBO-2024");
    host.type({.placeholder = "Password"}, userPassword);
    host.tap(host.find({.placeholder = "Gender"}));
    app.shoot("registration-gender-picker");
    host.tap(button("Female"));
    app.touch({.placeholder = "Full Name"}); // the caret at the end of the name
    app.shoot("registration-filled");

    // The completed registration is left without being sent; the tour goes back to the login form
    // and signs in with the scripted account.
    host.tap(button("Login Now"));
    host.settle();
    host.tap(button("Forget Password?"));
    host.settle();
    host.type({.placeholder = "Email Address"}, userEmail);
    app.shoot("reset");
    host.tap(button("Back"));
    host.settle();

    host.type({.placeholder = "Enter Username; ann@example.com"}, userEmail);
    host.type({.placeholder = "Enter Password"}, userPassword);
    host.tap(button("Login"));
    host.settle();
    // The login is answered with an alert, which must be closed before the tabs can be worked.
    host.tapAlertButton("OK");
    host.settle();
}

void dashboard(PreviewHost& app) {
    ui::TestHost& host = app.host();
    geo::device::deliver({geo::Location{-1.2921, 36.8219}}); // Nairobi
    // Waits for the place name as well as the "Today" text, so that the pictures below do not
    // catch a dashboard that is only partly filled.
    app.settleUntil([&] { return host.exists({.text = "Nairobi"}) && host.exists({.text = "Today"}); },
                    "the dashboard's readings for Nairobi");
    app.scrollToTop();
    app.shoot("dashboard-header");
    // Each card's heading just below the navigation bar, as a scrolling finger leaves it.
    const std::pair<const char*, const char*> cards[] = {{"IN-DOOR AIR QUALITY", "dashboard-indoor"},
                                                         {"CATEGORY INSIGHTS", "dashboard-advice"},
                                                         {"WEATHER UPDATES", "dashboard-weather"}};
    for (const auto& [heading, name] : cards) {
        app.scrollTo({.text = heading}, 35);
        app.shoot(name);
    }
    app.scrollToTop();
    toggleSideMenu(host);
    app.shoot("side-menu");
    // Searched within the side menu, since the dashboard behind it is part of the same tree.
    host.tap(host.find(host.find({.identifier = "SideMenu"}), button("AQI Scale")));
    host.settle();
    app.shoot("scale");
    app.scrollToEnd();
    app.shoot("scale-end");
}

void tabs(PreviewHost& app) {
    ui::TestHost& host = app.host();
    tapTab(host, "Health Tips");
    app.shoot("tips");

    tapTab(host, "Map");
    // The position is delivered again now that the map is the open tab.
    geo::device::deliver({geo::Location{-1.2921, 36.8219}});
    host.settle();
    host.type({.placeholder = "Search location"}, "Mombasa");
    host.tap({.text = "Search"});
    // The place name alone is not enough: the sheet can carry it while the temperature still reads
    // -251.0°C, so the wait also requires that text to be gone.
    app.settleUntil([&] { return host.exists({.text = "Mombasa"}) && !host.exists({.text = "-251.0°C"}); },
                    "the readings sheet of Mombasa");
    app.shoot("map-place-sheet");
    host.tap(button("Close"));
    app.shoot("map-place");

    tapTab(host, "Notification");
    app.shoot("notifications");
}

void profileScreens(PreviewHost& app) {
    ui::TestHost& host = app.host();
    // With the login done, this tab now opens the profile instead of the login screen.
    tapTab(host, "Profile");
    app.shoot("profile");
    app.scrollToEnd();
    app.shoot("profile-end");

    host.tap({.role = ui::Role::link, .text = "My Profile Information"});
    host.settle();
    app.shoot("personal-details");
    // The next link is on the profile screen, so each detail screen is left before another is
    // opened.
    host.goBack();
    host.settle();

    host.tap({.role = ui::Role::link, .text = "Medical Condition"});
    host.settle();
    app.shoot("medical-form");
    app.scrollToEnd();
    app.shoot("medical-form-end");
    shootPicker(app, "Condition", "medical-condition-picker");
    shootPicker(app, "Relationship", "medical-relationship-picker");
    // The scripted record says "Non-Smoker", so "Smoker" is chosen before the status picker is
    // opened. The form is then left without saving.
    host.tap(host.findAll(button("Smoker")).front());
    shootPicker(app, "Smoker?", "medical-smoking-status-picker");
    host.goBack();
    host.settle();

    host.tap({.role = ui::Role::link, .text = "Subscription"});
    host.settle();
    host.tap(button("Premium"));
    app.shoot("subscriptions-premium");
    shootPicker(app, "Packages", "subscriptions-package-picker");
}

} // namespace

// The order matters: run before accountScreens, profileScreens would meet the login screen and
// find none of its links.
void tour(PreviewHost& app) {
    accountScreens(app);
    dashboard(app);
    tabs(app);
    profileScreens(app);
}

} // namespace nimbora::previews
