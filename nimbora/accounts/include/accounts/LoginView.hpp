#pragma once

#include <memory>
#include <string>

#include "service/Models.hpp"
#include "service/ReplyAlert.hpp"
#include "store/SQliteLogin.hpp"
#include "ui/View.hpp"

namespace nimbora {

// Logging in with an e-mail address and a password; a confirmed success stores the user and opens
// a new home shell.
struct LoginView {
    ui::State<std::string> emailAddress{""};
    ui::State<std::string> passwordtxt{""};
    ui::State<bool> isLoading{false};
    ui::State<std::string> alertMessage{""};
    ui::State<bool> showingAlert{false};
    ui::State<std::string> responseCode{""};
    ui::State<std::string> testData{"Try again please!"};
    ui::State<std::string> responseMessage{""};
    ui::State<bool> isValidEmail{true};
    std::shared_ptr<SQliteLogin> loginTable = std::make_shared<SQliteLogin>();
    ui::State<std::string> date_userid{""};
    ui::State<std::string> date_fullname{""};
    ui::State<std::string> date_phonenumber{""};
    ui::State<std::string> date_emailaddress{""};
    ui::State<std::string> date_dateofbirth{""};
    ui::State<std::string> date_gender{""};
    ui::State<std::string> date_registerdate{""};

    ui::Node body() const;

    void validateEmail(const std::string& text) const;
    void performLogin() const;
    // The reply-alert handler with the user's fields copied from each record.
    ReplyHandler handleLoginResponse() const;
    void completeLogin() const;

private:
    void applyRecord(const LoginModel& record) const;
    void showMessage(const std::string& message) const;
    ui::Node screenContent() const;
    ui::Node loginCard() const;
    ui::Node loginForm() const;
    ui::Node linkRow() const;
    ui::Node registerLinkLabel() const;
};

} // namespace nimbora
