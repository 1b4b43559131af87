/*
 * Builds the registration screen and sends the new account to the service. The fields write
 * straight into the view's state through bindings, and performRegister reads that state when the
 * button is tapped. It refuses missing entries with a local alert or sends the request, whose
 * reply handler works on the same alert state. Confirming the alert runs completeRegister, which
 * goes to the login screen once a response code is present. No profile is stored here; that
 * happens at login.
 */
#include "accounts/RegisterView.hpp"

#include "AccountForm.hpp"
#include "common/PickerSheet.hpp"
#include "common/RootSwitch.hpp"
#include "foundation/Dates.hpp"
#include "service/Endpoints.hpp"
#include "service/RequestForm.hpp"

namespace nimbora {

ui::Node RegisterView::body() const {
    // The copy keeps the "OK" action independent of how long this view object lives.
    const RegisterView self = *this;
    return accountform::screen(screenContent(), *isLoading, showingAlert.binding(), *alertMessage,
                               [self] { self.completeRegister(); });
}

// Every refusal in performRegister has to pass through here, since isLoading is already true by
// then. responseCode is left as it was, so a local message does not count as a reply.
void RegisterView::showMessage(const std::string& message) const {
    alertMessage = message;
    isLoading = false;
    showingAlert = true;
}

void RegisterView::performRegister() const {
    isLoading = true;
    // The clock's time points may be finer than milliseconds, and C++ does not narrow them
    // implicitly, hence the cast. It drops the remainder: 1,234,567 microseconds become 1,234
    // milliseconds.
    const std::string dateText =
        foundation::dayStamp(std::chrono::time_point_cast<std::chrono::milliseconds>(*dateOfBirth));
    if (fullName->empty() || emailAddress->empty() || passwordtxt->empty()) {
        showMessage("Fullname, Email and Password Required");
        return;
    }
    // The placeholder is recognised by its exact text. If the wording shown before a choice
    // changes, this comparison must change with it, or the placeholder would be sent as the
    // gender.
    if (*selectedOption == "Select Gender") {
        showMessage("Please select your gender");
        return;
    }
    sendRequest(registerURL(),
                {
                    {"fullname", *fullName},
                    {"emailaddress", *emailAddress},
                    {"phonenumber", fixedPhoneNumber},
                    {"dateofbirth", dateText},
                    {"password", *passwordtxt},
                    {"gender", *selectedOption},
                    {"referral_code", *referralcode},
                },
                handleRegisterResponse());
}

// Unlike login, no record callback is passed, because completeRegister needs only the response
// code.
ReplyHandler RegisterView::handleRegisterResponse() const {
    return alertReplyHandler(accountform::replyState(*this));
}

// "OK" leads here after a local refusal as well as after a reply. With no code stored the user
// stays on the form and can correct it.
void RegisterView::completeRegister() const {
    // Any code, "0" included, means the service took the request; the user logs in next.
    if (responseCode->empty()) {
        return;
    }
    showLoginRoot();
}

// The picture is the bottom layer and fills the screen, while the spacer pushes the card down to
// the lower edge.
ui::Node RegisterView::screenContent() const {
    return ui::ZStack({
        ui::Image("clouds_logo").resizable().scaledToFill().ignoresSafeArea(),
        ui::VStack({ui::Spacer(), card()}).ignoresSafeArea().padding(),
    });
}

// Modifier order matters at the end of this chain: the white background is clipped to the rounded
// shape first, so the shadow follows the card's outline, and the last padding becomes the margin
// outside it. The date picker's upper limit is taken anew each time the card is built, which keeps
// future birth dates out.
ui::Node RegisterView::card() const {
    const RegisterView self = *this;
    // Gives each row the same 20 points at the sides and its own gap above, from 10 between most
    // fields to 40 over the login link.
    auto row = [](const ui::Node& node, double top) {
        return node.padding(ui::Edge::horizontal, 20).padding(ui::Edge::top, top);
    };
    // The sheet and the row that opens it share the same two bindings, so a choice made in the
    // sheet appears in the row and either side can change whether the sheet is shown.
    const ui::Node genderSheet = ui::view<PickerSingupView>(selectedOption.binding(), isPickerPresented.binding(), options);
    return ui::VStack({
                          row(ui::Text("Hello! Register to get started")
                                  .font(ui::Font::system(20, ui::FontWeight::bold))
                                  .multilineTextAlignment(ui::TextAlignment::center),
                              10),
                          row(ui::Text("Register Account").font(ui::Font::system(18)), 10),
                          row(accountform::bordered(ui::TextField("Full Name", fullName.binding()), 10), 20),
                          row(accountform::bordered(accountform::emailField("Email Address", emailAddress.binding()), 10),
                              10),
                          row(accountform::bordered(ui::DatePicker("Date of Birth", dateOfBirth.binding(),
                                                                   {.latest = std::chrono::system_clock::now(),
                                                                    .components = ui::DatePickerComponents::date})
                                                        .datePickerStyle(ui::DatePickerStyle::compact),
                                                    10),
                              10),
                          row(accountform::bordered(pickerOpener("Gender", selectedOption.binding(),
                                                                 isPickerPresented.binding(), genderSheet),
                                                    10),
                              10),
                          row(accountform::bordered(ui::TextField("Referral Code", referralcode.binding()), 10), 10),
                          row(ui::SecureField("Password", passwordtxt.binding())
                                  .padding()
                                  .background(ui::Color::gray().opacity(0.2))
                                  .clipShape(ui::Shape::roundedRectangle(5))
                                  .background(ui::RoundedRectangle(5).strokeBorder(ui::Color::gray(), 1)),
                              10),
                          row(accountform::primaryButton("Register", [self] { self.performRegister(); }), 20),
                          row(loginLink(), 40),
                      })
        .padding()
        .background(ui::Color::white())
        .clipShape(ui::Shape::roundedRectangle(10, ui::CornerStyle::continuous))
        .shadow(accountform::cardShadow())
        .padding(ui::EdgeInsets{5, 30, 20, 30});
}

// Leaves for the login screen directly, without sending or checking what has been typed.
ui::Node RegisterView::loginLink() const {
    const ui::Font font = ui::Font::system(14, ui::FontWeight::bold);
    return ui::Button([] { showLoginRoot(); },
                      ui::HStack({
                          ui::Text("Already have an account?").font(font).foregroundColor(ui::Color::black()),
                          ui::Text("Login Now").font(font).foregroundColor(ui::Color::purple()),
                      }))
        .frame({.maxWidth = ui::infinity});
}

} // namespace nimbora
