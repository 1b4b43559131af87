/*
 * Runs two requests of the profile screen, feedback and logout, and builds the cards that start
 * them. Their reply handlers write into state the two flows share, such as isLoading, alertMessage
 * and responseCode, while separate flags keep their alerts apart. The follow-up steps are methods
 * of their own: clearFeedback empties the box, and finishLogout clears the store and switches to
 * the login screen, but only when a response code is present.
 */
#include "ProfileForm.hpp"
#include "common/RootSwitch.hpp"
#include "foundation/Console.hpp"
#include "profile/CardView.hpp"
#include "profile/ProfileView.hpp"
#include "service/Endpoints.hpp"
#include "service/RequestForm.hpp"

namespace nimbora {

void ProfileView::sendFeedback() const {
    isLoading = true;
    const std::optional<User> user = profileform::storedUser(*loginProfileTable);
    const std::string userid = user ? user->userid : "";
    // An empty box and a missing user are refused alike. A store without rows has become an empty
    // userid above, so one test covers both no row and a row without an id.
    if (feedbacks->empty() || userid.empty()) {
        alertMessage = "Please fill in your feedback";
        isLoading = false;
        showingAlert = true;
        return;
    }
    const std::vector<QueryPair> query = {{"userid", userid}, {"deviceos", "iOS"}, {"feedback", *feedbacks}};
    foundation::console(requestURLText(feedbacksURL(), query));
    sendRequest(feedbacksURL(), query, handleFeedbackResponse());
}

ReplyHandler ProfileView::handleFeedbackResponse() const {
    return alertReplyHandler(profileform::replyState(*this, showingAlert.binding()));
}

// Whatever the alert said, the box starts empty again.
void ProfileView::clearFeedback() const {
    feedbacks = "";
}

void ProfileView::logout() const {
    isLoading = true;
    // Nothing local is deleted here, so a logout that fails leaves the stored user in place.
    const std::vector<QueryPair> query = {{"userid", *useriddata}};
    foundation::console("VALUE -- " + requestURLText(logoutURL(), query));
    sendRequest(logoutURL(), query, handleLogoutResponse());
}

ReplyHandler ProfileView::handleLogoutResponse() const {
    // Raises showingAlert1 and not showingAlert, which lets the logout alert have an OK step of
    // its own.
    return alertReplyHandler(profileform::replyState(*this, showingAlert1.binding()));
}

void ProfileView::finishLogout() const {
    // Any code, "0" included, means the service took the logout.
    if (responseCode->empty()) {
        return;
    }
    // The rows go first, so the login screen starts with no stored user to read.
    loginProfileTable->deleteAll();
    showLoginRoot();
}

ui::Node ProfileView::feedbackCard() const {
    const ProfileView self = *this;
    // Taken once when the card is built, so the prompt comes or goes at the next build, while the
    // editor writes straight through the binding.
    const bool empty = feedbacks->empty();
    const ui::Binding<std::string> text = feedbacks.binding();
    return ui::view<CardView>([self, empty, text] {
        return ui::VStack({.alignment = ui::HorizontalAlignment::leading, .spacing = 5},
                          {
                              ui::Text("Share Feedback")
                                  .font(ui::Font::system(15, ui::FontWeight::bold))
                                  .foregroundColor(ui::Color::black()),
                              ui::when(empty, ui::Text("Please share your feedback")
                                                  .foregroundColor(ui::Color::gray())
                                                  .font(ui::Font::system(16))
                                                  .padding(ui::Edge::vertical, 8)
                                                  .padding(ui::Edge::horizontal, 4)),
                              profileform::bordered(ui::TextEditor(text).frame({.height = 80})),
                              profileform::wideButton("Send", [self] { self.sendFeedback(); })
                                  .padding(ui::Edge::horizontal, 10)
                                  .padding(ui::Edge::horizontal, 10)
                                  .padding(ui::Edge::top, 10),
                          })
            .padding()
            .foregroundColor(ui::Color::black())
            .padding(ui::Edge::horizontal, 16)
            .frame({.maxWidth = ui::infinity, .alignment = ui::Alignment::leading});
    });
}

ui::Node ProfileView::logoutCard() const {
    const ProfileView self = *this;
    return ui::view<CardView>([self] {
        return ui::Button([self] { self.logout(); },
                          ui::VStack({ui::Text("Logout")
                                          .font(ui::Font::system(18, ui::FontWeight::bold))
                                          .foregroundColor(ui::Color::black())
                                          .frame({.maxWidth = ui::infinity})
                                          .multilineTextAlignment(ui::TextAlignment::center)})
                              .padding(15));
    });
}

} // namespace nimbora
