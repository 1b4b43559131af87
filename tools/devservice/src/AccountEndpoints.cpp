/*
 * Handles the account requests: registering, logging in, resetting a password, editing the profile
 * and logging out. accountRoutes ties each path to a handler, which reads its values from the
 * Query and reaches the store, the outbox and the clock through the shared Context. A handler
 * refuses a request that lacks a needed value before it touches the store. Passwords are stored
 * only as records from hashPassword, and a reset record waits beside the current one until a login
 * uses it.
 */
#include "Endpoints.hpp"
#include "TextRules.hpp"
#include "devservice/PasswordHash.hpp"

namespace devservice {

namespace {

constexpr std::size_t minPasswordLength = 6;
// The mail text in resetPassword promises 24 hours, so change both together.
constexpr std::int64_t resetLifetimeSeconds = 24 * 3600;
const std::string wrongCredentials = "Wrong e-mail address or password";
const std::string emailTaken = "An account with this e-mail address already exists";
const std::string unknownUser = "Your account was not found. Please log in again.";

// The checks that registration and profile edits share; the problem to show, or nothing.
std::optional<std::string> personalDetailsProblem(const Query& q, const std::string& today) {
    // The first failed check decides the message, so the order here is the order in which the user
    // sees the problems.
    if (isBlank(q["fullname"]))
        return "Please enter your full name";
    if (!isEmailAddress(q["emailaddress"]))
        return "Enter valid email address";
    if (!isPastDate(q["dateofbirth"], today))
        return "Please enter a valid date of birth";
    // registerAccount and updateUser dereference genderCode without a test of their own, so they
    // depend on this check.
    if (!genderCode(q["gender"]))
        return "Please select your gender";
    return std::nullopt;
}

nlohmann::json loginRecord(const Account& a, const std::string& message) {
    // The reply is an array holding one object, with the text for the user in messageresponse.
    return nlohmann::json::array({{{"userid", a.userid},
                                   {"fullname", a.fullname},
                                   {"phonenumber", a.phonenumber},
                                   {"emailaddress", a.emailaddress},
                                   {"dateofbirth", a.dateofbirth},
                                   {"gender", a.gender},
                                   {"registerdate", a.registerdate},
                                   {"scode", "1"},
                                   {"messageresponse", message}}});
}

Reply registerAccount(Context& c, const Query& q) {
    // Only absent keys are caught here; a value sent empty passes and is left to the checks below.
    // referral_code is optional and reads as an empty string when absent.
    if (auto key = q.missing({"fullname", "emailaddress", "phonenumber", "dateofbirth", "password", "gender"}))
        return badRequest("The request lacks the value " + *key);
    // One date serves both the birth date check and the registration, so the two agree even around
    // midnight.
    std::string today = c.today();
    if (auto problem = personalDetailsProblem(q, today))
        return alertReply("", *problem);
    if (q["password"].size() < minPasswordLength)
        return alertReply("", "The password needs at least " + std::to_string(minPasswordLength) + " characters");
    // The values follow the member order of NewAccount. All members are strings, so a swapped pair
    // would still compile.
    NewAccount account{q["fullname"],    q["emailaddress"],  q["phonenumber"],
                       q["dateofbirth"], *genderCode(q["gender"]), q["referral_code"],
                       hashPassword(q["password"], c.passwordIterations)};
    if (!c.store.createAccount(account, today))
        return alertReply("", emailTaken);
    return alertReply("1", "Your account has been created. Please log in.");
}

Reply login(Context& c, const Query& q) {
    if (q.missing({"username", "passcode"}))
        return loginFailure("Please enter your e-mail address and password", 400);
    const std::string& password = q["passcode"];
    auto credentials = c.store.credentialsFor(q["username"], c.now());
    if (!credentials) {
        // The result is dropped on purpose: the call only spends the time a real check takes, so a
        // quick answer does not show that the address is unknown.
        verifyPassword(password, c.unknownUserRecord);
        return loginFailure(wrongCredentials);
    }
    if (!verifyPassword(password, credentials->passwordRecord)) {
        // The current password is tried first. The pending one counts only when resetRecord is not
        // empty, which means it is still valid.
        if (credentials->resetRecord.empty() || !verifyPassword(password, credentials->resetRecord))
            return loginFailure(wrongCredentials);
        // Reached only when the temporary password matched, so a reset that nobody uses leaves the
        // old password in place.
        c.store.acceptPendingReset(credentials->account.userid);
    }
    return {200, loginRecord(credentials->account, "Welcome back, " + credentials->account.fullname + "!")};
}

// A new password goes to the address's outbox; the old one keeps working until the new one is used,
// so nobody can lock a user out by asking for resets. The reply is the same whether or not the
// address has an account, so it reveals nothing about who is registered.
Reply resetPassword(Context& c, const Query& q) {
    if (q.missing({"emailaddress"}))
        return badRequest("The request lacks the value emailaddress");
    const std::string& address = q["emailaddress"];
    if (!isEmailAddress(address))
        return alertReply("", "Enter valid email address");
    std::string password = randomPassword(12);
    // Hashed before the lookup, so the slow derivation runs whether or not the address has an
    // account.
    std::string record = hashPassword(password, c.passwordIterations);
    if (auto credentials = c.store.credentialsFor(address, c.now())) {
        // Stored before the mail is written, so a delivered password is one the store already
        // knows. It expires 86400 seconds from now.
        c.store.setPendingReset(credentials->account.userid, record, c.now() + resetLifetimeSeconds);
        c.outbox.deliver(credentials->account.emailaddress, "Your new Nimbora password",
                         "Hello " + credentials->account.fullname + ",\n\nyour new password is: " + password +
                             "\n\nIt is valid for 24 hours. Your old password keeps working until you log in "
                             "with the new one.");
    }
    return alertReply("1", "If an account uses this e-mail address, a new password has been sent to it.");
}

Reply updateUser(Context& c, const Query& q) {
    if (auto key = q.missing({"fullname", "emailaddress", "phonenumber", "dateofbirth", "gender", "userid"}))
        return badRequest("The request lacks the value " + *key);
    if (auto problem = personalDetailsProblem(q, c.today()))
        return alertReply("", *problem);
    // AccountEdit is filled by position, with userid first. The store decides whether the user
    // exists and the address is free, and each outcome has its own reply.
    switch (c.store.updateAccount({q["userid"], q["fullname"], q["emailaddress"], q["phonenumber"],
                                   q["dateofbirth"], *genderCode(q["gender"])})) {
    case EditResult::unknownUser:
        return alertReply("", unknownUser);
    case EditResult::emailTaken:
        return alertReply("", emailTaken);
    case EditResult::updated:
        break;
    }
    return alertReply("1", "Your details have been updated");
}

// The service keeps no session, so logging out always succeeds and the device forgets the user.
Reply logout(Context&, const Query& q) {
    if (q.missing({"userid"}))
        return badRequest("The request lacks the value userid");
    return alertReply("1", "You have been logged out");
}

} // namespace

std::vector<Route> accountRoutes() {
    return {{servicePath + "register.php", registerAccount},
            {servicePath + "login.php", login},
            {servicePath + "resetpass.php", resetPassword},
            {servicePath + "updateuser.php", updateUser},
            {servicePath + "logout.php", logout}};
}

} // namespace devservice
