/*
 * Exercises the account-related endpoints through the service fixture: notifications,
 * subscription, medical details and feedback. Tests register a user first and pass the returned
 * user id to later requests. Replies are arrays of records, where an empty array means nothing was
 * found and a save reports success with id "1" and refusal with an empty id. Where a refusal must
 * leave no trace, the test reads the table's column directly as well.
 */
#include "ServiceFixture.hpp"

namespace devservice::test {

namespace {

// The keys of a full medical record: the form's own fields plus id, scode and messageresponse.
const std::initializer_list<const char*> medicalDetailsKeys = {
    "id",     "userid", "conditionstatus", "conditionname", "emergencycontact", "phonenumber",    "relationship",
    "weight", "height", "smokerstatus",    "smoker",        "moredetails",      "scode",          "messageresponse"};

// A complete, valid form. Tests change single fields of it, and its entries also serve as the
// expected values when the record is read back.
httplib::Params medicalForm(const std::string& userid) {
    return {{"userid", userid},
            {"conditionstatus", "Yes"},
            {"conditionname", "Asthma"},
            {"emergencycontact", "Jörg Lee"},
            {"phonenumber", "0700 123"},
            {"relationship", "Sibling"},
            {"weight", "60"},
            {"height", "5.6"},
            {"smokerstatus", "Smoker"},
            {"smoker", "11-19 Average"},
            {"moredetails", "Provide more details of the medical condition"}};
}

// The medical form's loader sends placeholder zeros besides the user id.
httplib::Params detailsQuery(const std::string& userid) {
    // Only the user id may select the record. The zeros must not act as filters, or the lookup
    // after a save would find nothing.
    httplib::Params query{{"userid", userid}};
    for (const char* key : {"conditionstatus", "conditionname", "emergencycontact", "phonenumber", "relationship",
                            "weight", "height", "smoker", "smokerstatus", "moredetails"})
        query.emplace(key, "0");
    return query;
}

} // namespace

TEST_F(ServiceTest, NewAccountHasAWelcomeNotificationAndTheFreePlan) {
    std::string id = registerAndLogin("ann@example.com")["userid"];
    auto notes = service("notification.php", {{"userid", id}});
    expectRecords(notes.body, {"id", "userid", "topic", "message", "readmessage", "posteddate"});
    // Asserted, not just expected, because indexing into an empty array below would not be valid.
    ASSERT_EQ(notes.body.size(), 1u);
    EXPECT_EQ(notes.body[0]["userid"], id);
    EXPECT_EQ(notes.body[0]["topic"], "Welcome to Nimbora");
    // The welcome text addresses the user by name.
    EXPECT_NE(notes.body[0]["message"].get<std::string>().find("Ann Lee"), std::string::npos);
    EXPECT_EQ(notes.body[0]["posteddate"], "2025-12-06");

    auto plans = service("checksubscription.php", {{"userid", id}});
    expectRecords(plans.body, {"id", "type", "package", "status"});
    ASSERT_EQ(plans.body.size(), 1u);
    EXPECT_EQ(plans.body[0]["type"], "Freemium");
    EXPECT_EQ(plans.body[0]["status"], "Active");
}

TEST_F(ServiceTest, RecordsOfOneUserStayTheirs) {
    std::string ann = registerAndLogin("ann@example.com")["userid"];
    // The second account gets its own welcome message, so a query that ignored the user id would
    // return two notifications for the first user.
    registerAndLogin("bob@example.com");
    EXPECT_EQ(service("notification.php", {{"userid", ann}}).body.size(), 1u);
    for (const char* endpoint : {"notification.php", "checksubscription.php", "checkmedical.php"}) {
        // An empty user id is answered with status 200 and an empty list, not with an error and
        // not with other users' records.
        auto reply = service(endpoint, {{"userid", ""}});
        EXPECT_EQ(reply.status, 200) << endpoint;
        EXPECT_EQ(reply.body, nlohmann::json::array()) << endpoint;
    }
}

TEST_F(ServiceTest, SavedMedicalDetailsComeBackThroughBothChecks) {
    std::string id = registerAndLogin("ann@example.com")["userid"];
    // Before the first save both checks must return an empty array, which shows that later results
    // come from the save.
    EXPECT_EQ(service("checkmedicaldetails.php", detailsQuery(id)).body, nlohmann::json::array());
    EXPECT_EQ(service("checkmedical.php", {{"userid", id}}).body, nlohmann::json::array());

    auto saved = service("savemedical.php", medicalForm(id));
    expectRecords(saved.body, {"id", "message"});
    EXPECT_EQ(saved.body[0]["id"], "1");

    auto details = service("checkmedicaldetails.php", detailsQuery(id));
    expectRecords(details.body, medicalDetailsKeys);
    ASSERT_EQ(details.body.size(), 1u);
    // The reply uses the form's field names, so each submitted pair can be looked up directly. The
    // name with an umlaut also proves that non-ASCII text survives the round trip.
    for (const auto& [key, value] : medicalForm(id))
        EXPECT_EQ(details.body[0][key], value) << key;
    EXPECT_EQ(details.body[0]["scode"], "1");

    auto summary = service("checkmedical.php", {{"userid", id}});
    expectRecords(summary.body, {"id", "conditionstatus", "conditionname"});
    EXPECT_EQ(summary.body[0]["conditionname"], "Asthma");
    // Both endpoints must refer to the same stored row.
    EXPECT_EQ(summary.body[0]["id"], details.body[0]["id"]);

    // Saving again replaces the one record.
    auto changed = medicalForm(id);
    // Params is a multimap: emplace alone would add a second conditionname beside the old one, so
    // the old entry has to go first.
    changed.erase("conditionname");
    changed.emplace("conditionname", "Hay fever");
    service("savemedical.php", changed);
    auto again = service("checkmedical.php", {{"userid", id}});
    ASSERT_EQ(again.body.size(), 1u);
    EXPECT_EQ(again.body[0]["conditionname"], "Hay fever");
}

TEST_F(ServiceTest, MedicalSaveNeedsTheRequiredFieldsAndAKnownUser) {
    std::string id = registerAndLogin("ann@example.com")["userid"];
    auto blank = medicalForm(id);
    // The field is still sent, but empty, which must be refused just as clearly as a missing
    // value.
    blank.erase("weight");
    blank.emplace("weight", "");
    EXPECT_EQ(service("savemedical.php", blank).body[0]["message"], "All fields are required");
    // The id has the form of a real one, 32 hex digits, but belongs to no account.
    auto stranger = service("savemedical.php", medicalForm("ffffffffffffffffffffffffffffffff"));
    EXPECT_EQ(stranger.body[0]["id"], "");
    // Neither the blank form nor the stranger's may have left a row.
    EXPECT_TRUE(column("medical", "userid").empty());
}

TEST_F(ServiceTest, FeedbackIsKeptForKnownUsers) {
    std::string id = registerAndLogin("ann@example.com")["userid"];
    auto sent = service("feedbacks.php", {{"userid", id}, {"deviceos", "iOS"}, {"feedback", "Great app"}});
    expectRecords(sent.body, {"id", "message"});
    EXPECT_EQ(sent.body[0]["id"], "1");
    EXPECT_EQ(column("feedback", "feedback"), std::vector<std::string>{"Great app"});

    struct Case {
        std::string userid, feedback;
    };
    // One case each for text of blanks only, an empty user id, and a text of 2001 characters. The
    // failure message prints the length, 2, 5 or 2001, to tell them apart without dumping the
    // text.
    for (const auto& [userid, text] : {Case{id, "  "}, Case{"", "Hello"}, Case{id, std::string(2001, 'x')}}) {
        auto refused = service("feedbacks.php", {{"userid", userid}, {"deviceos", "iOS"}, {"feedback", text}});
        expectRecords(refused.body, {"id", "message"});
        EXPECT_EQ(refused.body[0]["id"], "") << text.size();
    }
    // Only the accepted feedback from the start of the test remains.
    EXPECT_EQ(column("feedback", "feedback").size(), 1u);
}

} // namespace devservice::test
