/*
 * Sends malformed, hostile and oversized requests to a running service and checks that each gets a
 * well-formed JSON reply with the expected status. Most tests go through the fixture's HTTPS
 * helpers; the body test builds its own requests on client(), because there the framing matters.
 * Two tests end with an ordinary request, to show that the service still answers after what came
 * before. The log tests check the lines kept by the fixture and, without a server, the text
 * requestLogLine makes from hostile input.
 */
#include "ServiceFixture.hpp"

#include "devservice/RequestLog.hpp"

#include <algorithm>
#include <functional>

namespace devservice::test {

TEST_F(ServiceTest, EveryEndpointAnswersARequestWithoutKeys) {
    for (const char* endpoint :
         {"register.php", "resetpass.php", "airquality.php", "weatherapi.php", "locationlogs.php", "notification.php",
          "checkmedicaldetails.php", "checkmedical.php", "checksubscription.php", "feedbacks.php", "logout.php",
          "savemedical.php", "updateuser.php"}) {
        auto reply = service(endpoint);
        EXPECT_EQ(reply.status, 400) << endpoint;
        expectRecords(reply.body, {"id", "message"});
        // Stops here on an empty reply, since the next lines index the first record.
        ASSERT_EQ(reply.body.size(), 1u) << endpoint;
        EXPECT_EQ(reply.body[0]["id"], "") << endpoint;
        EXPECT_FALSE(reply.body[0]["message"].get<std::string>().empty()) << endpoint;
    }
    // Login is checked apart because its error record has other keys: "scode" and
    // "messageresponse" instead of "id" and "message". Here only the passcode is missing.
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
    // The queries stand in the path already percent-encoded. 1e999 is beyond the range of a
    // double, and "%200" is an encoded space followed by 0, which a lenient number parser would
    // accept. The last case decodes to ' OR 1=1-- and ' OR '1'='1: a well-formed request, so the
    // status is 200, but the login must fail.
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
        // A refused login has no "message" key, so it passes by "scode" being "0"; a successful
        // login would have "1" and fail here.
        EXPECT_TRUE(reply.body[0].contains("message") || reply.body[0]["scode"] == "0") << path << ": " << reply.text;
    }
    EXPECT_EQ(service("airquality.php", {{"lat", "1"}, {"lon", "1"}}).status, 200);
}

// No endpoint takes a body, and one must never fill the service's memory, however it is framed.
TEST_F(ServiceTest, BodiesAreDroppedAndRefusedBeyondASmallLimit) {
    const std::string small(100, 'a'), large(1 << 20, 'a');
    auto chunked = [](const std::string& body) {
        // The returned function keeps its own copy of the body, so it does not depend on the
        // reference given to the outer lambda.
        return [body](httplib::SSLClient& c) {
            // A content provider without a length makes the client use chunked transfer encoding,
            // so the server cannot learn the size from a header.
            return c.Post("/nimbora/v1/login.php",
                          [body](std::size_t offset, httplib::DataSink& sink) {
                              // Each call sends at most 4096 bytes from the offset. The small body
                              // is done after one call; the large one of 1048576 bytes needs 256,
                              // the last at offset 1044480.
                              sink.write(body.data() + offset, std::min<std::size_t>(4096, body.size() - offset));
                              if (offset + 4096 >= body.size())
                                  sink.done();
                              return true;
                          },
                          "text/plain");
        };
    };
    auto declared = [](const std::string& body) {
        return [body](httplib::SSLClient& c) { return c.Post("/nimbora/v1/login.php", body, "text/plain"); };
    };
    auto compressed = [](const std::string& body) {
        return [body](httplib::SSLClient& c) {
            c.set_compress(true); // a few kilobytes on the wire
            return c.Post("/nimbora/v1/login.php", body, "text/plain");
        };
    };
    // The library reads the body of this method itself, with no handler to drop it.
    auto pri = [](const std::string& body) {
        return [body](httplib::SSLClient& c) {
            httplib::Request request;
            request.method = "PRI";
            request.path = "/nimbora/v1/login.php";
            request.set_header("Content-Type", "text/plain");
            request.set_header("Content-Encoding", "gzip");
            // This request is built by hand, so the body must be compressed here to match its
            // Content-Encoding header. The flag true marks the input as the last block and
            // completes the gzip stream; output may arrive in several pieces, hence the append.
            httplib::detail::gzip_compressor().compress(body.data(), body.size(), true,
                                                        [&](const char* data, std::size_t length) {
                                                            request.body.append(data, length);
                                                            return true;
                                                        });
            return c.send(request);
        };
    };
    struct Case {
        const char* what;
        std::function<httplib::Result(httplib::SSLClient&)> send;
        int status;
    };
    // The status tells where a request ended: a small body is dropped and the POST finds no
    // endpoint (404), a large one is refused for its size (413), and PRI is refused as a method
    // (405).
    for (const auto& [what, send, status] : {
             Case{"small, declared length", declared(small), 404},
             Case{"small, chunked", chunked(small), 404},
             Case{"large, declared length", declared(large), 413},
             Case{"large, chunked", chunked(large), 413},
             Case{"large, compressed", compressed(large), 413},
             Case{"large, compressed, method PRI", pri(large), 405},
         }) {
        // A new connection for each case, so that a socket closed or left half-read by one refusal
        // cannot disturb the next case.
        auto connection = client();
        auto result = send(*connection);
        ASSERT_TRUE(result) << what << ": " << httplib::to_string(result.error());
        EXPECT_EQ(result->status, status) << what;
        // With exceptions turned off, a reply that is not JSON gives a discarded value, which
        // fails the array check below with its text shown.
        auto body = nlohmann::json::parse(result->body, nullptr, false);
        ASSERT_TRUE(body.is_array()) << what << ": " << result->body;
        EXPECT_EQ(body[0]["id"], "") << what;
    }
    EXPECT_EQ(service("airquality.php", {{"lat", "1"}, {"lon", "1"}}).status, 200);
}

TEST_F(ServiceTest, RequestLogNamesKeysButNeverValues) {
    auto user = registerAndLogin("ann.secret@example.com", "hunter2hunter2", "Ann Secretname");
    service("feedbacks.php", {{"userid", user["userid"]}, {"deviceos", "iOS"}, {"feedback", "private words"}});
    auto lines = logLines();
    // Without any lines the loop below would pass without checking anything.
    ASSERT_FALSE(lines.empty());
    bool sawLogin = false;
    for (const auto& line : lines) {
        // Most of these are fragments of the values sent, so a value that was logged only in part
        // is found too.
        for (const std::string& secret : {std::string("hunter2"), std::string("ann.secret"), std::string("Secretname"),
                                          std::string("private"), user["userid"].get<std::string>()})
            EXPECT_EQ(line.find(secret), std::string::npos) << line;
        sawLogin = sawLogin || line == "GET /nimbora/v1/login.php 200 keys=passcode,username";
    }
    EXPECT_TRUE(sawLogin);
}

TEST(RequestLog, NeutralisesControlCharactersAndOverlongTexts) {
    // The first key tries to start a second log line, and "b" occurs twice to show that a repeated
    // key is listed once.
    std::multimap<std::string, std::string> query{{"a\nGET /forged 200", "x"}, {"b", "1"}, {"b", "2"}};
    std::string line = requestLogLine("GET", "/p\r\nath", 200, query);
    // Spaces inside a path or key become "?" like control characters, otherwise a key could
    // imitate the fields of a line.
    EXPECT_EQ(line, "GET /p??ath 200 keys=a?GET?/forged?200,b");
    std::string longLine = requestLogLine("GET", std::string(1000, 'p'), 404, {});
    // The path alone has 1000 characters, so the line stays under 220 only if it is cut.
    EXPECT_LT(longLine.size(), 220u);
}

} // namespace devservice::test
