/*
 * Feeds replies to the alert handlers and checks the state they leave on a screen: overlay, alert,
 * code, kept reply text and console output. A plain struct stands in for the screen and hands out
 * bindings to its fields, so what a handler writes can be read directly. The table covers replies
 * that arrive as readable text; the single tests cover transport failure, bytes that are not
 * UTF-8, and the variant that passes records to a callback. Several tests send more than one reply
 * to the same screen, because the state left by one shapes the next.
 */
#include "service/ReplyAlert.hpp"

#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "foundation/Console.hpp"

namespace nimbora {
namespace {

using ::testing::ElementsAre;
using ::testing::StartsWith;

// A screen's reply state as plain values, mid-request (overlay up).
struct Screen {
    bool isLoading = true;
    std::string alertMessage;
    bool showingAlert = false;
    std::string responseCode;
    std::string responseMessage;
    // This starting text is not JSON, so decoding it fails. It is what the handler falls back on
    // when the first reply cannot be read as text.
    std::string testData = "Try again please!";

    template <class V>
    ui::Binding<V> bind(V& field) {
        // Both closures refer to the field itself, so the Screen must stay in place and outlive
        // any handler made from its state.
        return ui::Binding<V>([&field] { return field; }, [&field](V v) { field = std::move(v); });
    }
    ReplyAlertState state() {
        // The bindings are matched by position. Most of them have the same type, so two in the
        // wrong order would still compile.
        return {bind(isLoading), bind(alertMessage), bind(showingAlert), bind(responseCode), bind(responseMessage),
                bind(testData)};
    }
};

// A reply that arrived, with no error. Empty text gives empty data, which is not the same as no
// data.
ReplyOutcome body(const std::string& text) { return {net::Data(text.begin(), text.end()), std::nullopt}; }

// One row of the table: the replies to send, then the state expected after the last of them.
struct ReplyCase {
    const char* name;
    std::vector<std::string> replies; // handled in order on one screen
    std::string code;
    std::string alert;
    bool decodingErrorLogged;
};

class ReplySequence : public ::testing::TestWithParam<ReplyCase> {};

TEST_P(ReplySequence, leavesTheLastRecordsCodeAndShowsItsMessage) {
    const ReplyCase& c = GetParam();
    Screen screen;
    foundation::ConsoleCapture console;
    for (const std::string& reply : c.replies) {
        // Puts the screen back to mid-request before each reply, so the checks after the loop
        // reflect the last reply and not an earlier one. The code and message are left alone on
        // purpose, since emptyArrayAfterRecord depends on them.
        screen.isLoading = true;
        screen.showingAlert = false;
        alertReplyHandler(screen.state())(body(reply));
    }
    EXPECT_FALSE(screen.isLoading);
    EXPECT_TRUE(screen.showingAlert);
    EXPECT_EQ(screen.responseCode, c.code);
    EXPECT_EQ(screen.alertMessage, c.alert);
    // The raw text is kept even when it turns out not to be JSON.
    EXPECT_EQ(screen.testData, c.replies.back());
    if (c.decodingErrorLogged) {
        EXPECT_THAT(console.lines(), ElementsAre(StartsWith("Error decoding JSON: ")));
    } else {
        EXPECT_THAT(console.lines(), ElementsAre());
    }
}

// With several records the last one wins: ids 1 and 2 leave 2 and its message. An empty array
// changes nothing, so it shows the fallback message on a new screen but the kept one after a
// record. An empty message still sets the code, 3 here, while the alert shows the fallback. The
// last argument names each test after its case.
INSTANTIATE_TEST_SUITE_P(
    Replies, ReplySequence,
    ::testing::Values(
        ReplyCase{"oneRecord", {R"([{"id":"7","message":"Check your mail"}])"}, "7", "Check your mail", false},
        ReplyCase{"twoRecords", {R"([{"id":"1","message":"first"},{"id":"2","message":"second"}])"}, "2", "second",
                  false},
        ReplyCase{"emptyArrayFirst", {"[]"}, "", "Please click ok and try register again", false},
        ReplyCase{"emptyArrayAfterRecord", {R"([{"id":"4","message":"kept"}])", "[]"}, "4", "kept", false},
        ReplyCase{"missingKey", {R"([{"id":"4"}])"}, "", "Please click ok and try register again", true},
        ReplyCase{"notJson", {"<html>oops</html>"}, "", "Please click ok and try register again", true},
        ReplyCase{"emptyMessage", {R"([{"id":"3","message":""}])"}, "3", "Please click ok and try register again",
                  false}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

TEST(ReplyAlert, transportFailureTakesTheOverlayAwayWithoutAnAlert) {
    Screen screen;
    // Set beforehand so that the test can see the failure leave it untouched.
    screen.responseCode = "5";
    foundation::ConsoleCapture console;
    alertReplyHandler(screen.state())(
        {std::nullopt, net::Error(net::ErrorCode::cannotConnectToHost, "https://127.0.0.1:9/x?passcode=secret")});
    EXPECT_FALSE(screen.isLoading);
    EXPECT_FALSE(screen.showingAlert);
    EXPECT_EQ(screen.responseCode, "5");
    EXPECT_EQ(screen.testData, "Try again please!");
    // The full line is compared, so it also shows that the address given to the error, query
    // included, is not printed.
    EXPECT_THAT(console.lines(), ElementsAre("Error: Could not connect to the server."));
}

TEST(ReplyAlert, aReplyThatIsNotUtf8DecodesTheKeptText) {
    Screen screen;
    foundation::ConsoleCapture console;
    alertReplyHandler(screen.state())(body(R"([{"id":"4","message":"ok"}])"));
    // The byte ff never occurs in UTF-8, so this reply cannot become text and its code 9 is never
    // seen.
    alertReplyHandler(screen.state())(body("[{\"id\":\"9\",\"message\":\"\xff\"}]"));
    // The earlier reply is decoded again.
    EXPECT_EQ(screen.testData, R"([{"id":"4","message":"ok"}])");
    EXPECT_EQ(screen.responseCode, "4");
    EXPECT_EQ(screen.alertMessage, "ok");

    Screen fresh;
    // c3 announces a two-byte character, but 28 cannot be its second byte. A new screen has no
    // earlier reply to return to, so its starting text is decoded, which fails and leads to the
    // fallback alert.
    alertReplyHandler(fresh.state())(body("\xc3\x28"));
    EXPECT_EQ(fresh.testData, "Try again please!");
    EXPECT_TRUE(fresh.showingAlert);
    EXPECT_EQ(fresh.alertMessage, "Please click ok and try register again");
    // One line for three replies: the second decoded the kept record without trouble, so only the
    // last one logs.
    EXPECT_THAT(console.lines(), ElementsAre(StartsWith("Error decoding JSON: ")));
}

TEST(ReplyAlert, keptTextThatIsNoLongerUtf8EndsWithoutAnAlert) {
    Screen screen;
    screen.testData = "\xff";
    foundation::ConsoleCapture console;
    // Neither data nor an error, so the handler goes on to the kept text, which cannot be
    // converted either. The overlay is still removed on this path.
    alertReplyHandler(screen.state())({std::nullopt, std::nullopt});
    EXPECT_FALSE(screen.isLoading);
    EXPECT_FALSE(screen.showingAlert);
    EXPECT_THAT(console.lines(), ElementsAre("Error: Cannot convert JSON string to Data"));
}

TEST(ReplyAlert, recordVariantHandsEveryRecordInOrder) {
    Screen screen;
    std::vector<std::string> names;
    // In this variant the callback decides what to keep from a record. It has to store the message
    // itself, and the alert shows what it stored last, Hello from the second record.
    auto handler = replyAlertHandler<LoginModel>(screen.state(), [&](const LoginModel& record) {
        names.push_back(record.fullname);
        screen.responseMessage = record.messageresponse;
    });
    handler(body(R"([{"userid":"1","fullname":"Ann","phonenumber":"","emailaddress":"","dateofbirth":"",)"
                 R"("gender":"","registerdate":"","scode":"1","messageresponse":"Hi"},)"
                 R"({"userid":"2","fullname":"Bea","phonenumber":"","emailaddress":"","dateofbirth":"",)"
                 R"("gender":"","registerdate":"","scode":"1","messageresponse":"Hello"}])"));
    EXPECT_THAT(names, ElementsAre("Ann", "Bea"));
    EXPECT_EQ(screen.alertMessage, "Hello");
}

} // namespace
} // namespace nimbora
