#pragma once

#include "service/Options.hpp"
#include "service/ReplyAlert.hpp"
#include "store/SQliteLogin.hpp"
#include "ui/View.hpp"

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace nimbora {

// The values one "Update" sent, kept until a reply to it confirms them.
struct ProfileUpdate {
    std::string fullname;
    std::string emailaddress;
    std::string dateofbirth; // "yyyy-MM-dd"
    std::string gender;      // the stored code
    bool operator==(const ProfileUpdate&) const = default;
};

// Editing the stored user's name, e-mail address, date of birth and gender. The service gets the
// edit first; the stored user is rewritten when its reply carries a code and the user confirms it.
struct ProfileDetails {
    static constexpr const char* fixedPhoneNumber = "1234567890";

    ui::State<std::string> fullName{""};
    ui::State<std::string> emailAddress{""};
    ui::State<bool> isLoading{false};
    std::vector<std::string> options = genderOptions();
    ui::State<ui::Date> dateOfBirth{std::chrono::system_clock::now()};
    ui::State<bool> isPickerPresented{false};
    ui::State<std::string> selectedOption{"Select Gender"};
    std::shared_ptr<SQliteLogin> loginProfileTable = std::make_shared<SQliteLogin>();
    ui::State<std::string> alertMessage{""};
    ui::State<bool> showingAlert{false};
    ui::State<std::string> testData{"Try again please!"};
    ui::State<std::string> responseMessage{""};
    ui::State<std::string> responseCode{""};
    // Set only by a reply record to the last "Update"; a later check or an unreadable reply clears
    // it, so their "OK" cannot store values nobody confirmed.
    ui::State<std::optional<ProfileUpdate>> confirmedUpdate{std::nullopt};

    ui::Node body() const;

    void loadFullName() const;
    void loadEmail() const;
    void loadDateOfBirth() const;
    void loadGender() const;
    void updateProfile() const;
    ReplyHandler handleUpdateResponse(const ProfileUpdate& sent) const;
    void saveProfileLocally() const;

private:
    void showMessage(const std::string& message) const;
    ui::Node card() const;
};

} // namespace nimbora
