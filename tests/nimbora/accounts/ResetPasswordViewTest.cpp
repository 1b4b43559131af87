/*
 * Sends reset requests from the ResetPasswordView and checks the alert, the queries and the screen
 * shown after OK. Refused addresses never reach the server. For a sent one the code in the reply
 * decides: "1" opens the login screen, while "0" and an empty code keep this one.
 */
#include "accounts/ResetPasswordView.hpp"

#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "support/ScreenTest.hpp"

namespace nimbora {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class ResetPassword : public testing::ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        show(ui::view<ResetPasswordView>());
    }

    // Clears the field first, so a test can call it repeatedly without the addresses running
    // together.
    void requestReset(const std::string& email) {
        host->clear({.placeholder = "Email Address"});
        host->type({.placeholder = "Email Address"}, email);
        host->tap({.role = ui::Role::button, .text = "Reset Password"});
        host->settle();
    }

    std::string alertMessage() const { return host->alert() ? host->alert()->message : "(no alert)"; }
    bool onResetScreen() const { return host->exists({.text = "Reset Password!"}); }
};

// An empty address has its own message. The others lack the at sign, lack a dot in the domain, or
// end in a single letter.
TEST_F(ResetPassword, refusesAnEmptyOrMalformedAddressWithoutSending) {
    const std::pair<std::string, std::string> cases[] = {
        {"", "Email address not added"},
        {"ann.example.com", "Enter valid email address"},
        {"ann@example", "Enter valid email address"},
        {"ann@example.c", "Enter valid email address"},
    };
    for (const auto& [email, message] : cases) {
        requestReset(email);
        EXPECT_EQ(alertMessage(), message) << email;
        host->tapAlertButton("OK");
        EXPECT_TRUE(onResetScreen());
    }
    EXPECT_THAT(queriesTo("resetpass.php"), IsEmpty());
}

// The same address is sent twice on one screen, once for each code. Two equal queries in the list
// show that a failed attempt does not block the next.
TEST_F(ResetPassword, sendsOnePairAndStaysOnCodesZeroAndEmpty) {
    for (const std::string code : {"0", ""}) {
        server().script(path("resetpass.php"), {.body = R"([{"id":")" + code + R"(","message":"Unknown address"}])"});
        requestReset("ann+x@example.com");
        EXPECT_EQ(alertMessage(), "Unknown address");
        host->tapAlertButton("OK");
        host->settle();
        EXPECT_TRUE(onResetScreen()) << code;
    }
    EXPECT_THAT(queriesTo("resetpass.php"),
                ElementsAre("emailaddress=ann%2Bx@example.com", "emailaddress=ann%2Bx@example.com"));
}

TEST_F(ResetPassword, aConfirmedResetOpensAFreshLoginScreen) {
    server().script(path("resetpass.php"), {.body = R"([{"id":"1","message":"New password sent"}])"});
    requestReset("ann@example.com");
    EXPECT_EQ(alertMessage(), "New password sent");
    host->tapAlertButton("OK");
    host->settle();
    EXPECT_TRUE(host->exists({.text = "Welcome Back!"}));
    // The address just reset is not filled in for the user.
    EXPECT_EQ(host->find({.placeholder = "Enter Username; ann@example.com"}).value(), "");
}

TEST_F(ResetPassword, linksLeadHomeAndBack) {
    host->tap({.role = ui::Role::button, .text = "Back"});
    host->settle();
    EXPECT_TRUE(host->exists({.text = "Welcome Back!"}));

    // Back has already left this screen, so it has to be shown again before the other link can be
    // tapped.
    show(ui::view<ResetPasswordView>());
    host->tap({.role = ui::Role::button, .text = "Home"});
    host->settle();
    EXPECT_EQ(host->navigationBar().title, "Home");
}

} // namespace
} // namespace nimbora
