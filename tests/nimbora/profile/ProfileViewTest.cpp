/*
 * Tests the profile screen against scripted server replies and a local user store: the summary
 * cards, the feedback box, logout, and the way in from the home shell. A test first stores a user
 * and replaces any reply it cares about, then shows the screen, acts on it and settles so that
 * replies arrive. Results are read from the visible texts, the alert, the console, the recorded
 * queries and the stored users. Feedback and logout share the reply state behind the alert, so
 * what one leaves there can decide what the other does.
 */
#include "profile/ProfileView.hpp"

#include "support/ScreenTest.hpp"
#include "profile/ProfileLoaders.hpp"
#include "service/RequestForm.hpp"
#include "store/SQliteLogin.hpp"
#include "app/HomeView.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <string>

namespace nimbora {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::StartsWith;

class Profile : public testing::ScreenTest {
protected:
    // Scripts default replies for the requests these tests trigger most. Empty lists make the
    // subscription and medical cards show their fallback lines. A test can script the same file
    // name again, and the later reply is the one served from then on.
    void SetUp() override {
        ScreenTest::SetUp();
        script("checksubscription.php", "[]");
        script("checkmedical.php", "[]");
        script("feedbacks.php", R"([{"id":"1","message":"Thanks for your feedback"}])");
        script("logout.php", R"([{"id":"0","message":"Logged out"}])");
    }

    // Left to each test rather than done in SetUp, because the stored user and the special replies
    // have to be in place before the screen loads.
    void showProfile() { show(ui::NavigationView(ui::view<ProfileView>())); }

    // The lines of a summary card, title first.
    std::vector<std::string> linesOf(const std::string& title) const {
        std::vector<std::string> lines;
        for (const auto& link : host->findAll({.role = ui::Role::link})) {
            const auto texts = host->findAll(link, {.role = ui::Role::text});
            // A card is recognised by its first text, so a link that merely mentions the title
            // further down is passed over. If no card matches, the result is an empty list, which
            // an ElementsAre on the title reports as a failure.
            if (texts.empty() || texts.front().text() != title)
                continue;
            for (const auto& text : texts)
                lines.push_back(text.text());
        }
        return lines;
    }

    void typeFeedback(const std::string& text) { host->type({.role = ui::Role::textEditor}, text); }

    // Settling after the tap lets the reply come in, so the caller can look at the alert or the
    // console straight away.
    void tapAndSettle(const std::string& button) {
        host->tap({.role = ui::Role::button, .text = button});
        host->settle();
    }

    // The greeting text stands for the login screen as a whole.
    bool onLoginScreen() const { return host->exists({.text = "Welcome Back!"}); }
};

TEST_F(Profile, showsTheLastStoredUserAndTheFallbackSummaries) {
    // Two rows are stored so that the test can tell the last one from the first. The second is
    // inserted directly because its email and birth date are checked below.
    storeUser("12", "First Row", "1");
    SQliteLogin().insert("34", "Ann Mwangi", "0", "ann@example.com", "1990-07-15", "2", "2024-01-02");
    showProfile();
    EXPECT_TRUE(host->exists({.text = "Ann Mwangi"}));
    EXPECT_FALSE(host->exists({.text = "First Row"}));
    EXPECT_THAT(linesOf("My Profile Information"),
                ElementsAre("My Profile Information", "Email : ann@example.com", "Gender : Female",
                            "Date Of Birth: 1990-07-15"));
    EXPECT_THAT(linesOf("Subscription"), ElementsAre("Subscription", "Type: Guest User", "Category: None",
                                                     "Subscription Status: Account Not Active"));
    EXPECT_THAT(
        linesOf("Medical Condition"),
        ElementsAre("Medical Condition", "Have a condition: Not Provided", "Condition: Not Provided"));
    // The medical summary is asked for after the subscriptions.
    const auto all = server().requests();
    // Collects the paths requested from index requestsBefore onwards, so earlier traffic does not
    // count. ElementsAre then fixes both the order and the absence of further requests.
    std::vector<std::string> order;
    for (std::size_t i = requestsBefore; i < all.size(); ++i)
        order.push_back(all[i].path);
    EXPECT_THAT(order, ElementsAre(path("checksubscription.php"), path("checkmedical.php")));
    // The id comes from the last row, 34, and not from the first row, 12.
    EXPECT_THAT(queriesTo("checkmedical.php"), ElementsAre("userid=34"));
    snapshot("profile");
}

TEST_F(Profile, genderCodesShowAsNames) {
    // Just 1 and 2 have names of their own. The other codes tried, 0, 3 and the empty text, end up
    // as Others.
    const std::vector<std::pair<std::string, std::string>> cases = {{"1", "Gender : Male"},
                                                                    {"2", "Gender : Female"},
                                                                    {"0", "Gender : Others"},
                                                                    {"3", "Gender : Others"},
                                                                    {"", "Gender : Others"}};
    for (const auto& [code, line] : cases) {
        // The store is emptied on each round so that the row with the code under test is the
        // single one there.
        SQliteLogin().deleteAll();
        storeUser("12", "Ann Mwangi", code);
        showProfile();
        // The quotes around the code keep the empty one visible in a failure message.
        EXPECT_TRUE(host->exists({.text = line})) << "code '" << code << "'";
    }
}

TEST_F(Profile, loadedRecordsReplaceTheFallbackLines) {
    storeUser("12");
    // Two records in one reply: the card lists three lines for each, in reply order, so six lines
    // follow the title.
    script("checksubscription.php",
           R"([{"id":"1","type":"Premium","package":"Fitness enthusiasts","status":"Active"},
               {"id":"2","type":"Freemium","package":"General public","status":"Expired"}])");
    script("checkmedical.php", R"([{"id":"5","conditionstatus":"Yes","conditionname":"Asthma"}])");
    showProfile();
    EXPECT_THAT(linesOf("Subscription"),
                ElementsAre("Subscription", "Type: Premium", "Category: Fitness enthusiasts",
                            "Subscription Status: Active", "Type: Freemium", "Category: General public",
                            "Subscription Status: Expired"));
    EXPECT_THAT(linesOf("Medical Condition"),
                ElementsAre("Medical Condition", "Have a condition: Yes", "Condition: Asthma"));

    // Coming back from an editor fetches again; an empty list brings the fallback lines back.
    script("checksubscription.php", "[]");
    // The way out leads through the medical card on purpose: coming back from it still refreshes
    // the subscription card.
    host->tap({.role = ui::Role::link, .text = "Medical Condition"});
    host->settle();
    host->goBack();
    host->settle();
    EXPECT_THAT(linesOf("Subscription"), ElementsAre("Subscription", "Type: Guest User", "Category: None",
                                                     "Subscription Status: Account Not Active"));
    EXPECT_THAT(linesOf("Medical Condition"),
                ElementsAre("Medical Condition", "Have a condition: Yes", "Condition: Asthma"));
}

TEST_F(Profile, withoutAStoredUserOnlyThePictureAndTitlesShowAndFeedbackIsRefused) {
    showProfile();
    EXPECT_THAT(linesOf("My Profile Information"), ElementsAre("My Profile Information"));
    // Without a stored user the request is still sent, with an empty id.
    EXPECT_THAT(queriesTo("checksubscription.php"), ElementsAre("userid="));
    // The text is not empty here, yet the refusal is the same as for an empty box, because there
    // is no user id to send. OK then discards the typed text, and no request reaches the server.
    typeFeedback("Great app");
    tapAndSettle("Send");
    EXPECT_EQ(alertMessage(), "Please fill in your feedback");
    host->tapAlertButton("OK");
    EXPECT_EQ(host->find({.role = ui::Role::textEditor}).value(), "");
    EXPECT_TRUE(host->exists({.text = "Please share your feedback"}));
    EXPECT_THAT(queriesTo("feedbacks.php"), IsEmpty());
}

TEST_F(Profile, feedbackIsSentEncodedAndTheAlertsOkEmptiesTheBox) {
    storeUser("12");
    showProfile();
    // First the empty box: a user is stored, so the missing text alone causes the refusal.
    tapAndSettle("Send");
    EXPECT_EQ(alertMessage(), "Please fill in your feedback");
    host->tapAlertButton("OK");

    typeFeedback("Clean air");
    // The prompt is shown only while the box is empty, so typing hides it and clearing brings it
    // back.
    EXPECT_FALSE(host->exists({.text = "Please share your feedback"}));
    // Drops what loading the screen printed, so the line matched below comes from this send.
    host->clearConsole();
    tapAndSettle("Send");
    // The space in the text travels as %20, in the query and in the logged address alike.
    EXPECT_THAT(queriesTo("feedbacks.php"), ElementsAre("userid=12&deviceos=iOS&feedback=Clean%20air"));
    EXPECT_THAT(host->console(), Contains("https://" + server().hostAndPort() +
                                          "/nimbora/v1/feedbacks.php?userid=12&deviceos=iOS"
                                          "&feedback=Clean%20air"));
    EXPECT_EQ(alertMessage(), "Thanks for your feedback");
    EXPECT_EQ(host->find({.role = ui::Role::textEditor}).value(), "Clean air") << "kept until OK";
    host->tapAlertButton("OK");
    EXPECT_EQ(host->find({.role = ui::Role::textEditor}).value(), "");
    EXPECT_TRUE(host->exists({.text = "Please share your feedback"}));
    // The feedback reply carries the code 1, but OK after feedback just empties the box and does
    // not end the session.
    EXPECT_FALSE(onLoginScreen());
}

// What counts is that the code is not empty, not its value: the default logout reply has the id 0
// and still ends the session.
TEST_F(Profile, aLogoutReplyWithACodeEndsTheSessionOnOk) {
    storeUser("12");
    showProfile();
    host->clearConsole();
    tapAndSettle("Logout");
    EXPECT_THAT(queriesTo("logout.php"), ElementsAre("userid=12"));
    EXPECT_THAT(host->console(), Contains(StartsWith("VALUE -- https://")));
    EXPECT_EQ(alertMessage(), "Logged out");
    // The reply by itself leaves the store alone. The row is removed and the login screen appears
    // when OK is tapped, so the order of these checks matters.
    EXPECT_THAT(storedUsers(), ::testing::SizeIs(1)) << "nothing changes before OK";
    host->tapAlertButton("OK");
    host->settle();
    EXPECT_THAT(storedUsers(), IsEmpty());
    EXPECT_TRUE(onLoginScreen());
}

TEST_F(Profile, aLogoutReplyWithoutACodeKeepsTheUser) {
    storeUser("12");
    // An empty id is the case that keeps the user: the message is still shown, but OK neither
    // removes the row nor leaves the screen.
    script("logout.php", R"([{"id":"","message":"Try later"}])");
    showProfile();
    tapAndSettle("Logout");
    EXPECT_EQ(alertMessage(), "Try later");
    host->tapAlertButton("OK");
    host->settle();
    EXPECT_THAT(storedUsers(), ::testing::SizeIs(1));
    EXPECT_FALSE(onLoginScreen());

    // A transport failure shows no alert and takes the overlay away.
    server().script(path("logout.php"), {.dropConnection = true});
    host->clearConsole();
    tapAndSettle("Logout");
    EXPECT_FALSE(host->alert().has_value());
    EXPECT_FALSE(host->exists({.role = ui::Role::progressView}));
    EXPECT_THAT(host->console(), Contains(StartsWith("Error: ")));
}

// An empty list holds no record, so it overwrites neither the code nor the message left by the
// earlier feedback reply. The logout alert therefore repeats the feedback message, and OK finds
// the code 1, which is not empty, and ends the session.
TEST_F(Profile, anEmptyLogoutReplyActsOnTheFeedbacksCode) {
    storeUser("12");
    showProfile();
    typeFeedback("Nice");
    tapAndSettle("Send");
    // Closing the feedback alert empties the box but keeps the reply code, which the logout below
    // depends on.
    host->tapAlertButton("OK");
    script("logout.php", "[]");
    tapAndSettle("Logout");
    EXPECT_EQ(alertMessage(), "Thanks for your feedback");
    host->tapAlertButton("OK");
    host->settle();
    EXPECT_THAT(storedUsers(), IsEmpty());
    EXPECT_TRUE(onLoginScreen());
}

TEST_F(Profile, theShellOpensTheProfileAndItsEditorsAndTheNotifications) {
    storeUser("12");
    // Scripted before the shell is shown, since the notification tab asks for it later in this
    // test.
    script("notification.php", "[]");
    show(ui::view<HomeView>());
    // The search is limited to the tab bar, so a button with the same caption elsewhere on the
    // screen cannot be tapped by mistake.
    auto tapTab = [this](const std::string& caption) {
        host->tap(host->find(host->find({.identifier = "BottomTabBar"}),
                             {.role = ui::Role::button, .text = caption}));
        host->settle();
    };
    tapTab("Profile");
    EXPECT_TRUE(host->exists({.text = "Ann Mwangi"}));
    // Pairs the title of a card with a text that shows its editor has opened.
    struct Link {
        std::string card, shown;
    };
    for (const Link& link :
         {Link{"My Profile Information", "Edit Information"}, Link{"Subscription", "Select Package category"},
          Link{"Medical Condition", "Medical Bio Data"}}) {
        host->tap({.role = ui::Role::link, .text = link.card});
        host->settle();
        EXPECT_TRUE(host->exists({.text = link.shown})) << link.card;
        // The feedback heading belongs to the profile itself, so its absence shows that the editor
        // has taken the profile's place.
        EXPECT_FALSE(host->exists({.text = "Share Feedback"})) << link.card;
        if (link.card == "My Profile Information")
            snapshot("shell-personal-details");
        // The next card can be tapped only from the profile, so each round has to end there.
        host->goBack();
        host->settle();
    }
    tapTab("Notification");
    EXPECT_TRUE(host->exists({.text = "No Notifications"}));
    EXPECT_THAT(queriesTo("notification.php"), ElementsAre("userid=12"));
}

} // namespace
} // namespace nimbora
