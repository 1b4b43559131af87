/*
 * Runs the four profile loaders against a scripted server and checks the query they send and what
 * items and errorMessage hold afterwards. Rules shared by the loaders are tested over the table
 * from allKinds(); reply handling is tested on single loaders. A test scripts the reply and stores
 * the user first, then spawns the fetch and settles the host, because the fetch reads both while
 * it runs.
 */
#include "support/ScreenTest.hpp"
#include "profile/ProfileLoaders.hpp"
#include "service/RequestForm.hpp"
#include "store/SQliteLogin.hpp"
#include "profile/ProfileLoaders.hpp"
#include "runloop/Task.hpp"

#include <functional>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace nimbora {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::Optional;
using ::testing::StartsWith;

// Starts with an ampersand so that it can be appended directly to the user id in the expected
// query.
constexpr const char* medicalTail = "&conditionstatus=0&conditionname=0&emergencycontact=0&phonenumber=0"
                                    "&relationship=0&weight=0&height=0&smoker=0&smokerstatus=0&moredetails=0";

// One loader kind: its endpoint and a fresh loader's fetch.
struct LoaderKind {
    std::string endpoint;
    // Expected text after the user id; empty for the loaders that send nothing but the id.
    std::string tail;
    // Works in two steps: the first call creates a loader, the second starts its fetch. So
    // k.make()() uses a loader that has no earlier user id to fall back on.
    std::function<std::function<runloop::Task<void>()>()> make;
};

// Loader and fetch method are template arguments, so the lambda needs no capture and one function
// serves all four types.
template <class Loader, runloop::Task<void> (Loader::*fetch)()>
LoaderKind kind(std::string endpoint, std::string tail = {}) {
    return {std::move(endpoint), std::move(tail), [] {
                auto loader = std::make_shared<Loader>();
                // The captured pointer keeps the loader alive as long as this function object. In
                // run(k.make()()) that temporary lives until run() has returned, so the loader
                // outlasts its fetch.
                return std::function<runloop::Task<void>()>([loader] { return ((*loader).*fetch)(); });
            }};
}

const std::vector<LoaderKind>& allKinds() {
    static const std::vector<LoaderKind> kinds = {
        kind<NotificationUrl, &NotificationUrl::fetchNotifications>("notification.php"),
        kind<ProfileSubscriptiontUrl, &ProfileSubscriptiontUrl::fetchSubscriptions>("checksubscription.php"),
        kind<ProfileMedicalUrl, &ProfileMedicalUrl::fetchMedical>("checkmedical.php"),
        kind<ProfileMedicalDetailsUrl, &ProfileMedicalDetailsUrl::fetchMedicalDetails>(
            "checkmedicaldetails.php", medicalTail),
    };
    return kinds;
}

class Loaders : public testing::ScreenTest {
protected:
    // Gives the endpoints a well-formed empty reply, so a test only scripts those whose content
    // matters to it. The empty view is there because the loaders need a host to run in, not a
    // screen.
    void SetUp() override {
        ScreenTest::SetUp();
        for (const LoaderKind& k : allKinds())
            script(k.endpoint, "[]");
        show(ui::EmptyView());
    }

    // Returns only after the host has settled, so callers can check queries and published values
    // right away.
    void run(runloop::Task<void> task) {
        runloop::spawn(std::move(task));
        host->settle();
    }
};

TEST_F(Loaders, everyLoaderAsksForTheLastStoredUserWithTheIdEncoded) {
    storeUser("12");
    storeUser("34 x");
    for (const LoaderKind& k : allKinds()) {
        run(k.make()());
        // The later row wins over user 12, and its space is encoded: "34 x" becomes 34%20x.
        EXPECT_THAT(queriesTo(k.endpoint), ElementsAre("userid=34%20x" + k.tail)) << k.endpoint;
    }
}

TEST_F(Loaders, withoutAStoredUserTheRequestCarriesAnEmptyIdOrThePreviousOne) {
    for (const LoaderKind& k : allKinds()) {
        run(k.make()());
        EXPECT_THAT(queriesTo(k.endpoint), ElementsAre("userid=" + k.tail)) << k.endpoint;
    }
    // One loader is kept across both fetches here, unlike in the loop above, to show what it
    // remembers.
    auto loader = std::make_shared<NotificationUrl>();
    storeUser("7");
    run(loader->fetchNotifications());
    SQliteLogin().deleteAll();
    run(loader->fetchNotifications());
    // The first entry comes from the loop above. The third was sent after the table had been
    // emptied, so the loader reused the 7 from its previous fetch.
    EXPECT_THAT(queriesTo("notification.php"), ElementsAre("userid=", "userid=7", "userid=7"));
}

TEST_F(Loaders, publishesGoodRepliesAndOnlyTheErrorOfBadOnes) {
    storeUser("12");
    auto loader = std::make_shared<ProfileSubscriptiontUrl>();
    // The second record has an additional key, which must not make the reply fail.
    script("checksubscription.php",
           R"([{"id":"1","type":"Premium","package":"Fitness enthusiasts","status":"Active"},
                                        {"id":"2","type":"Freemium","package":"None","status":"Expired","extra":"x"}])");
    run(loader->fetchSubscriptions());
    ASSERT_EQ(loader->items->size(), 2u);
    EXPECT_EQ(loader->items.get()[0].type, "Premium");
    EXPECT_EQ(loader->items.get()[1].status, "Expired");
    EXPECT_EQ(loader->errorMessage.get(), std::nullopt);
    // Taken as a copy, so the later comparisons are against the list as it was before the bad
    // replies.
    const auto loaded = loader->items.get();

    // One record without a key fails the whole reply.
    script("checksubscription.php",
           R"([{"id":"3","type":"Premium","package":"x","status":"Active"},{"id":"4","type":"x"}])");
    // Record 4 lacks package and status, so record 3 is not published either, although it is
    // complete.
    run(loader->fetchSubscriptions());
    EXPECT_THAT(loader->errorMessage.get(), Optional(StartsWith("Failed to fetch data: ")));
    EXPECT_EQ(loader->items.get(), loaded);

    server().script(path("checksubscription.php"), {.dropConnection = true});
    run(loader->fetchSubscriptions());
    EXPECT_THAT(loader->errorMessage.get(),
                Optional(std::string("Failed to fetch data: The network connection was lost.")));
    EXPECT_EQ(loader->items.get(), loaded);

    // An empty array empties the list; the old error stays.
    script("checksubscription.php", "[]");
    run(loader->fetchSubscriptions());
    EXPECT_THAT(loader->items.get(), IsEmpty());
    EXPECT_THAT(loader->errorMessage.get(), Optional(StartsWith("Failed to fetch data: ")));
}

TEST_F(Loaders, anErrorStatusWithAListIsAReply) {
    auto loader = std::make_shared<ProfileMedicalUrl>();
    server().script(
        path("checkmedical.php"),
        {.status = 500, .body = R"([{"id":"9","conditionstatus":"Yes","conditionname":"Asthma"}])"});
    // The body decides, not the status: a 500 with a readable list is published like any other
    // reply. No user is stored, which does not stop the fetch.
    run(loader->fetchMedical());
    EXPECT_THAT(loader->items.get(), ElementsAre(ProfileMedModel{"9", "Yes", "Asthma"}));
}

TEST_F(Loaders, overlappingFetchesOfOneLoaderEachSendTheirRequest) {
    storeUser("12");
    auto loader = std::make_shared<NotificationUrl>();
    script(
        "notification.php",
        R"([{"id":"1","userid":"12","topic":"Ozone","message":"High","readmessage":"0","posteddate":"2024-05-01"}])");
    // Both fetches are spawned before the host settles, so the second starts while the first is
    // unfinished. It must neither be dropped nor merged with it.
    runloop::spawn(loader->fetchNotifications());
    runloop::spawn(loader->fetchNotifications());
    host->settle();
    EXPECT_THAT(queriesTo("notification.php"), ElementsAre("userid=12", "userid=12"));
    // Both replies carry the same record, and the size of 1 shows that a reply replaces the list
    // instead of adding to it.
    ASSERT_EQ(loader->items->size(), 1u);
    EXPECT_EQ(loader->items.get()[0].topic, "Ozone");
    EXPECT_EQ(requestsInFlight(), 0u);
}

} // namespace
} // namespace nimbora
