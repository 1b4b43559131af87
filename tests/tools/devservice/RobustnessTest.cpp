#include "ServiceFixture.hpp"

#include "devservice/RequestLog.hpp"

namespace devservice::test {

TEST_F(ServiceTest, EveryEndpointAnswersARequestWithoutKeys) {
    for (const char* endpoint :
         {"register.php", "resetpass.php", "airquality.php", "weatherapi.php", "locationlogs.php", "notification.php",
          "checkmedicaldetails.php", "checkmedical.php", "checksubscription.php", "feedbacks.php", "logout.php",
          "savemedical.php", "updateuser.php"}) {
        auto reply = service(endpoint);
        EXPECT_EQ(reply.status, 400) << endpoint;
        expectRecords(reply.body, {"id", "message"});
        ASSERT_EQ(reply.body.size(), 1u) << endpoint;
        EXPECT_EQ(reply.body[0]["id"], "") << endpoint;
        EXPECT_FALSE(reply.body[0]["message"].get<std::string>().empty()) << endpoint;
    }
    auto login = service("login.php", {{"username", "ann@example.com"}});
    EXPECT_EQ(login.status, 400);
    EXPECT_EQ(login.body[0]["scode"], "0");
    EXPECT_FALSE(login.body[0]["messageresponse"].get<std::string>().empty());
}

TEST_F(ServiceTest, GarbageGetsAnAlertReplyAndTheServiceCarriesOn) {
    struct Case {
        std::string path;
        int status;
    };
    for (const auto& [path, status] : {
             Case{"/nimbora/v1/unknown.php", 404},
             Case{"/", 404},
             Case{"/nimbora/v1/login.php?username=%FF%FE&passcode=x", 400},         // not UTF-8
             Case{"/nimbora/v1/feedbacks.php?feedback=" + std::string(5000, 'a'), 400}, // overlong
             Case{"/nimbora/v1/airquality.php?lat=abc&lon=1", 400},
             Case{"/nimbora/v1/airquality.php?lat=1e999&lon=1", 400},
             Case{"/nimbora/v1/weatherapi.php?lat=%200&lon=1", 400},
             Case{"/nimbora/v1/login.php?username=%27%20OR%201=1--&passcode=%27%20OR%20%271%27=%271", 200},
         }) {
        auto reply = get(path);
        EXPECT_EQ(reply.status, status) << path;
        ASSERT_TRUE(reply.body.is_array()) << path << ": " << reply.text;
        EXPECT_TRUE(reply.body[0].contains("message") || reply.body[0]["scode"] == "0") << path << ": " << reply.text;
    }
    EXPECT_EQ(service("airquality.php", {{"lat", "1"}, {"lon", "1"}}).status, 200);
}

TEST_F(ServiceTest, RequestLogNamesKeysButNeverValues) {
    auto user = registerAndLogin("ann.secret@example.com", "hunter2hunter2", "Ann Secretname");
    service("feedbacks.php", {{"userid", user["userid"]}, {"deviceos", "iOS"}, {"feedback", "private words"}});
    auto lines = logLines();
    ASSERT_FALSE(lines.empty());
    bool sawLogin = false;
    for (const auto& line : lines) {
        for (const std::string& secret : {std::string("hunter2"), std::string("ann.secret"), std::string("Secretname"),
                                          std::string("private"), user["userid"].get<std::string>()})
            EXPECT_EQ(line.find(secret), std::string::npos) << line;
        sawLogin = sawLogin || line == "GET /nimbora/v1/login.php 200 keys=passcode,username";
    }
    EXPECT_TRUE(sawLogin);
}

TEST(RequestLog, NeutralisesControlCharactersAndOverlongTexts) {
    std::multimap<std::string, std::string> query{{"a\nGET /forged 200", "x"}, {"b", "1"}, {"b", "2"}};
    std::string line = requestLogLine("GET", "/p\r\nath", 200, query);
    EXPECT_EQ(line, "GET /p??ath 200 keys=a?GET?/forged?200,b");
    std::string longLine = requestLogLine("GET", std::string(1000, 'p'), 404, {});
    EXPECT_LT(longLine.size(), 220u);
}

} // namespace devservice::test
