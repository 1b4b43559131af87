/*
 * Exercises the account endpoints over HTTP: registration, login, password reset, profile update
 * and logout. Tests mostly register a user, call one endpoint and then log in again, since the
 * login reply shows what the service has stored. Where a reply cannot show it, they read the
 * accounts table or the mail outbox directly. Apart from login, which reports through scode, the
 * endpoints answer one record whose id is "1" on success and empty on refusal, with the reason in
 * message.
 */
#include "ServiceFixture.hpp"

#include <fstream>
#include <sstream>

namespace devservice::test {

namespace {

// Successful and failed logins are both checked against this list, so a failure must carry the
// same keys as a success.
const std::initializer_list<const char*> loginKeys = {"userid",      "fullname",     "phonenumber",
                                                      "emailaddress", "dateofbirth", "gender",
                                                      "registerdate", "scode",       "messageresponse"};

// A registration the service accepts as it stands. Tests that need a bad one change a single
// field, so that a refusal can have just one cause.
httplib::Params registration(const std::string& email) {
    return {{"fullname", "Ann Lee"},       {"emailaddress", email}, {"phonenumber", "1234567890"},
            {"dateofbirth", "2001-03-05"}, {"password", "secret12"}, {"gender", "Female"},
            {"referral_code", ""}};
}

// The temporary password of the newest mail in the outbox.
std::string mailedPassword(const std::filesystem::path& outbox) {
    std::vector<std::filesystem::path> mails;
    for (const auto& entry : std::filesystem::directory_iterator(outbox))
        mails.push_back(entry.path());
    if (mails.empty())
        return "";
    // File names need not follow the order of sending, so the newest mail is found by its time of
    // writing.
    std::sort(mails.begin(), mails.end(), [](const auto& a, const auto& b) {
        return std::filesystem::last_write_time(a) < std::filesystem::last_write_time(b);
    });
    std::ifstream file(mails.back());
    std::stringstream text;
    text << file.rdbuf();
    std::string content = text.str();
    const std::string marker = "new password is: ";
    auto start = content.find(marker);
    if (start == std::string::npos)
        return "";
    start += marker.size();
    // The password runs to the end of its line. Without a newline, find returns npos and the
    // length is so large that substr takes the rest of the text. A missing mail or marker gives an
    // empty string, which callers catch by checking the size.
    return content.substr(start, content.find('\n', start) - start);
}

} // namespace

TEST_F(ServiceTest, RegisteredUserLogsInWithTheAccountsFields) {
    auto registered = service("register.php", registration("ann@example.com"));
    expectRecords(registered.body, {"id", "message"});
    EXPECT_EQ(registered.body[0]["id"], "1");

    // The address is typed in another case than at registration: login must ignore case, yet
    // return the address as it was registered.
    auto login = service("login.php", {{"username", "Ann@Example.com"}, {"passcode", "secret12"}});
    EXPECT_EQ(login.status, 200);
    expectRecords(login.body, loginKeys);
    auto user = login.body[0];
    EXPECT_EQ(user["scode"], "1");
    EXPECT_EQ(user["fullname"], "Ann Lee");
    EXPECT_EQ(user["emailaddress"], "ann@example.com");
    EXPECT_EQ(user["dateofbirth"], "2001-03-05");
    EXPECT_EQ(user["gender"], "2"); // stored as the code the profile screens read
    EXPECT_EQ(user["phonenumber"], "1234567890");
    // A fixed date can match because the service under test does not follow the real calendar.
    EXPECT_EQ(user["registerdate"], "2025-12-06");
    std::string id = user["userid"];
    // User ids are 32 lower-case hexadecimal digits; the search finds no other character.
    EXPECT_EQ(id.size(), 32u);
    EXPECT_EQ(id.find_first_not_of("0123456789abcdef"), std::string::npos) << id;
}

// The app leaves "+" unencoded in query values (it is allowed there) and writes spaces as %20.
TEST_F(ServiceTest, PlusInAQueryValueIsAPlus) {
    // The target is written out by hand so that the exact encoding reaches the service. The plus
    // signs are literal, %20 is a space and %C3%B6 is the UTF-8 form of ö, so the password must be
    // read as "pa+ss wörd". Reading plus as a space would store another address and another
    // password.
    auto registered = get("/nimbora/v1/register.php?fullname=Ann%20Lee&emailaddress=ann+tag@example.com"
                          "&phonenumber=1234567890&dateofbirth=2001-03-05&password=pa+ss%20w%C3%B6rd&gender=Female"
                          "&referral_code=");
    EXPECT_EQ(registered.body[0]["id"], "1") << registered.text;
    auto login = service("login.php", {{"username", "ann+tag@example.com"}, {"passcode", "pa+ss wörd"}});
    EXPECT_EQ(login.body[0]["scode"], "1") << login.text;
    EXPECT_EQ(login.body[0]["emailaddress"], "ann+tag@example.com");
    EXPECT_EQ(login.body[0]["fullname"], "Ann Lee");
}

TEST_F(ServiceTest, WrongCredentialsAnswerTheSameFailure) {
    registerAndLogin("ann@example.com");
    // The cases are a wrong password, an unknown address and an empty password. One message for
    // all three keeps the reply from telling whether an address is registered.
    for (auto query : {httplib::Params{{"username", "ann@example.com"}, {"passcode", "secret13"}},
                       httplib::Params{{"username", "nobody@example.com"}, {"passcode", "secret12"}},
                       httplib::Params{{"username", "ann@example.com"}, {"passcode", ""}}}) {
        auto login = service("login.php", query);
        expectRecords(login.body, loginKeys);
        EXPECT_EQ(login.body[0]["scode"], "0");
        EXPECT_EQ(login.body[0]["userid"], "");
        EXPECT_EQ(login.body[0]["messageresponse"], "Wrong e-mail address or password");
    }
}

TEST_F(ServiceTest, PasswordsAreStoredOnlyAsSaltedHashes) {
    // Both accounts get the same password, so the final comparison can differ through the salt.
    registerAndLogin("ann@example.com");
    registerAndLogin("bob@example.com");
    auto hashes = column("accounts", "passwordhash");
    ASSERT_EQ(hashes.size(), 2u);
    for (const auto& hash : hashes) {
        EXPECT_EQ(hash.find("secret12"), std::string::npos);
        EXPECT_TRUE(hash.starts_with("pbkdf2-sha512$1000$")) << hash;
    }
    EXPECT_NE(hashes[0], hashes[1]) << "the same password must hash differently under different salts";
}

TEST_F(ServiceTest, RegistrationRejectsBadOrDuplicateDetails) {
    registerAndLogin("ann@example.com");
    // One field to replace, its bad value and the message expected for it.
    struct Case {
        const char* key;
        const char* value;
        const char* message;
    };
    // Some values sit on an edge: the first address differs from the registered one in case alone,
    // "12345" is one character short of the minimum, 30 February has the right format but does not
    // exist, and 2030 lies after the registration date of 2025-12-06 that these tests see.
    for (auto [key, value, message] : {
             Case{"emailaddress", "ANN@example.com", "An account with this e-mail address already exists"},
             Case{"fullname", "   ", "Please enter your full name"},
             Case{"emailaddress", "ann.example.com", "Enter valid email address"},
             Case{"password", "12345", "The password needs at least 6 characters"},
             Case{"dateofbirth", "2001-02-30", "Please enter a valid date of birth"},
             Case{"dateofbirth", "2030-01-01", "Please enter a valid date of birth"},
             Case{"gender", "Select Gender", "Please select your gender"},
         }) {
        auto query = registration("new@example.com");
        // Params is a multimap, so emplace alone would send the field twice, with the valid value
        // still there.
        query.erase(key);
        query.emplace(key, value);
        auto reply = service("register.php", query);
        expectRecords(reply.body, {"id", "message"});
        EXPECT_EQ(reply.body[0]["id"], "") << key << "=" << value;
        EXPECT_EQ(reply.body[0]["message"], message) << key << "=" << value;
    }
    // Refused registrations must leave no row behind, so the first account is still the only one.
    EXPECT_EQ(column("accounts", "emailaddress"), std::vector<std::string>{"ann@example.com"});
}

// The order of the logins is the point of this test: the old password is tried before the mailed
// one has been used and again afterwards, with opposite results.
TEST_F(ServiceTest, ResetMailsANewPasswordAndKeepsTheOldOneUntilItIsUsed) {
    registerAndLogin("ann@example.com");
    auto reset = service("resetpass.php", {{"emailaddress", "ann@example.com"}});
    expectRecords(reset.body, {"id", "message"});
    EXPECT_EQ(reset.body[0]["id"], "1");
    std::string mailed = mailedPassword(outbox());
    // This stops the test when no mail was found, because the helper's empty string would make the
    // logins below meaningless.
    ASSERT_EQ(mailed.size(), 12u);
    // Masking with the read bit for others leaves nothing when strangers to the folder's owner and
    // group cannot list the mails.
    EXPECT_EQ(std::filesystem::status(outbox()).permissions() & std::filesystem::perms::others_read,
              std::filesystem::perms::none);

    // Asking for a reset does not lock the user out.
    EXPECT_EQ(service("login.php", {{"username", "ann@example.com"}, {"passcode", "secret12"}}).body[0]["scode"], "1");
    // Logging in with the mailed password makes it the only password.
    EXPECT_EQ(service("login.php", {{"username", "ann@example.com"}, {"passcode", mailed}}).body[0]["scode"], "1");
    // The login just above replaced the old password, so the one that worked two steps earlier now
    // fails.
    EXPECT_EQ(service("login.php", {{"username", "ann@example.com"}, {"passcode", "secret12"}}).body[0]["scode"], "0");
    // The mailed password is not spent by its first use.
    EXPECT_EQ(service("login.php", {{"username", "ann@example.com"}, {"passcode", mailed}}).body[0]["scode"], "1");
}

TEST_F(ServiceTest, MailedPasswordExpiresAfterADay) {
    registerAndLogin("ann@example.com");
    service("resetpass.php", {{"emailaddress", "ann@example.com"}});
    std::string mailed = mailedPassword(outbox());
    // 24 * 3600 + 1 is 86401 seconds, one second past the day for which the password is valid.
    now += 24 * 3600 + 1;
    EXPECT_EQ(service("login.php", {{"username", "ann@example.com"}, {"passcode", mailed}}).body[0]["scode"], "0");
}

TEST_F(ServiceTest, ResetForAnUnknownAddressLooksTheSameAndSendsNothing) {
    auto reset = service("resetpass.php", {{"emailaddress", "nobody@example.com"}});
    EXPECT_EQ(reset.body[0]["id"], "1");
    // A missing outbox and an empty one both mean that no mail was sent; is_empty would throw on a
    // missing folder, so existence is tested first.
    EXPECT_FALSE(std::filesystem::exists(outbox()) && !std::filesystem::is_empty(outbox()));

    // A malformed address may be refused openly, since that says nothing about who has an account.
    auto malformed = service("resetpass.php", {{"emailaddress", "nobody"}});
    EXPECT_EQ(malformed.body[0]["id"], "");
    EXPECT_EQ(malformed.body[0]["message"], "Enter valid email address");
}

// Resetting suits this check because an unregistered address also gets id "1", so an empty id can
// come only from the address's form.
TEST_F(ServiceTest, AddressesFollowTheAppsEmailPattern) {
    // The last address has two dots in a row and is still accepted, so a stricter check in the
    // service would break this test.
    for (const char* good : {"a.b+c@sub.example.co", "A_B%x-y@x-y.IO", "x@y..com"})
        EXPECT_EQ(service("resetpass.php", {{"emailaddress", good}}).body[0]["id"], "1") << good;
    // These fail for different reasons, among them an ending of one letter, a digit in the ending,
    // a second at sign, a letter outside ASCII and a trailing space.
    for (const char* bad : {"ab.example.com", "@example.com", "a@example", "a@example.c", "a@.com", "a@exa mple.com",
                            "a@b@c.com", "a@example.c0m", "ä@example.com", "a@example.com "})
        EXPECT_EQ(service("resetpass.php", {{"emailaddress", bad}}).body[0]["id"], "") << bad;
}

TEST_F(ServiceTest, ProfileUpdateChangesWhatTheNextLoginReturns) {
    auto user = registerAndLogin("ann@example.com");
    std::string id = user["userid"];
    auto update = service("updateuser.php", {{"fullname", "Ann Smith"},
                                             {"emailaddress", "ann.smith@example.com"},
                                             {"phonenumber", "1234567890"},
                                             {"dateofbirth", "1990-07-15"},
                                             {"gender", "Others"},
                                             {"userid", id}});
    expectRecords(update.body, {"id", "message"});
    EXPECT_EQ(update.body[0]["id"], "1");

    auto login = service("login.php", {{"username", "ann.smith@example.com"}, {"passcode", "secret12"}});
    // The user id must survive a change of address, since it is what identifies the account in an
    // update.
    EXPECT_EQ(login.body[0]["userid"], id);
    EXPECT_EQ(login.body[0]["fullname"], "Ann Smith");
    EXPECT_EQ(login.body[0]["dateofbirth"], "1990-07-15");
    // "Others" is stored as the code "0", just as "Female" becomes "2" at registration.
    EXPECT_EQ(login.body[0]["gender"], "0");
    // The new address replaces the old one, which no longer logs in even with the right password.
    EXPECT_EQ(service("login.php", {{"username", "ann@example.com"}, {"passcode", "secret12"}}).body[0]["scode"], "0");
}

// Each request has one reason to be refused: first a real user with a taken address, then a free
// address with an unknown user.
TEST_F(ServiceTest, ProfileUpdateRefusesUnknownUsersAndTakenAddresses) {
    registerAndLogin("ann@example.com");
    std::string bob = registerAndLogin("bob@example.com")["userid"];
    httplib::Params edit{{"fullname", "Bob"},           {"emailaddress", "ann@example.com"}, {"phonenumber", "1"},
                         {"dateofbirth", "1990-07-15"}, {"gender", "Male"},                  {"userid", bob}};
    EXPECT_EQ(service("updateuser.php", edit).body[0]["id"], "");
    edit.erase("emailaddress");
    edit.emplace("emailaddress", "bob2@example.com");
    edit.erase("userid");
    // The id has the right length and digits, so it is refused for matching no account and not for
    // its form.
    edit.emplace("userid", "0123456789abcdef0123456789abcdef");
    auto unknown = service("updateuser.php", edit);
    EXPECT_EQ(unknown.body[0]["id"], "");
    // Both accounts were registered as "Ann Lee"; a refused update that had still written part of
    // its fields would show "Bob" here.
    EXPECT_EQ(column("accounts", "fullname"), (std::vector<std::string>{"Ann Lee", "Ann Lee"}));
}

TEST_F(ServiceTest, LogoutAlwaysLetsTheDeviceForgetTheUser) {
    std::string id = registerAndLogin("ann@example.com")["userid"];
    // The second pass sends an empty id, which must succeed as well.
    for (const std::string& userid : {id, std::string()}) {
        auto logout = service("logout.php", {{"userid", userid}});
        expectRecords(logout.body, {"id", "message"});
        EXPECT_EQ(logout.body[0]["id"], "1");
    }
}

} // namespace devservice::test
