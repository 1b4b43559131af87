#pragma once

#include "runloop/Task.hpp"
#include "service/Models.hpp"
#include "store/SQliteLogin.hpp"
#include "ui/View.hpp"

#include <coroutine>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// The loaders of the logged-in user's records: each fetch reads the stored user off the main thread,
// asks its endpoint for that user's records and publishes the decoded list, or an error text, on
// the main thread. A fetch counts in requestsInFlight() from its start until it has published. Owner screens hold one as a state object and start a fetch when they appear:
//
//   ui::StateObject<NotificationUrl> cateFetcher;
//   ... .onAppear([loader = cateFetcher.get()] { runloop::spawn(loader->fetchNotifications()); })
namespace nimbora {

template <class Record>
class RecordLoader : public ui::ObservableObject, public std::enable_shared_from_this<RecordLoader<Record>> {
public:
    // The loader's own connection, used only by its fetches, one fetch at a time.
    std::shared_ptr<SQliteLogin> loginProfileTable = std::make_shared<SQliteLogin>();
    // The records of the last reply that decoded.
    ui::Published<std::vector<Record>> items{this};
    // The error of the last failed fetch; a later success leaves it in place.
    ui::Published<std::optional<std::string>> errorMessage{this};

protected:
    using Endpoint = const std::string& (*)();
    RecordLoader(Endpoint endpointURL, std::string fixedQueryTail = {})
        : endpoint(endpointURL), tail(std::move(fixedQueryTail)) {}

    // Call on the main thread. Completes once its one change has been applied there. Fetches of one
    // loader run one after the other, in call order; every call sends its own request.
    runloop::Task<void> fetch();

private:
    struct Turn;
    Turn turn();
    void endTurn();
    std::string addressText();

    Endpoint endpoint;
    std::string tail;
    std::string checksuburl; // the last stored user's id; written only by the fetch in its turn
    bool fetching = false;   // main thread
    std::deque<std::coroutine_handle<>> waiting;
};

extern template class RecordLoader<NotificationModel>;
extern template class RecordLoader<ProfileSubModel>;
extern template class RecordLoader<ProfileMedModel>;
extern template class RecordLoader<ProfileMedDetailsModel>;

// The user's notifications (notification.php).
class NotificationUrl : public RecordLoader<NotificationModel> {
public:
    NotificationUrl();
    runloop::Task<void> fetchNotifications() { return fetch(); }
};

// The user's subscriptions (checksubscription.php).
class ProfileSubscriptiontUrl : public RecordLoader<ProfileSubModel> {
public:
    ProfileSubscriptiontUrl();
    runloop::Task<void> fetchSubscriptions() { return fetch(); }
};

// The summary of the user's medical condition (checkmedical.php).
class ProfileMedicalUrl : public RecordLoader<ProfileMedModel> {
public:
    ProfileMedicalUrl();
    runloop::Task<void> fetchMedical() { return fetch(); }
};

// The medical details stored at the service (checkmedicaldetails.php). The service wants every
// field key in the query; the loader sends each as "0".
class ProfileMedicalDetailsUrl : public RecordLoader<ProfileMedDetailsModel> {
public:
    static constexpr const char* queryTail =
        "&conditionstatus=0&conditionname=0&emergencycontact=0&phonenumber=0"
        "&relationship=0&weight=0&height=0&smoker=0&smokerstatus=0&moredetails=0";
    ProfileMedicalDetailsUrl();
    runloop::Task<void> fetchMedicalDetails() { return fetch(); }
};

} // namespace nimbora
