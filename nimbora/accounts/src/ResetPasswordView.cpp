/*
 * Builds the password reset screen, which asks the service for a reset using only an e-mail
 * address. Edits to the field keep isValidEmail current, and performReset checks that flag before
 * sending. The reply handler shares the alert state with the local messages, and confirming the
 * alert runs completeReset, which returns to the login screen if the code allows it.
 */
#include "accounts/ResetPasswordView.hpp"

#include "AccountForm.hpp"
#include "accounts/EmailPattern.hpp"
#include "common/RootSwitch.hpp"
#include "service/Endpoints.hpp"
#include "service/RequestForm.hpp"

namespace nimbora {

ui::Node ResetPasswordView::body() const {
    // Copied because the alert's action is called later, when this object may be gone.
    const ResetPasswordView self = *this;
    return accountform::screen(ui::ZStack({screenContent()}), *isLoading, showingAlert.binding(), *alertMessage,
                               [self] { self.completeReset(); });
}

void ResetPasswordView::validateEmail(const std::string& text) const { isValidEmail = isEmailAddress(text); }

// Lowers the isLoading flag that performReset raised, so the form is usable again once the alert
// is closed.
void ResetPasswordView::showMessage(const std::string& message) const {
    alertMessage = message;
    isLoading = false;
    showingAlert = true;
}

void ResetPasswordView::performReset() const {
    isLoading = true;
    // Tested before the format so that a blank field gets its own message instead of the one for a
    // malformed address.
    if (emailAddress->empty()) {
        showMessage("Email address not added");
        return;
    }
    // The flag dates from the last edit of the field, and the address is not matched again at this
    // point.
    if (!*isValidEmail) {
        showMessage("Enter valid email address");
        return;
    }
    sendRequest(resetPassURL(), {{"emailaddress", *emailAddress}}, handleResetResponse());
}

ReplyHandler ResetPasswordView::handleResetResponse() const { return alertReplyHandler(accountform::replyState(*this)); }

// Stays on this screen for an empty code or "0", so the user can try again. Registration differs
// here: it treats "0" as a reason to move on.
void ResetPasswordView::completeReset() const {
    if (responseCode->empty() || *responseCode == "0") {
        return;
    }
    showLoginRoot();
}

// The card takes 140 points of bottom padding and the column 30 at the top, against 70 and 60 on
// the login screen.
ui::Node ResetPasswordView::screenContent() const {
    return accountform::cloudsBehind(accountform::card(resetForm(), 140), 30);
}

// The onChange on the e-mail row is what feeds validateEmail; without it performReset would judge
// an outdated flag.
ui::Node ResetPasswordView::resetForm() const {
    const ResetPasswordView self = *this;
    return ui::VStack({
        accountform::heading("Reset Password!"),
        accountform::subheading("Get New Password"),
        accountform::bordered(accountform::emailField("Email Address", emailAddress.binding()), 10)
            .padding(ui::Edge::top, 10)
            .padding(ui::Edge::horizontal, 20)
            .onChange(*emailAddress, [self](const std::string& text) { self.validateEmail(text); }),
        linkRow(),
        accountform::primaryButton("Reset Password", [self] { self.performReset(); })
            .padding(ui::Edge::top, 10)
            .padding(ui::Edge::horizontal, 10),
    });
}

// Both buttons switch the root screen and drop the attempt. Only the "Back" label stretches, which
// carries its text to the trailing edge.
ui::Node ResetPasswordView::linkRow() const {
    const ui::Font font = ui::Font::system(16, ui::FontWeight::bold);
    return ui::HStack({
                          ui::Button([] { showHomeRoot(); }, ui::Text("Home").font(font).padding(ui::Edge::top, 10)),
                          ui::Spacer(),
                          ui::Button([] { showLoginRoot(); },
                                     ui::Text("Back")
                                         .font(font)
                                         .padding(ui::Edge::top, 10)
                                         .frame({.maxWidth = ui::infinity, .alignment = ui::Alignment::trailing})
                                         .padding(ui::Edge::horizontal, 10)),
                      })
        .padding(ui::Edge::top, 10)
        .padding(ui::Edge::horizontal, 20)
        .frame({.maxWidth = ui::infinity, .alignment = ui::Alignment::center});
}

} // namespace nimbora
