#pragma once

#include "profile/ProfileLoaders.hpp"
#include "service/ReplyAlert.hpp"
#include "store/SQliteLogin.hpp"
#include "ui/View.hpp"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace nimbora {

// The profile summary: the user's picture and name, cards summarising the personal details,
// subscriptions and medical condition (each opening its editor), the feedback box and logout.
// The subscription and medical summaries are fetched anew each time the screen appears.
struct ProfileView {
    ui::State<std::string> responseCode{""};
    std::shared_ptr<SQliteLogin> loginProfileTable = std::make_shared<SQliteLogin>();
    ui::State<std::string> s_type{"Guest User"};
    ui::State<std::string> s_category{"None"};
    ui::State<std::string> s_status{"Account Not Active"};
    ui::StateObject<ProfileSubscriptiontUrl> profileSub{makeSubscriptionLoader};
    ui::StateObject<ProfileMedicalUrl> profileMed{makeMedicalLoader};
    ui::State<std::string> feedbacks{""};
    ui::State<bool> isLoading{false};
    ui::State<bool> showingAlert{false};
    ui::State<bool> showingAlert1{false};
    ui::State<std::string> testData{"Try again please!"};
    ui::State<std::string> alertMessage{""};
    ui::State<std::string> responseMessage{""};
    ui::State<std::string> useriddata{""};

    static std::shared_ptr<ProfileSubscriptiontUrl> makeSubscriptionLoader();
    static std::shared_ptr<ProfileMedicalUrl> makeMedicalLoader();

    ui::Node body() const;
    void handleAppear() const;

    // Feedback and logout.
    void sendFeedback() const;
    ReplyHandler handleFeedbackResponse() const;
    void clearFeedback() const;
    void logout() const;
    ReplyHandler handleLogoutResponse() const;
    void finishLogout() const;

private:
    ui::Node cards(const std::optional<User>& user) const;
    ui::Node headerCard(const std::optional<User>& user) const;
    ui::Node profileInformationCard(const std::optional<User>& user) const;
    ui::Node subscriptionCard() const;
    ui::Node medicalCard() const;
    ui::Node feedbackCard() const;
    ui::Node logoutCard() const;
};

} // namespace nimbora
