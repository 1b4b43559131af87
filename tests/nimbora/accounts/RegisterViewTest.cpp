/*
 * Fills in the registration form, picks a gender from its sheet and a birthday from the date
 * picker, and checks the alert and the query sent to register.php. Each test starts from a newly
 * shown RegisterView. The gender is an ordinary field to the tests, read by its placeholder, but
 * it is set only through the sheet that a tap on it opens. As on the login screen, the reply first
 * raises an alert and the move to another screen waits for its OK.
 */
#include "accounts/RegisterView.hpp"

#include <chrono>
#include <string>

#include "support/ScopedEnvironment.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "support/ScreenTest.hpp"
#include "foundation/Dates.hpp"

namespace nimbora {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Noon of a local calendar day.
ui::Date localNoon(const std::string& day) {
    // A malformed day has no value, so value() throws and the test stops. Noon leaves hours to
    // spare on both sides, so a small shift of the clock does not move the birthday to a
    // neighbouring day.
    return ui::Date(foundation::parseDate(day + " 12:00", "yyyy-MM-dd HH:mm").value().time_since_epoch());
}

class Register : public testing::ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        show(ui::view<RegisterView>());
    }

    // Does not clear the fields first. An empty argument leaves its field as it was, which lets a
    // test complete the form later.
    void fill(const std::string& name, const std::string& email, const std::string& password) {
        host->type({.placeholder = "Full Name"}, name);
        host->type({.placeholder = "Email Address"}, email);
        host->type({.placeholder = "Password"}, password);
    }

    void openGenderPicker() { host->tap(host->find({.placeholder = "Gender"})); }

    void chooseGender(const std::string& option) {
        openGenderPicker();
        host->tap({.role = ui::Role::button, .text = option});
    }

    void tapRegister() {
        host->tap({.role = ui::Role::button, .text = "Register"});
        host->settle();
    }

    // Returns a marker text when no alert is up, so a failed comparison shows that the alert was
    // missing.
    std::string alertMessage() const { return host->alert() ? host->alert()->message : "(no alert)"; }
    std::string gender() const { return host->find({.placeholder = "Gender"}).value(); }
    bool onRegisterScreen() const { return host->exists({.text = "Hello! Register to get started"}); }
};

// The three texts are checked together and the gender last: an empty form and one lacking just the
// password get the same message, and only a complete set of texts brings up the request for a
// gender.
TEST_F(Register, requiresNameEmailAndPasswordBeforeTheGender) {
    tapRegister();
    EXPECT_EQ(alertMessage(), "Fullname, Email and Password Required");
    host->tapAlertButton("OK");
    fill("Ann", "ann@example.com", "");
    tapRegister();
    EXPECT_EQ(alertMessage(), "Fullname, Email and Password Required");
    host->tapAlertButton("OK");
    // Name and email are still in the form after the alert, so the password alone completes it.
    host->type({.placeholder = "Password"}, "pw");
    tapRegister();
    EXPECT_EQ(alertMessage(), "Please select your gender");
    host->tapAlertButton("OK");
    EXPECT_TRUE(onRegisterScreen());
    EXPECT_THAT(queriesTo("register.php"), IsEmpty());
}

TEST_F(Register, genderPickerListsItsOptionsAndCloseKeepsTheStartText) {
    EXPECT_EQ(gender(), "Select Gender");
    // The second opening shows that closing the sheet leaves it able to open again with the same
    // rows.
    for (int opening = 0; opening < 2; ++opening) {
        openGenderPicker();
        ASSERT_TRUE(host->sheet().has_value());
        EXPECT_EQ(host->navigationBar().title, "Gender");
        std::vector<std::string> rows;
        for (const auto& row : host->findAll({.role = ui::Role::button})) rows.push_back(row.text());
        // The form's own Register button is not among the rows, so while the sheet is open the
        // search sees only the sheet.
        EXPECT_THAT(rows, ElementsAre("Male", "Female", "Others", "Close"));
        host->tap({.role = ui::Role::button, .text = "Close"});
        EXPECT_FALSE(host->sheet().has_value());
        EXPECT_EQ(gender(), "Select Gender");
    }
    // The start text counts as no choice, even though the field is not empty.
    fill("Ann", "ann@example.com", "pw");
    tapRegister();
    EXPECT_EQ(alertMessage(), "Please select your gender");
}

// Choosing the same option twice must not toggle it off, and dismissing the sheet without a choice
// keeps the earlier one.
TEST_F(Register, choosingAnOptionWritesItAndClosesTheSheet) {
    chooseGender("Female");
    EXPECT_FALSE(host->sheet().has_value());
    EXPECT_EQ(gender(), "Female");
    chooseGender("Female");
    EXPECT_EQ(gender(), "Female");
    host->tap(host->find({.placeholder = "Gender"}));
    host->dismissSheet();
    EXPECT_EQ(gender(), "Female");
}

// A name of two spaces counts as filled in and is sent untrimmed as %20%20. The phone number is
// not typed anywhere in the form, and the referral code is sent even when empty.
TEST_F(Register, sendsTheQueryInOrderWithTheFixedPhoneNumberAndThePickedDate) {
    server().script(path("register.php"), {.body = R"([{"id":"0","message":"Account created"}])"});
    fill("  ", "ann+news@example.com", "p&ss word");
    host->pickDate({.role = ui::Role::datePicker}, localNoon("2001-03-05"));
    chooseGender("Others");
    tapRegister();
    EXPECT_THAT(queriesTo("register.php"),
                ElementsAre("fullname=%20%20&emailaddress=ann%2Bnews@example.com&phonenumber=1234567890"
                            "&dateofbirth=2001-03-05&password=p%26ss%20word&gender=Others&referral_code="));
    EXPECT_EQ(alertMessage(), "Account created");
    // Any code, "0" included, leads to the login screen.
    host->tapAlertButton("OK");
    host->settle();
    EXPECT_TRUE(host->exists({.text = "Welcome Back!"}));
    // Registering does not log the user in, so nothing is stored.
    EXPECT_THAT(storedUsers(), IsEmpty());
}

TEST_F(Register, aDeviceInAnotherCalendarStillSendsTheGregorianDate) {
    server().script(path("register.php"), {.body = R"([{"id":"0","message":"Account created"}])"});
    const ui::Date birthday = localNoon("2001-03-05");
    // Set after the birthday has been parsed, so the locale affects only the form. In the Buddhist
    // calendar used in Thailand the year 2001 is 2544, which must not reach the query.
    const testing::ScopedEnvironment thai("LC_ALL", "th_TH.UTF-8");
    fill("Ann", "ann@example.com", "pw");
    host->pickDate({.role = ui::Role::datePicker}, birthday);
    chooseGender("Female");
    tapRegister();
    // Stops the test here if nothing was sent, since the next line reads the first entry.
    ASSERT_EQ(queriesTo("register.php").size(), 1u);
    EXPECT_THAT(queriesTo("register.php")[0], ::testing::HasSubstr("&dateofbirth=2001-03-05&"));
}

// An empty code and message bring up the fallback text, and OK then leaves the form with its
// contents, so the user can try again.
TEST_F(Register, aReplyWithoutACodeKeepsTheForm) {
    server().script(path("register.php"), {.body = R"([{"id":"","message":""}])"});
    fill("Ann", "ann@example.com", "pw");
    host->type({.placeholder = "Referral Code"}, "FRIEND 1");
    chooseGender("Male");
    tapRegister();
    EXPECT_THAT(queriesTo("register.php").at(0), ::testing::EndsWith("&gender=Male&referral_code=FRIEND%201"));
    EXPECT_EQ(alertMessage(), "Please click ok and try register again");
    host->tapAlertButton("OK");
    host->settle();
    EXPECT_TRUE(onRegisterScreen());
    EXPECT_EQ(host->find({.placeholder = "Full Name"}).value(), "Ann");
}

// The address typed here must not be carried over to the login screen, whose field starts empty.
TEST_F(Register, loginNowDiscardsTheForm) {
    fill("Ann", "ann@example.com", "pw");
    host->tap({.role = ui::Role::button, .text = "Login Now"});
    host->settle();
    EXPECT_TRUE(host->exists({.text = "Welcome Back!"}));
    EXPECT_EQ(host->find({.placeholder = "Enter Username; ann@example.com"}).value(), "");
}

} // namespace
} // namespace nimbora
