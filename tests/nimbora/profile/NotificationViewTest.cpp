/*
 * Shows the notification screen with scripted replies and checks its cards, its empty state and
 * its layout, then tests hexColor(), which supplies the message colour. The user and the reply
 * must be in place before show(), because the screen fetches when it appears. The cards are found
 * by their fonts and texts, so a change of style on the screen can fail these tests too.
 */
#include "profile/NotificationView.hpp"

#include "support/ScreenTest.hpp"
#include "profile/ProfileLoaders.hpp"
#include "service/RequestForm.hpp"
#include "store/SQliteLogin.hpp"
#include "profile/HexColor.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <string>

namespace nimbora {
namespace {

using ::testing::DoubleNear;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Builds one complete record as JSON. The arguments are spliced in without escaping, so they must
// not contain quotes or backslashes.
std::string record(const std::string& id, const std::string& topic, const std::string& message,
                   const std::string& date) {
    return R"({"id":")" + id + R"(","userid":"12","topic":")" + topic + R"(","message":")" + message +
           R"(","readmessage":"0","posteddate":")" + date + R"("})";
}

class Notifications : public testing::ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        storeUser("12");
    }
    // Recognises a topic by its font alone, bold at 14 points; messages use 12. An empty topic is
    // still a text in that font and is returned as "". Any other text given this font would be
    // counted as well.
    std::vector<std::string> topics() const {
        std::vector<std::string> found;
        for (const auto& text : host->findAll({.role = ui::Role::text})) {
            if (text.font() == ui::Font::system(14, ui::FontWeight::bold))
                found.push_back(text.text());
        }
        return found;
    }
};

TEST_F(Notifications, listsTheRecordsInReplyOrderAsCards) {
    // Ids run 3, 1, 2 and the dates are just as mixed, so sorting by either one would change the
    // order expected below.
    script("notification.php", "[" + record("3", "Ozone alert", "Stay inside", "2024-05-03") + "," +
                                   record("1", "", "No topic here", "2024-05-01") + "," +
                                   record("2", "Pollen", "High today", "2024-05-02") + "]");
    show(ui::view<NotificationView>());
    EXPECT_THAT(queriesTo("notification.php"), ElementsAre("userid=12"));
    EXPECT_THAT(topics(), ElementsAre("Ozone alert", "", "Pollen"));
    EXPECT_FALSE(host->exists({.text = "No Notifications"}));
    const ui::Found message = host->find({.text = "Stay inside"});
    EXPECT_EQ(message.font(), ui::Font::system(12, ui::FontWeight::bold));
    EXPECT_EQ(message.foregroundColor(), hexColor("#B0BEC5"));
    EXPECT_EQ(host->find({.text = "2024-05-01"}).foregroundColor(), ui::Color::white());

    // The cards are buttons that do nothing.
    host->tap({.role = ui::Role::button, .text = "Pollen"});
    host->settle();
    // Still a single query: the tap did not fetch again.
    EXPECT_THAT(queriesTo("notification.php"), ElementsAre("userid=12"));
    EXPECT_THAT(topics(), ElementsAre("Ozone alert", "", "Pollen"));
    EXPECT_FALSE(host->alert().has_value());
}

TEST_F(Notifications, anEmptyOrFailedReplyShowsNoNotifications) {
    // The second body has no readmessage, so the reply cannot be decoded. The screen then looks
    // the same as for an empty list.
    for (const char* body :
         {"[]", R"([{"id":"1","userid":"12","topic":"t","message":"m","posteddate":"d"}])"}) {
        script("notification.php", body);
        show(ui::view<NotificationView>());
        EXPECT_TRUE(host->exists({.text = "No Notifications"})) << body;
        EXPECT_EQ(host->find({.text = "No Notifications"}).font().weight, ui::FontWeight::bold);
        EXPECT_THAT(topics(), IsEmpty());
    }
}

TEST_F(Notifications, aLongMessageWrapsWhileTheDateSitsAtTheTrailingEdge) {
    const std::string longMessage =
        "Air quality is expected to be unhealthy for sensitive groups this afternoon, "
        "so keep windows closed and limit time outdoors near busy roads.";
    script("notification.php", "[" + record("1", "Advisory", longMessage, "2024-05-03") + "]");
    show(ui::view<NotificationView>());
    ui::Renderer renderer(host->runtime());
    // The frames read below come from this layout pass.
    renderer.layout();
    const ui::Rect topic = host->find({.text = "Advisory"}).frame();
    const ui::Rect message = host->find({.text = longMessage}).frame();
    const ui::Rect date = host->find({.text = "2024-05-03"}).frame();
    // 2.5 * 12 is 30 points, more than two lines of 12 points take up without spacing (24), so the
    // message must have wrapped.
    EXPECT_GT(message.size.height, 2.5 * 12) << "several lines of the 12-point font";
    EXPECT_NEAR(message.origin.x, topic.origin.x, 0.5) << "lines start at the leading edge";
    // Mirrors the leading inset on the trailing side, with 393 as the full width: a message
    // starting at 20 would need a date ending at 373, give or take 1.
    EXPECT_NEAR(date.origin.x + date.size.width, 393 - message.origin.x, 1.0)
        << "the date ends where the card's text area ends";
    snapshot("notifications");
}

TEST(HexColor, readsTheDigitsAfterTheFirstCharacter) {
    struct Case {
        const char* text;
        int red, green, blue;
    };
    // The first character is dropped whatever it is, so "ABCDEF" is read as BCDEF, which gives 0B,
    // CD and EF. Reading stops at the first character that is no hex digit: "#FF0000 and more"
    // stays red and "#zz12" gives 0. "é" takes two bytes in UTF-8 but counts as one character,
    // which leaves 0000FF.
    for (const Case& c : {Case{"#B0BEC5", 176, 190, 197}, Case{"ABCDEF", 0x0B, 0xCD, 0xEF},
                          Case{"#", 0, 0, 0}, Case{"", 0, 0, 0}, Case{"#zz12", 0, 0, 0},
                          Case{"#FF0000 and more", 255, 0, 0}, Case{"é0000FF", 0, 0, 255}}) {
        const ui::Color color = hexColor(c.text);
        // Channels are stored as fractions of 1, so 176 is expected as 176 / 255, about 0.69.
        EXPECT_THAT(color.r, DoubleNear(c.red / 255.0, 1e-12)) << c.text;
        EXPECT_THAT(color.g, DoubleNear(c.green / 255.0, 1e-12)) << c.text;
        EXPECT_THAT(color.b, DoubleNear(c.blue / 255.0, 1e-12)) << c.text;
        EXPECT_EQ(color.alpha, 1.0);
        EXPECT_FALSE(color.isNamed());
    }
}

} // namespace
} // namespace nimbora
