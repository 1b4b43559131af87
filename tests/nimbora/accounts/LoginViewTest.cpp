/*
 * Drives the login screen against a scripted server: text goes into the two fields, Login is
 * tapped, and the tests check the alert, the query sent, the stored users and the screen that
 * follows. The fixture shows a new LoginView before each test, and a reply has to be scripted
 * before the tap that asks for it. A successful login takes two steps: the reply only raises the
 * alert, and the new row and the Home screen come once its OK has been tapped and the host has
 * settled.
 */
#include "accounts/LoginView.hpp"

#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "support/ScreenTest.hpp"
#include "store/SQliteLogin.hpp"

namespace nimbora {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Not;
using ::testing::StartsWith;

// The tests find the address field by this text, so rewording the placeholder in the view breaks
// them.
const char* const emailPlaceholder = "Enter Username; ann@example.com";

// Joins the parts without JSON escaping, so the arguments must not contain quotes or backslashes.
// The scode picks the outcome: "1" logs in, while "0" and an empty code only show the message.
std::string loginReply(const std::string& scode, const std::string& message, const std::string& fullname = "Ann Lee") {
    return R"([{"userid":"42","fullname":")" + fullname +
           R"(","phonenumber":"0712","emailaddress":"ann@example.com","dateofbirth":"1990-02-03",)"
           R"("gender":"2","registerdate":"2024-05-06","scode":")" +
           scode + R"(","messageresponse":")" + message + R"("}])";
}

class Login : public testing::ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        show(ui::view<LoginView>());
    }

    // Typing adds to what a field already holds, so a test that enters a second address or
    // password has to clear the field first.
    void enter(const std::string& email, const std::string& password) {
        host->type({.placeholder = emailPlaceholder}, email);
        host->type({.placeholder = "Enter Password"}, password);
    }

    // Returns once the reply has been handled. A test that looks at the screen while the request
    // is under way must tap the button itself.
    void tapLogin() {
        host->tap({.role = ui::Role::button, .text = "Login"});
        host->settle();
    }

    // Checks the title and the single OK button as well, so callers need only compare the message.
    // With no alert it records a failure and returns an empty text instead of reading an empty
    // optional.
    std::string alertMessage() const {
        auto alert = host->alert();
        EXPECT_TRUE(alert.has_value());
        if (!alert) return {};
        EXPECT_EQ(alert->title, "Notification");
        EXPECT_THAT(alert->buttons, ElementsAre("OK"));
        return alert->message;
    }

    bool busy() const { return host->exists({.role = ui::Role::progressView}); }
};

struct ValidationCase {
    std::string email;
    std::string password;
    std::string message;
};

// A missing address or password is reported before the format is looked at, and both give the same
// message. The last three addresses lack the at sign, lack the dot in the domain, or end in a
// single letter.
TEST_F(Login, refusesMissingOrMalformedInputWithoutSending) {
    const ValidationCase cases[] = {
        {"", "", "Email address not added"},
        {"ann@example.com", "", "Email address not added"},
        {"", "secret", "Email address not added"},
        {"annexample.com", "secret", "Enter valid email address"},
        {"ann@examplecom", "secret", "Enter valid email address"},
        {"ann@example.c", "secret", "Enter valid email address"},
    };
    for (const auto& c : cases) {
        host->clear({.placeholder = emailPlaceholder});
        host->clear({.placeholder = "Enter Password"});
        enter(c.email, c.password);
        tapLogin();
        EXPECT_EQ(alertMessage(), c.message) << c.email << " / " << c.password;
        EXPECT_FALSE(busy());
        host->tapAlertButton("OK");
        EXPECT_TRUE(host->exists({.text = "Welcome Back!"}));
    }
    // Checked after the loop, so one refused case that still sent a request or stored a user is
    // enough to fail.
    EXPECT_THAT(queriesTo("login.php"), IsEmpty());
    EXPECT_THAT(storedUsers(), IsEmpty());
}

TEST_F(Login, checksTheAddressOnEveryEdit) {
    enter("ann@example.com", "secret");
    host->type({.placeholder = emailPlaceholder}, "@");
    tapLogin();
    EXPECT_EQ(alertMessage(), "Enter valid email address");
    EXPECT_THAT(queriesTo("login.php"), IsEmpty());
}

TEST_F(Login, successStoresExactlyOneRowAndOpensAShellWithTheName) {
    {
        // A row from an earlier user shows that a login adds to the table and does not replace
        // what is there. The block destroys this store object before the login starts.
        SQliteLogin earlier;
        earlier.insert("7", "Old User", "1", "old@example.com", "1980-01-01", "1", "2020-01-01");
    }
    server().script(path("login.php"), {.body = loginReply("1", "Login successful")});
    // The plus, ampersand, equals sign and space have a meaning in a query, so they must arrive as
    // %2B, %26, %3D and %20, while the at sign stays as it is.
    enter("Ann.Lee+news@mail.example.org", "a&b=c d");
    host->tap({.role = ui::Role::button, .text = "Login"});
    EXPECT_TRUE(busy()); // until the reply is handled
    host->settle();
    EXPECT_FALSE(busy());
    EXPECT_THAT(queriesTo("login.php"),
                ElementsAre("username=Ann.Lee%2Bnews@mail.example.org&passcode=a%26b%3Dc%20d"));
    EXPECT_EQ(alertMessage(), "Login successful");
    // Still the earlier user alone: the row for user 42 is written after OK.
    EXPECT_EQ(storedUsers().size(), 1u);

    host->tapAlertButton("OK");
    host->settle();
    EXPECT_THAT(storedUsers(),
                ElementsAre(User{"7", "Old User", "1", "old@example.com", "1980-01-01", "1", "2020-01-01"},
                            User{"42", "Ann Lee", "0712", "ann@example.com", "1990-02-03", "2", "2024-05-06"}));
    EXPECT_EQ(host->navigationBar().title, "Home");
    host->tap(ui::Found(*host->navigationBar().leading.at(0)));
    EXPECT_TRUE(host->exists({.text = "Ann Lee"}));
    // The search stays inside the side menu, so a Profile button elsewhere on the screen cannot
    // match.
    host->tap(host->find(host->find({.identifier = "SideMenu"}), {.role = ui::Role::button, .text = "Profile"}));
    EXPECT_FALSE(host->exists({.text = "Welcome Back!"}));
    EXPECT_THAT(host->console(), Not(Contains(HasSubstr("a&b=c"))));
}

TEST_F(Login, codesZeroAndEmptyKeepTheScreenAndStoreNothing) {
    for (const std::string code : {"0", ""}) {
        server().script(path("login.php"), {.body = loginReply(code, "Wrong password")});
        host->clear({.placeholder = emailPlaceholder});
        enter("ann@example.com", "x");
        tapLogin();
        EXPECT_EQ(alertMessage(), "Wrong password");
        host->tapAlertButton("OK");
        host->settle();
        EXPECT_THAT(storedUsers(), IsEmpty()) << code;
        EXPECT_EQ(host->find({.placeholder = emailPlaceholder}).value(), "ann@example.com");
        EXPECT_TRUE(host->exists({.text = "Welcome Back!"}));
        // The password is cleared for the next code only after the checks, and the address at the
        // start of the pass, because the checks need the address still in its field.
        host->clear({.placeholder = "Enter Password"});
    }
}

// The code says success, but the other fields are absent and the record fails to decode, so the
// code alone must not log anyone in.
TEST_F(Login, aReplyWithoutRecordsShowsTheFallbackAndOKDoesNothing) {
    server().script(path("login.php"), {.body = R"([{"scode":"1"}])"});
    enter("ann@example.com", "x");
    tapLogin();
    EXPECT_EQ(alertMessage(), "Please click ok and try register again");
    EXPECT_THAT(host->console(), Contains(StartsWith("Error decoding JSON: ")));
    host->tapAlertButton("OK");
    host->settle();
    EXPECT_THAT(storedUsers(), IsEmpty());
    EXPECT_TRUE(host->exists({.text = "Welcome Back!"}));
}

TEST_F(Login, aLostConnectionTakesTheOverlayAwayWithoutAnAlert) {
    server().script(path("login.php"), {.dropConnection = true});
    enter("ann@example.com", "hunter2");
    // Drops earlier output, so the check below proves that the lost connection logs exactly one
    // line.
    host->clearConsole();
    tapLogin();
    EXPECT_FALSE(busy());
    EXPECT_FALSE(host->alert().has_value());
    EXPECT_THAT(host->console(), ElementsAre(StartsWith("Error: ")));
    EXPECT_THAT(host->console(), Not(Contains(HasSubstr("hunter2"))));
}

struct LinkCase {
    std::string link;
    std::string landmark; // a text only the new root screen shows
};

TEST_F(Login, linksReplaceTheRootScreen) {
    const LinkCase cases[] = {
        {"Forget Password?", "Reset Password!"},
        {"Register Now", "Hello! Register to get started"},
        {"Home", "Privacy Policy"},
    };
    for (const auto& c : cases) {
        // The link of the previous case has replaced the login screen, so it is shown again.
        show(ui::view<LoginView>());
        host->tap({.role = ui::Role::button, .text = c.link});
        host->settle();
        if (c.link == "Home") {
            EXPECT_EQ(host->navigationBar().title, "Home");
        } else {
            EXPECT_TRUE(host->exists({.text = c.landmark})) << c.link;
        }
        EXPECT_FALSE(host->exists({.text = "Welcome Back!"})) << c.link;
    }
}

} // namespace
} // namespace nimbora
