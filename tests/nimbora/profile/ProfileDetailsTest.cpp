/*
 * Drives the personal details form from filling it to storing the result. Showing the screen fills
 * it from the last stored user, so a test stores its users first. Update runs the checks, then
 * sends the request and shows a message; only the OK on a confirmed reply writes to the database.
 * The tests look at the query, the message and the stored rows separately, because each of these
 * steps can happen without the next.
 */
#include "profile/ProfileDetails.hpp"

#include "support/ScreenTest.hpp"
#include "profile/ProfileLoaders.hpp"
#include "service/RequestForm.hpp"
#include "store/SQliteLogin.hpp"
#include "foundation/Dates.hpp"

#include "support/ScopedEnvironment.hpp"

#include <chrono>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <string>

namespace nimbora {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class PersonalDetails : public testing::ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        // A reply with a non-empty id counts as confirmed, so by default the OK after an update
        // writes to the store.
        script("updateuser.php", R"([{"id":"1","message":"Profile updated"}])");
    }

    void showDetails() { show(ui::view<ProfileDetails>()); }

    std::string field(const std::string& placeholder) const {
        return host->find({.placeholder = placeholder}).value();
    }

    // Clears the input first, so the filled-in text does not remain beside the new one.
    void replaceText(const std::string& placeholder, const std::string& text) {
        host->clear({.placeholder = placeholder});
        host->type({.placeholder = placeholder}, text);
    }

    // Gender is chosen, not typed: tapping the input opens the options, which are buttons.
    void chooseGender(const std::string& option) {
        host->tap(host->find({.placeholder = "Gender"}));
        host->tap({.role = ui::Role::button, .text = option});
    }

    void tapUpdate() {
        host->tap({.role = ui::Role::button, .text = "Update"});
        host->settle();
    }

    // Turns the picker's time into a calendar day, so the time of day does not matter. It formats
    // in the device's own locale.
    std::string shownDate() const {
        const auto date = host->find({.role = ui::Role::datePicker}).date().value();
        return foundation::formatDate(std::chrono::time_point_cast<std::chrono::milliseconds>(date),
                                      "yyyy-MM-dd");
    }
};

TEST_F(PersonalDetails, fillsTheFormFromTheLastStoredUser) {
    // Two users that differ in name, gender and date, so filling from the first row would be
    // noticed.
    storeUser("12", "Old Name", "1", "1980-01-01");
    storeUser("34", "Ann Mwangi", "2", "1990-07-15");
    showDetails();
    EXPECT_EQ(host->navigationBar().title, "Personal Bio");
    EXPECT_EQ(field("Full Name"), "Ann Mwangi");
    EXPECT_EQ(field("Email Address"), "ann@example.com");
    EXPECT_EQ(field("Gender"), "Female");
    EXPECT_EQ(shownDate(), "1990-07-15");
    snapshot("personal-details");
}

TEST_F(PersonalDetails, genderCodesAndUnreadableDatesFill) {
    const std::string today = foundation::formatDate(foundation::now(), "yyyy-MM-dd");
    struct Case {
        std::string code, gender, dateofbirth, shown;
    };
    // Codes other than 1 and 2 show as Others, the empty one included. The date falls back to
    // today when it has another format or is empty, and also when it is well formed but as far off
    // as the year 1500 or 9999.
    for (const Case& c : {Case{"1", "Male", "2001-03-05", "2001-03-05"},
                          Case{"0", "Others", "15/07/1990", today}, Case{"", "Others", "", today},
                          Case{"2", "Female", "1500-01-01", today}, Case{"2", "Female", "9999-12-31", today}}) {
        SQliteLogin().deleteAll();
        storeUser("12", "Ann", c.code, c.dateofbirth);
        showDetails();
        EXPECT_EQ(field("Gender"), c.gender) << "code '" << c.code << "'";
        EXPECT_EQ(shownDate(), c.shown) << c.dateofbirth;
    }
}

TEST_F(PersonalDetails, aConfirmedUpdateRewritesEveryStoredRow) {
    storeUser("12", "Old Name", "1", "1980-01-01");
    storeUser("34", "Ann Mwangi", "2", "1990-07-15");
    showDetails();
    replaceText("Full Name", "Ann W. Mwangi");
    chooseGender("Others");
    tapUpdate();
    // Sent for user 34, the last row. The gender travels as the word Others, while the store below
    // receives its code 0.
    EXPECT_THAT(queriesTo("updateuser.php"),
                ElementsAre("fullname=Ann%20W.%20Mwangi&emailaddress=ann@example.com&phonenumber=1234567890"
                            "&dateofbirth=1990-07-15&gender=Others&userid=34"));
    EXPECT_EQ(alertMessage(), "Profile updated");
    EXPECT_EQ(storedUsers()[1].fullname, "Ann Mwangi") << "nothing is stored before OK";
    host->tapAlertButton("OK");
    const std::vector<User> rows = storedUsers();
    ASSERT_EQ(rows.size(), 2u);
    // The values of the form land in both rows, so user 12 now has Ann's name and address too.
    // Only userid and registerdate keep what each row had.
    for (const User& row : rows) {
        EXPECT_EQ(row.fullname, "Ann W. Mwangi");
        EXPECT_EQ(row.phonenumber, "0");
        EXPECT_EQ(row.emailaddress, "ann@example.com");
        EXPECT_EQ(row.dateofbirth, "1990-07-15");
        EXPECT_EQ(row.gender, "0");
    }
    EXPECT_EQ(rows[0].userid, "12");
    EXPECT_EQ(rows[0].registerdate, "2024-01-02");
    EXPECT_EQ(field("Full Name"), "Ann W. Mwangi") << "the screen stays open";
}

TEST_F(PersonalDetails, aDeviceInAnotherCalendarReadsAndSendsTheStoredGregorianDate) {
    // Has to be set before the screen is shown. Thai locales count years in the Buddhist calendar,
    // where 1990 is 2533, so a date formatted with the device's calendar would be sent as
    // 2533-07-15.
    const testing::ScopedEnvironment thai("LC_ALL", "th_TH.UTF-8");
    storeUser("34", "Ann Mwangi", "2", "1990-07-15");
    showDetails();
    const auto picked = host->find({.role = ui::Role::datePicker}).date().value();
    // Names en_US to get Gregorian years, which shownDate() would not give here. The device's time
    // zone is kept so that the day does not shift.
    EXPECT_EQ(foundation::formatDate(std::chrono::time_point_cast<std::chrono::milliseconds>(picked), "yyyy-MM-dd",
                                     {"en_US", foundation::deviceLocale().timeZone}),
              "1990-07-15");
    tapUpdate();
    EXPECT_THAT(queriesTo("updateuser.php"), ElementsAre(::testing::HasSubstr("&dateofbirth=1990-07-15&")));
}

TEST_F(PersonalDetails, femaleIsStoredAsTwoAndAReplyWithoutACodeStoresNothing) {
    storeUser("12", "Ann", "1");
    showDetails();
    // With an empty id the message is still shown, but its OK leaves the stored gender at 1.
    script("updateuser.php", R"([{"id":"","message":"Not saved"}])");
    chooseGender("Female");
    tapUpdate();
    EXPECT_EQ(alertMessage(), "Not saved");
    host->tapAlertButton("OK");
    EXPECT_EQ(storedUsers()[0].gender, "1");

    // "0" is not empty and therefore confirms. Female is still chosen on the form, so this update
    // stores 2 without another choice.
    script("updateuser.php", R"([{"id":"0","message":"Saved"}])");
    tapUpdate();
    host->tapAlertButton("OK");
    EXPECT_EQ(storedUsers()[0].gender, "2");
}

TEST_F(PersonalDetails, checksComeBeforeTheRequestAndTheirOkStoresNothing) {
    storeUser("12", "Ann");
    showDetails();
    // A first confirmed update leaves its reply code behind in the screen, which the rest of the
    // test depends on.
    tapUpdate();
    host->tapAlertButton("OK");
    ASSERT_EQ(storedUsers()[0].phonenumber, "0");
    // Puts a phone number back that a confirmed update would overwrite with 0, so an unwanted
    // write would show in the final comparison.
    SQliteLogin().update("Ann", "0712000000", "ann@example.com", "1990-07-15", "2");

    // The earlier code is still set, yet neither a check's nor an unreadable reply's OK writes.
    replaceText("Full Name", "Changed");
    host->clear({.placeholder = "Email Address"});
    tapUpdate();
    EXPECT_EQ(alertMessage(), "Fullname, Email and Password Required");
    host->tapAlertButton("OK");
    host->type({.placeholder = "Email Address"}, "new@example.com");
    script("updateuser.php", "<html>busy</html>");
    tapUpdate();
    EXPECT_EQ(alertMessage(), "Profile updated") << "the previous message again";
    host->tapAlertButton("OK");
    EXPECT_EQ(storedUsers()[0],
              (User{"12", "Ann", "0712000000", "ann@example.com", "1990-07-15", "2", "2024-01-02"}));
    // The two requests are the first update and the one answered with HTML; the failed check sent
    // none.
    EXPECT_THAT(queriesTo("updateuser.php"), ::testing::SizeIs(2));
}

TEST_F(PersonalDetails, withoutAStoredUserTheGenderMustBeChosen) {
    showDetails();
    EXPECT_EQ(field("Full Name"), "");
    // The start text counts as no choice, so the other two inputs alone are not enough to send.
    EXPECT_EQ(field("Gender"), "Select Gender");
    host->type({.placeholder = "Full Name"}, "Ann");
    host->type({.placeholder = "Email Address"}, "ann@example.com");
    tapUpdate();
    EXPECT_EQ(alertMessage(), "Please select your gender");
    host->tapAlertButton("OK");
    EXPECT_THAT(queriesTo("updateuser.php"), IsEmpty());
    // The check must not leave the busy indicator on the screen.
    EXPECT_FALSE(host->exists({.role = ui::Role::progressView}));
}

} // namespace
} // namespace nimbora
