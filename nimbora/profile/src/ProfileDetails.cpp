/*
 * Lets the user edit name, email, date of birth and gender, sends them to the service and copies
 * them into the local store once confirmed. The rows load their stored values as they appear. The
 * Update button runs updateProfile, whose reply handler records the response code and keeps the
 * sent values in confirmedUpdate; OK on the alert then runs saveProfileLocally. Validation
 * messages use the same alert, so the store is written only when both a response code and a
 * confirmedUpdate are present.
 */
#include "profile/ProfileDetails.hpp"

#include "ProfileForm.hpp"
#include "common/PickerSheet.hpp"
#include "common/LoadingView.hpp"
#include "foundation/Dates.hpp"
#include "profile/GenderCode.hpp"
#include "profile/ProfilePickers.hpp"
#include "service/Endpoints.hpp"
#include "service/RequestForm.hpp"

namespace nimbora {
namespace {

// dayStamp is given milliseconds, so the picker's finer count is cut toward zero first; less than
// a millisecond is lost.
std::string dateText(ui::Date date) {
    return foundation::dayStamp(std::chrono::time_point_cast<std::chrono::milliseconds>(date));
}

// A picker date counts in nanoseconds, which reach only about 292 years either side of 1970; a stored
// date outside that range is as unreadable as a malformed one.
bool representable(foundation::Date date) {
    using namespace std::chrono;
    // The largest nanosecond count, about 9,223,372,036,854 ms, less one day (86,400,000 ms) gives
    // a limit of 9,223,285,636,854 ms, which falls in April 2262. A date in 2300 is therefore
    // refused here, before the conversion to ui::Date would multiply it by 1,000,000 and overflow.
    const auto limit = duration_cast<milliseconds>(ui::Date::duration::max()) - hours(24);
    return date.time_since_epoch() > -limit && date.time_since_epoch() < limit;
}

// A labelled text field of the card.
ui::Node fieldRow(const std::string& label, const ui::Binding<std::string>& text,
                  std::function<void()> onAppear) {
    // The label serves twice, as the caption above and as the field's own title. The callback
    // hangs on the whole row and runs when the row appears.
    return ui::VStack({.alignment = ui::HorizontalAlignment::leading},
                      {
                          profileform::caption(label).padding(ui::Edge::horizontal, 10),
                          profileform::bordered(ui::TextField(label, text))
                              .padding(ui::Edge::horizontal, 20)
                              .frame({.height = 40}),
                      })
        .onAppear(std::move(onAppear));
}

} // namespace

void ProfileDetails::loadFullName() const {
    // Without a stored user the field keeps what it holds. With one, the stored name replaces the
    // field's text each time the row appears.
    if (std::optional<User> user = profileform::storedUser(*loginProfileTable)) {
        fullName = user->fullname;
    }
}

void ProfileDetails::loadEmail() const {
    if (std::optional<User> user = profileform::storedUser(*loginProfileTable)) {
        emailAddress = user->emailaddress;
    }
}

void ProfileDetails::loadDateOfBirth() const {
    if (std::optional<User> user = profileform::storedUser(*loginProfileTable)) {
        std::optional<foundation::Date> parsed = foundation::parseDayStamp(user->dateofbirth);
        // Text that does not parse and dates beyond the picker's range both fall back to the
        // present day. The order of the test matters: parsed is read only once it is known to hold
        // a date.
        dateOfBirth = parsed && representable(*parsed) ? ui::Date(parsed->time_since_epoch()) : std::chrono::system_clock::now();
    }
}

void ProfileDetails::loadGender() const {
    if (std::optional<User> user = profileform::storedUser(*loginProfileTable)) {
        // The store holds the code that updateProfile makes with genderCode, so it is turned back
        // into the name the picker shows.
        selectedOption = genderName(user->gender);
    }
}

// Used where a check fails before a request exists, so loading has to end here and not in a reply
// handler.
void ProfileDetails::showMessage(const std::string& message) const {
    alertMessage = message;
    isLoading = false;
    showingAlert = true;
}

void ProfileDetails::updateProfile() const {
    isLoading = true;
    // Drops what an earlier reply confirmed. The validation alerts below share the OK button that
    // runs saveProfileLocally, and responseCode may still hold an earlier code; without this
    // reset, OK on such an alert could store the old values.
    confirmedUpdate = std::nullopt;
    const std::string birthDate = dateText(*dateOfBirth);
    if (fullName->empty() || emailAddress->empty()) {
        showMessage("Fullname, Email and Password Required");
        return;
    }
    // This exact text stands for "no choice yet", so it must match the text the picker shows
    // before a choice is made.
    if (*selectedOption == "Select Gender") {
        showMessage("Please select your gender");
        return;
    }
    const std::optional<User> user = profileform::storedUser(*loginProfileTable);
    // A snapshot of what is sent, so edits made while the request runs cannot reach the store.
    // Gender takes two forms: the request carries the picker's name, the snapshot the code from
    // genderCode.
    const ProfileUpdate sent{*fullName, *emailAddress, birthDate, genderCode(*selectedOption)};
    sendRequest(updateUserURL(),
                {
                    {"fullname", *fullName},
                    {"emailaddress", *emailAddress},
                    {"phonenumber", fixedPhoneNumber, false},
                    {"dateofbirth", birthDate},
                    {"gender", *selectedOption},
                    // Encoded too, so a stored id can never add pairs to the query.
                    {"userid", user ? user->userid : ""},
                },
                handleUpdateResponse(sent));
}

// The callback keeps copies of the view and of `sent`, so it does not depend on updateProfile's
// locals. It only records the outcome; the store is left alone until OK is pressed.
ReplyHandler ProfileDetails::handleUpdateResponse(const ProfileUpdate& sent) const {
    const ProfileDetails self = *this;
    return replyAlertHandler<AlertModel>(profileform::replyState(*this, showingAlert.binding()),
                                         [self, sent](const AlertModel& record) {
                                             self.responseCode = record.id;
                                             self.responseMessage = record.message;
                                             self.confirmedUpdate = sent;
                                         });
}

void ProfileDetails::saveProfileLocally() const {
    // Any code, "0" included, confirms the update; the screen stays open.
    if (responseCode->empty() || !confirmedUpdate->has_value()) {
        return;
    }
    // Refers into confirmedUpdate, so the reset below has to come after the store call.
    const ProfileUpdate& update = **confirmedUpdate;
    loginProfileTable->update(update.fullname, "0", update.emailaddress, update.dateofbirth, update.gender);
    confirmedUpdate = std::nullopt;
}

ui::Node ProfileDetails::body() const {
    const ProfileDetails self = *this;
    const ui::Node screen =
        profileform::onClouds(ui::VStack({ui::Spacer(), card()}).padding(ui::Edge::horizontal, 10))
            .navigationTitle("Personal Bio")
            .navigationBarTitleDisplayMode(ui::TitleDisplay::inlineTitle);
    return ui::NavigationView(withLoadingOverlay(screen, *isLoading)
                                  .alert("Notification", showingAlert.binding(),
                                         {{"OK", [self] { self.saveProfileLocally(); }}}, *alertMessage));
}

ui::Node ProfileDetails::card() const {
    const ProfileDetails self = *this;
    // The sheet and the row that opens it share both bindings, so a name picked in the sheet is
    // the one the row shows and updateProfile reads.
    const ui::Node genderSheet =
        ui::view<PickerProfileBioView>(selectedOption.binding(), isPickerPresented.binding(), options);
    return ui::VStack(
               {
                   ui::HStack({ui::Text("Edit Information")
                                   .font(ui::Font::system(18))
                                   .foregroundColor(ui::Color::black())
                                   .padding(),
                               ui::Spacer()}),
                   fieldRow("Full Name", fullName.binding(), [self] { self.loadFullName(); }),
                   fieldRow("Email Address", emailAddress.binding(), [self] { self.loadEmail(); }),
                   ui::VStack({.alignment = ui::HorizontalAlignment::leading},
                              {
                                  profileform::caption("Date Of Birth").padding(ui::Edge::leading, 10),
                                  profileform::bordered(
                                      ui::DatePicker("Date of Birth", dateOfBirth.binding(),
                                                     {.latest = std::chrono::system_clock::now(),
                                                      .components = ui::DatePickerComponents::date})
                                          .datePickerStyle(ui::DatePickerStyle::compact))
                                      .padding(ui::Edge::horizontal, 20),
                              })
                       .onAppear([self] { self.loadDateOfBirth(); }),
                   ui::VStack({.alignment = ui::HorizontalAlignment::leading},
                              {
                                  profileform::caption("Select Gender").padding(ui::Edge::horizontal, 10),
                                  profileform::bordered(pickerOpener("Gender", selectedOption.binding(),
                                                                     isPickerPresented.binding(), genderSheet)
                                                            .onAppear([self] { self.loadGender(); }))
                                      .padding(ui::Edge::horizontal, 20),
                              }),
                   ui::Button(
                       [self] { self.updateProfile(); },
                       ui::Text("Update")
                           .font(ui::Font::system(18, ui::FontWeight::bold))
                           .foregroundColor(ui::Color::white())
                           .frame({.maxWidth = ui::infinity})
                           .padding()
                           .background(
                               ui::RoundedRectangle(10, ui::CornerStyle::continuous).fill(ui::Color::blue())))
                       .padding(ui::Edge::horizontal, 20)
                       .padding(ui::Edge::bottom, 5),
               })
        .padding()
        .background(ui::RoundedRectangle(10, ui::CornerStyle::continuous).fill(ui::Color::white()))
        .shadow(profileform::cardShadow())
        .padding(ui::EdgeInsets{1, 30, 120, 30});
}

} // namespace nimbora
