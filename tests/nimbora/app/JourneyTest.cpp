/*
 * Walks one user through the whole app: from a gated tab to registration, login and back to a
 * shell that knows the name. Both service replies are scripted before the first screen appears,
 * and each later step depends on the screen the previous one left behind. The end state is checked
 * in the user store, on screen and in the login query.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "support/ScreenTest.hpp"
#include "app/NimboraApp.hpp"

namespace nimbora {
namespace {

using ::testing::ElementsAre;
using ::testing::SizeIs;

class Journey : public testing::ScreenTest {};

TEST_F(Journey, fromTheShellThroughRegistrationAndLoginToAShellWithTheName) {
    server().script(path("register.php"), {.body = R"([{"id":"1","message":"Registration successful"}])"});
    server().script(path("login.php"),
                    {.body = R"([{"userid":"9","fullname":"Zoë Quinn","phonenumber":"1234567890",)"
                             R"("emailaddress":"zoe@example.com","dateofbirth":"1999-09-09","gender":"Female",)"
                             R"("registerdate":"2026-12-19","scode":"1","messageresponse":"Welcome"}])"});
    // The reference stays good while the app changes its root screen, because only another call to
    // show replaces the host.
    ui::TestHost& app = show(NimboraApp::makeRootView());

    auto tab = [&](const std::string& caption) {
        return app.find(app.find({.identifier = "BottomTabBar"}), {.role = ui::Role::button, .text = caption});
    };
    app.tap(tab("Profile"));
    app.tap({.role = ui::Role::button, .text = "Register Now"});
    app.settle();

    app.type({.placeholder = "Full Name"}, "Zoë Quinn");
    app.type({.placeholder = "Email Address"}, "zoe@example.com");
    app.type({.placeholder = "Password"}, "s3cret pass");
    // The first tap opens the choice of genders; "Female" can be tapped only after that.
    app.tap(app.find({.placeholder = "Gender"}));
    app.tap({.role = ui::Role::button, .text = "Female"});
    app.tap({.role = ui::Role::button, .text = "Register"});
    app.settle();
    // Must hold before the next line reads through the optional.
    ASSERT_TRUE(app.alert().has_value());
    EXPECT_EQ(app.alert()->message, "Registration successful");
    app.tapAlertButton("OK");
    app.settle();

    app.type({.placeholder = "Enter Username; ann@example.com"}, "zoe@example.com");
    app.type({.placeholder = "Enter Password"}, "s3cret pass");
    app.tap({.role = ui::Role::button, .text = "Login"});
    app.settle();
    EXPECT_EQ(app.alert()->message, "Welcome");
    app.tapAlertButton("OK");
    app.settle();

    // Registration and login together leave a single row.
    EXPECT_THAT(storedUsers(), SizeIs(1));
    EXPECT_EQ(app.navigationBar().title, "Home");
    // The same tap led to the login screen at the start; now the stored user opens the gate.
    app.tap(tab("Profile"));
    EXPECT_FALSE(app.exists({.text = "Welcome Back!"}));
    app.tap(ui::Found(*app.navigationBar().leading.at(0)));
    EXPECT_TRUE(app.exists({.text = "Zoë Quinn"}));
    // The space in the password is sent as %20, while the @ stays as it is.
    EXPECT_THAT(queriesTo("login.php"), ElementsAre("username=zoe@example.com&passcode=s3cret%20pass"));
}

} // namespace
} // namespace nimbora
