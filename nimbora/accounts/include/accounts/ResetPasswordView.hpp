/*
 * Declares the state and the steps of the password-reset screen; the methods are const, so what
 * they change in the view goes through its ui::State members.
 */
#pragma once

#include <string>

#include "service/ReplyAlert.hpp"
#include "ui/View.hpp"

namespace nimbora {

// Asking the service for a new password for one e-mail address.
struct ResetPasswordView {
    ui::State<std::string> emailAddress{""};
    ui::State<bool> isLoading{false};
    ui::State<std::string> alertMessage{""};
    ui::State<bool> showingAlert{false};
    ui::State<std::string> responseCode{""};
    ui::State<std::string> testData{"Try again please!"};
    ui::State<std::string> responseMessage{""};
    // Starts true while emailAddress starts empty, so true alone does not show that an address was
    // entered.
    ui::State<bool> isValidEmail{true};

    ui::Node body() const;

    void validateEmail(const std::string& text) const;
    void performReset() const;
    ReplyHandler handleResetResponse() const;
    void completeReset() const;

private:
    void showMessage(const std::string& message) const;
    ui::Node screenContent() const;
    ui::Node resetForm() const;
    ui::Node linkRow() const;
};

} // namespace nimbora
