#pragma once

#include "devservice/Database.hpp"

#include <array>
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace devservice {

// The user's fields as the app keeps them; `gender` is a code: "1" male, "2" female, "0" others.
struct Account {
    std::string userid, fullname, phonenumber, emailaddress, dateofbirth, gender, registerdate;
};

struct NewAccount {
    std::string fullname, emailaddress, phonenumber, dateofbirth, gender, referralCode, passwordRecord;
};

struct AccountEdit {
    std::string userid, fullname, emailaddress, phonenumber, dateofbirth, gender;
};

struct Credentials {
    Account account;
    std::string passwordRecord;
    std::string resetRecord; // a pending temporary password, empty when none is valid
};

struct Notification {
    std::string id, userid, topic, message, readmessage, posteddate;
};

struct Subscription {
    std::string id, type, package, status;
};

// Medical details travel under these names in requests, replies and columns, in this order.
inline constexpr std::array<const char*, 10> medicalFields = {
    "conditionstatus", "conditionname", "emergencycontact", "phonenumber", "relationship",
    "weight",          "height",        "smokerstatus",     "smoker",      "moredetails"};

struct MedicalDetails {
    std::string id, userid;
    std::array<std::string, medicalFields.size()> values; // in the order of medicalFields
};

// The readings a map search reports, in the order the app sends them.
inline constexpr std::array<const char*, 19> locationLogFields = {
    "txt_aqi",   "txt_co",   "txt_no",         "txt_no2",   "txt_o3",   "txt_so2",     "txt_pm25",
    "txt_pm10",  "txt_nh3",  "roundedCelsius", "txt_humid", "txt_wind", "txt_uv",      "txt_pollen",
    "txt_lat",   "txt_log",  "searchlat",      "searchlog", "user_id"};

enum class EditResult { updated, unknownUser, emailTaken };

// The service's own database. Safe to use from several request threads at once.
class Store {
public:
    explicit Store(const std::string& path);

    // Creates the account with its welcome notification and free plan; nothing when the address is taken.
    std::optional<Account> createAccount(const NewAccount& account, const std::string& today);
    std::optional<Credentials> credentialsFor(const std::string& emailaddress, std::int64_t now);
    std::optional<Account> account(const std::string& userid);
    EditResult updateAccount(const AccountEdit& edit);

    void setPendingReset(const std::string& userid, const std::string& passwordRecord, std::int64_t expires);
    // The pending temporary password becomes the password.
    void acceptPendingReset(const std::string& userid);

    std::vector<Notification> notifications(const std::string& userid);
    std::vector<Subscription> subscriptions(const std::string& userid);
    // None or one record.
    std::vector<MedicalDetails> medicalDetails(const std::string& userid);
    void saveMedicalDetails(const MedicalDetails& details, const std::string& today);
    void addFeedback(const std::string& userid, const std::string& deviceos, const std::string& feedback,
                     const std::string& today);
    void addLocationLog(const std::array<std::string, locationLogFields.size()>& values, const std::string& today);

private:
    template <class Fn> auto locked(Fn&& fn);

    std::mutex mutex;
    Database db;
};

} // namespace devservice
