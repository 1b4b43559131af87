/*
 * Checks the medical form, looks up the stored user and sends the form's values in one request. A
 * failed check ends in an alert and no request. The reply goes to the handler from
 * handleSaveResponse, which gets bindings to the loading flag, the alert text and the response
 * code, and reports through the same alert flag as the check.
 */
#include "ProfileForm.hpp"
#include "profile/ProfileMedicalView.hpp"
#include "service/Endpoints.hpp"
#include "service/RequestForm.hpp"

namespace nimbora {

void ProfileMedicalView::saveMedicalDetails() const {
    isLoading = true;
    if (conditionname->empty() || emergencycontact->empty() || mobilenumber->empty() || weight->empty() ||
        height->empty()) {
        alertMessage = "All fields are required";
        // No request goes out on this path, so no reply will come and loading has to end here.
        isLoading = false;
        showingAlert = true;
        return;
    }
    const std::optional<User> user = profileform::storedUser(*loginProfileTable);
    sendRequest(saveMedicalURL(),
                {
                    // Encoded too, so a stored id can never add pairs to the query.
                    {"userid", user ? user->userid : ""},
                    {"conditionstatus", *condition},
                    {"conditionname", *conditionname},
                    {"emergencycontact", *emergencycontact},
                    {"phonenumber", *mobilenumber},
                    {"relationship", *relationship},
                    {"weight", *weight},
                    {"height", *height},
                    {"smokerstatus", *selectedCategory},
                    {"smoker", *smokingstatus},
                    {"moredetails", *moredetails},
                },
                handleSaveResponse());
}

ReplyHandler ProfileMedicalView::handleSaveResponse() const {
    return alertReplyHandler(profileform::replyState(*this, showingAlert.binding()));
}

} // namespace nimbora
