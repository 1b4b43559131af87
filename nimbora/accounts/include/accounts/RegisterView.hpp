/*
 * Declares the state and the steps of the registration screen, and builds its gender picker as a
 * sheet. The picker owns neither the choice nor its own visibility: both are bindings to state
 * held elsewhere. The methods are const, so they can write to the ui::State members but not assign
 * to a plain one such as options.
 */
#pragma once

#include <chrono>
#include <string>
#include <vector>

#include "common/PickerSheet.hpp"
#include "service/Options.hpp"
#include "service/ReplyAlert.hpp"
#include "ui/View.hpp"

namespace nimbora {

// The registration screen's gender picker.
struct PickerSingupView {
    ui::Binding<std::string> selectedOption;
    ui::Binding<bool> isPickerPresented;
    std::vector<std::string> options;

    ui::Node body() const { return pickerSheet("Gender", selectedOption, isPickerPresented, options); }
};

// Creating an account; a confirmed reply that carries a code leads to the login screen.
struct RegisterView {
    static constexpr const char* fixedPhoneNumber = "1234567890";

    ui::State<std::string> fullName{""};
    ui::State<std::string> phoneNumber{""}; // never shown or sent: the service gets fixedPhoneNumber
    ui::State<std::string> emailAddress{""};
    // Starts at the moment the view is constructed, not at an empty date.
    ui::State<ui::Date> dateOfBirth{std::chrono::system_clock::now()};
    // Starts as a prompt, so a test for a missing choice must compare with this text; empty() is
    // false from the start.
    ui::State<std::string> selectedOption{"Select Gender"};
    ui::State<std::string> referralcode{""};
    ui::State<std::string> passwordtxt{""};
    ui::State<std::string> responseMessage{""};
    ui::State<std::string> responseCode{""};
    std::vector<std::string> options = genderOptions();
    ui::State<bool> isPickerPresented{false};
    ui::State<bool> isLoading{false};
    ui::State<bool> showingAlert{false};
    ui::State<std::string> testData{"Try again please!"};
    ui::State<std::string> alertMessage{""};

    ui::Node body() const;

    void performRegister() const;
    ReplyHandler handleRegisterResponse() const;
    void completeRegister() const;

private:
    void showMessage(const std::string& message) const;
    ui::Node screenContent() const;
    ui::Node card() const;
    ui::Node loginLink() const;
};

} // namespace nimbora
