/*
 * Builds the login screen and carries one attempt from the button to the home screen. Typing in
 * the e-mail field refreshes isValidEmail, and performLogin relies on that flag when the button is
 * tapped. Once its checks pass, it sends the form with a reply handler that copies the decoded
 * record into the view's state. Nothing reaches loginTable until the user confirms the alert with
 * "OK", when completeLogin reads that state back.
 */
#include "accounts/LoginView.hpp"

#include "AccountForm.hpp"
#include "accounts/EmailPattern.hpp"
#include "common/RootSwitch.hpp"
#include "service/Endpoints.hpp"
#include "service/RequestForm.hpp"

namespace nimbora {

ui::Node LoginView::body() const {
    // The "OK" action runs after this call has returned, so it holds a copy of the view rather
    // than a pointer to it.
    const LoginView self = *this;
    return accountform::screen(ui::ZStack({screenContent()}), *isLoading, showingAlert.binding(), *alertMessage,
                               [self] { self.completeLogin(); });
}

void LoginView::validateEmail(const std::string& text) const { isValidEmail = isEmailAddress(text); }

// Ends an attempt that was refused before sending. performLogin raises isLoading ahead of its
// checks, so a refusal that did not lower it here would leave the busy overlay showing.
void LoginView::showMessage(const std::string& message) const {
    alertMessage = message;
    isLoading = false;
    showingAlert = true;
}

void LoginView::performLogin() const {
    isLoading = true;
    if (emailAddress->empty() || passwordtxt->empty()) {
        showMessage("Email address not added");
        return;
    }
    // Reads the result of the last validateEmail call and does not match the text again, so the
    // onChange in loginForm must stay attached to the field.
    if (!*isValidEmail) {
        showMessage("Enter valid email address");
        return;
    }
    // This request names its fields "username" and "passcode", whereas registration sends the same
    // two values as "emailaddress" and "password".
    sendRequest(loginURL(), {{"username", *emailAddress}, {"passcode", *passwordtxt}}, handleLoginResponse());
}

// Holds the profile in view state until the alert is confirmed. responseCode has to be set with
// it, because completeLogin decides by that code whether the profile is stored.
void LoginView::applyRecord(const LoginModel& record) const {
    date_userid = record.userid;
    date_fullname = record.fullname;
    date_phonenumber = record.phonenumber;
    date_emailaddress = record.emailaddress;
    date_dateofbirth = record.dateofbirth;
    date_gender = record.gender;
    date_registerdate = record.registerdate;
    responseCode = record.scode;
    responseMessage = record.messageresponse;
}

ReplyHandler LoginView::handleLoginResponse() const {
    const LoginView self = *this;
    return replyAlertHandler<LoginModel>(accountform::replyState(*this),
                                         [self](const LoginModel& record) { self.applyRecord(record); });
}

// An empty code or "0" keeps the user on this screen with nothing stored. Any other code, "1" for
// example, inserts the profile first and then switches to the home screen.
void LoginView::completeLogin() const {
    if (responseCode->empty() || *responseCode == "0") {
        return;
    }
    loginTable->insert(*date_userid, *date_fullname, *date_phonenumber, *date_emailaddress, *date_dateofbirth,
                       *date_gender, *date_registerdate);
    showHomeRoot();
}

ui::Node LoginView::screenContent() const {
    return accountform::cloudsBehind(loginCard(), 60);
}

ui::Node LoginView::loginCard() const { return accountform::card(loginForm(), 70); }

ui::Node LoginView::loginForm() const {
    const LoginView self = *this;
    auto spaced = [](const ui::Node& row) { return row.padding(ui::Edge::top, 10).padding(ui::Edge::horizontal, 10); };
    return ui::VStack({
        accountform::heading("Welcome Back!"),
        accountform::subheading("LOGIN"),
        spaced(accountform::bordered(
                   accountform::emailField("Enter Username; ann@example.com", emailAddress.binding()), 10))
            .onChange(*emailAddress, [self](const std::string& text) { self.validateEmail(text); }),
        spaced(accountform::bordered(ui::SecureField("Enter Password", passwordtxt.binding()), 10)),
        linkRow(),
        spaced(accountform::primaryButton("Login", [self] { self.performLogin(); })),
        ui::Button([] { showRegisterRoot(); }, registerLinkLabel())
            .padding(ui::Edge::top, 10)
            .padding(ui::Edge::horizontal, 20)
            .frame({.maxWidth = ui::infinity, .alignment = ui::Alignment::center}),
    });
}

ui::Node LoginView::linkRow() const {
    // Both labels may stretch across the row, so the alignment passed in is what puts each text at
    // its own outer edge.
    auto linkLabel = [](const std::string& text, ui::Alignment alignment) {
        return ui::Text(text)
            .font(ui::Font::system(14, ui::FontWeight::bold))
            .padding(ui::Edge::top, 10)
            .frame({.maxWidth = ui::infinity, .alignment = alignment});
    };
    return ui::HStack({
                          ui::Button([] { showHomeRoot(); }, linkLabel("Home", ui::Alignment::leading)),
                          ui::Spacer(),
                          ui::Button([] { showResetPasswordRoot(); },
                                     linkLabel("Forget Password?", ui::Alignment::trailing)),
                      })
        .padding(ui::Edge::top, 10)
        .padding(ui::Edge::horizontal, 20)
        .frame({.maxWidth = ui::infinity, .alignment = ui::Alignment::center});
}

// The two texts form the label of one button, so a tap on either colour opens registration.
ui::Node LoginView::registerLinkLabel() const {
    const ui::Font font = ui::Font::system(14, ui::FontWeight::bold);
    return ui::HStack({
        ui::Text("Don't have an account?").font(font).foregroundColor(ui::Color::blue()),
        ui::Text("Register Now").font(font).foregroundColor(ui::Color::purple()),
    });
}

} // namespace nimbora
