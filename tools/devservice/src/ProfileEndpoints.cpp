/*
 * Serves the lists the app loads for a user and stores the medical details and feedback the user
 * sends. The four loading handlers differ only in the Store method and the JSON converter they
 * pass to listFor. The two saving handlers check that the needed keys are present, then that the
 * account exists, then the contents, and write to the store last, so a refused request changes
 * nothing. profileRoutes ties the paths to the handlers.
 */
#include "Endpoints.hpp"
#include "TextRules.hpp"

#include <stdexcept>

namespace devservice {

namespace {

constexpr std::size_t maxFeedbackLength = 2000;

// The loaders' requests carry only the user id. An unknown id has no records, which the app shows as such.
template <class Records> Reply listFor(Context& c, const Query& q, Records (Store::*load)(const std::string&),
                                       nlohmann::json (*toJson)(const typename Records::value_type&)) {
    if (q.missing({"userid"}))
        return badRequest("The request lacks the value userid");
    // Made an array explicitly, so that a user without records gets [] and not null.
    nlohmann::json list = nlohmann::json::array();
    for (const auto& record : (c.store.*load)(q["userid"]))
        list.push_back(toJson(record));
    return {200, list};
}

nlohmann::json notificationJson(const Notification& n) {
    return {{"id", n.id},           {"userid", n.userid},           {"topic", n.topic},
            {"message", n.message}, {"readmessage", n.readmessage}, {"posteddate", n.posteddate}};
}

nlohmann::json subscriptionJson(const Subscription& s) {
    return {{"id", s.id}, {"type", s.type}, {"package", s.package}, {"status", s.status}};
}

const std::string& medicalValue(const MedicalDetails& d, std::string_view field) {
    for (std::size_t i = 0; i < medicalFields.size(); ++i) {
        // One side is a string_view, so this compares the text and not the pointers.
        if (medicalFields[i] == field)
            return d.values[i];
    }
    // Reached only when the code asks for a name that medicalFields lacks, which is a programming
    // mistake and not bad input.
    throw std::logic_error("no medical field " + std::string(field));
}

nlohmann::json medicalDetailsJson(const MedicalDetails& d) {
    nlohmann::json record{{"id", d.id}, {"userid", d.userid}};
    // Index i names the same field in medicalFields and in values, so a field added to the list
    // appears here without further change.
    for (std::size_t i = 0; i < medicalFields.size(); ++i)
        record[medicalFields[i]] = d.values[i];
    record["scode"] = "1";
    record["messageresponse"] = "Medical details found";
    return record;
}

nlohmann::json medicalSummaryJson(const MedicalDetails& d) {
    return {{"id", d.id},
            {"conditionstatus", medicalValue(d, "conditionstatus")},
            {"conditionname", medicalValue(d, "conditionname")}};
}

Reply notifications(Context& c, const Query& q) { return listFor(c, q, &Store::notifications, notificationJson); }
Reply subscriptions(Context& c, const Query& q) { return listFor(c, q, &Store::subscriptions, subscriptionJson); }
// The form's request also carries placeholder values; they must never overwrite what the user saved.
Reply medicalDetails(Context& c, const Query& q) { return listFor(c, q, &Store::medicalDetails, medicalDetailsJson); }
// Loads the same record as medicalDetails but sends only its id and the condition's status and
// name.
Reply medicalSummary(Context& c, const Query& q) { return listFor(c, q, &Store::medicalDetails, medicalSummaryJson); }

Reply saveMedical(Context& c, const Query& q) {
    if (q.missing({"userid"}))
        return badRequest("The request lacks the value userid");
    // The id stays empty; the record is tied to the user by userid alone.
    MedicalDetails details{"", q["userid"], {}};
    for (std::size_t i = 0; i < medicalFields.size(); ++i) {
        // All ten fields must be present, even those that may be blank, so an incomplete request
        // cannot blank out a saved value.
        if (q.missing({medicalFields[i]}))
            return badRequest(std::string("The request lacks the value ") + medicalFields[i]);
        details.values[i] = q[medicalFields[i]];
    }
    if (!c.store.account(details.userid))
        return alertReply("", "Your account was not found. Please log in again.");
    // Only these five must have content. The other five, such as relationship and moredetails, may
    // be sent empty.
    for (const char* required : {"conditionname", "emergencycontact", "phonenumber", "weight", "height"}) {
        if (isBlank(q[required]))
            return alertReply("", "All fields are required");
    }
    c.store.saveMedicalDetails(details, c.today());
    return alertReply("1", "Your medical details have been saved");
}

Reply feedback(Context& c, const Query& q) {
    // deviceos has to be present but may be empty, while feedback is also checked for content
    // below.
    if (auto key = q.missing({"userid", "deviceos", "feedback"}))
        return badRequest("The request lacks the value " + *key);
    if (!c.store.account(q["userid"]))
        return alertReply("", "Please log in to send feedback");
    if (isBlank(q["feedback"]))
        return alertReply("", "Please fill in your feedback");
    // A text of exactly 2000 bytes still passes.
    if (q["feedback"].size() > maxFeedbackLength)
        return alertReply("", "Your feedback is too long; please keep it under " +
                                  std::to_string(maxFeedbackLength) + " characters");
    c.store.addFeedback(q["userid"], q["deviceos"], q["feedback"], c.today());
    return alertReply("1", "Thank you for your feedback");
}

} // namespace

// The entries leave refuse at its default, badRequest.
std::vector<Route> profileRoutes() {
    return {{servicePath + "notification.php", notifications},
            {servicePath + "checksubscription.php", subscriptions},
            {servicePath + "checkmedicaldetails.php", medicalDetails},
            {servicePath + "checkmedical.php", medicalSummary},
            {servicePath + "savemedical.php", saveMedical},
            {servicePath + "feedbacks.php", feedback}};
}

} // namespace devservice
