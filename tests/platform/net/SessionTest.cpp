/*
 * Runs a real session against local servers and checks what is sent, what comes back and how
 * failures are reported. A test scripts a path on a server, fetches its URL and examines both the
 * outcome and the requests the server recorded. The outcome holds data, response and error, along
 * with the thread the handler ran on. An HTTP error status counts as a response; failures of
 * transport, trust, protocol or size give an error instead. Later tests cover concurrent use,
 * starting, cancelling and shutting down.
 */
#include "SessionTestSupport.hpp"

#include "runloop/Queues.hpp"
#include "settings/Settings.hpp"

#include <gtest/gtest.h>

#include <set>
#include <thread>

namespace {

using nettest::fetch;
using nettest::requestFor;
using support::FixtureServer;
using support::Reply;

class SessionTest : public testing::Test {
protected:
    // The certificate setting comes before the session, which would otherwise not trust the
    // fixture servers. Binding this thread as the main one gives the off-main-thread checks
    // something to compare with.
    void SetUp() override {
        settings::overrideForTests({.extraCaFile = support::testCaFile()});
        runloop::main().bindToCurrentThread();
        session = std::make_unique<net::Session>();
    }

    // Held by pointer so that a test can destroy the session early and look at what its shutdown
    // did.
    std::unique_ptr<net::Session> session;
};

TEST_F(SessionTest, DeliversBodyStatusAndHeadersOffTheMainThread) {
    FixtureServer server;
    // Scripted by path alone; the query in the request plays no part in finding the reply.
    server.script("/nimbora/v1/airquality.php", {.body = R"([{"aqi":"2"}])", .headers = {{"X-Trace", "t1"}}});

    auto outcome = fetch(*session, requestFor(server.url("/nimbora/v1/airquality.php?lat=1.5&lon=-2")));

    ASSERT_FALSE(outcome.result.error) << outcome.result.error->description();
    EXPECT_EQ(outcome.status(), 200);
    EXPECT_EQ(outcome.body(), R"([{"aqi":"2"}])");
    // Field names are looked up without regard to case.
    EXPECT_EQ(outcome.result.response->value("content-type"), "application/json");
    EXPECT_EQ(outcome.result.response->value("X-Trace"), "t1");
    EXPECT_EQ(outcome.result.response->url, server.url("/nimbora/v1/airquality.php?lat=1.5&lon=-2"));
    EXPECT_FALSE(outcome.onMainThread);
    EXPECT_TRUE(outcome.onCallbackThread);
}

// The query must pass through without decoding or re-encoding: "%2F" must not become "/", "+" must
// not become "%20" or a space, and "empty=" keeps its equals sign. The path is unscripted, which
// still gives a response and no error.
TEST_F(SessionTest, SendsAPlainGetWithTheQueryExactlyAsWritten) {
    FixtureServer server;
    auto outcome = fetch(*session, requestFor(server.url("/q.php?name=a%20b&slash=%2F&plus=+&empty=&%C3%A9=1")));
    ASSERT_FALSE(outcome.result.error);

    auto requests = server.requests();
    ASSERT_EQ(requests.size(), 1u);
    const auto& recorded = requests[0];
    EXPECT_EQ(recorded.method, "GET");
    EXPECT_EQ(recorded.path, "/q.php");
    EXPECT_EQ(recorded.query, "name=a%20b&slash=%2F&plus=+&empty=&%C3%A9=1");
    // Only what HTTP itself needs: no cookies, no credentials, no fields of the caller's.
    const std::set<std::string> allowed = {"Host", "Accept", "Accept-Encoding"};
    for (const auto& [name, value] : recorded.headers) EXPECT_TRUE(allowed.count(name)) << name << ": " << value;
}

TEST_F(SessionTest, SendsHeaderFieldsTheCallerSetAndRefusesInjectedOnes) {
    FixtureServer server;
    auto request = requestFor(server.url("/h"));
    EXPECT_TRUE(request.addHeaderField("X-Api", "k1"));
    // A line break in a value would end the field and start another, here "Injected". Refusal is
    // shown by the return value and leaves the request usable with the fields accepted so far.
    EXPECT_FALSE(request.addHeaderField("X-Bad", "v\r\nInjected: yes"));
    // A space is not allowed in a field name.
    EXPECT_FALSE(request.addHeaderField("Bad Name", "v"));
    fetch(*session, request);

    ASSERT_EQ(server.requests().size(), 1u);
    EXPECT_EQ(server.requests()[0].header("x-api"), "k1");
    EXPECT_FALSE(server.requests()[0].hasHeader("Injected"));
    EXPECT_FALSE(server.requests()[0].hasHeader("X-Bad"));
}

// A status of 500 or 404 means the exchange itself worked, so callers must check the status as
// well as the error.
TEST_F(SessionTest, ErrorStatusIsAResponseWithItsBody) {
    FixtureServer server;
    server.script("/fail", {.status = 500, .body = "<html>oops</html>", .contentType = "text/html"});

    auto failed = fetch(*session, requestFor(server.url("/fail")));
    EXPECT_FALSE(failed.result.error);
    EXPECT_EQ(failed.status(), 500);
    EXPECT_EQ(failed.body(), "<html>oops</html>");

    auto unscripted = fetch(*session, requestFor(server.url("/missing")));
    EXPECT_FALSE(unscripted.result.error);
    EXPECT_EQ(unscripted.status(), 404);
}

TEST_F(SessionTest, FollowsRedirectsAndReportsTheFinalResponse) {
    FixtureServer plain(support::Scheme::http);
    FixtureServer secure;
    // The chain has three hops: /old on the plain server leads by absolute URL to /moved on the
    // secure one, whose relative "/new?k=v" is resolved against that server.
    plain.script("/old", {.status = 301, .headers = {{"Location", secure.url("/moved")}, {"X-Hop", "1"}}});
    secure.script("/moved", {.status = 302, .headers = {{"Location", "/new?k=v"}}});
    secure.script("/new", {.body = "[]"});

    auto outcome = fetch(*session, requestFor(plain.url("/old")));

    EXPECT_EQ(outcome.status(), 200);
    EXPECT_EQ(outcome.body(), "[]");
    EXPECT_EQ(outcome.result.response->url, secure.url("/new?k=v"));
    // The first hop sent X-Hop and the last did not; a missing field reads as an empty string.
    EXPECT_EQ(outcome.result.response->value("X-Hop"), "") << "header fields are the final response's";
    auto requests = secure.requests();
    // The secure server sees /moved and then /new, with the query of the redirect kept.
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[1].target, "/new?k=v");
}

// Covers all four pairs of schemes. Only https to http is refused, since following it would send
// the credentials in the query unencrypted.
TEST_F(SessionTest, RedirectsMayKeepOrRaiseTheSchemeButNeverLowerIt) {
    using support::Scheme;
    struct Case {
        Scheme from;
        Scheme to;
        bool followed;
    };
    const Case cases[] = {
        {Scheme::http, Scheme::http, true},
        {Scheme::http, Scheme::https, true},
        {Scheme::https, Scheme::https, true},
        {Scheme::https, Scheme::http, false},
    };
    for (const Case& c : cases) {
        FixtureServer origin(c.from);
        FixtureServer target(c.to);
        const std::string credentials = "?username=ann%40example.org&passcode=secret";
        origin.script("/nimbora/v1/login.php", {.status = 302, .headers = {{"Location", target.url("/next" + credentials)}}});
        target.script("/next", {.body = "[]"});

        auto outcome = fetch(*session, requestFor(origin.url("/nimbora/v1/login.php" + credentials)));

        // Names the pair of servers in any failure below, as all cases share the same checks.
        SCOPED_TRACE(origin.origin() + " to " + target.origin());
        if (c.followed) {
            ASSERT_FALSE(outcome.result.error) << outcome.result.error->description();
            EXPECT_EQ(outcome.body(), "[]");
            EXPECT_EQ(target.requests().size(), 1u);
            continue;
        }
        // The refusal comes before the second request is sent, not after its reply.
        EXPECT_TRUE(target.requests().empty()) << "nothing may be sent in plain text";
        ASSERT_TRUE(outcome.result.error);
        EXPECT_FALSE(outcome.result.response);
        EXPECT_EQ(outcome.errorCode(), net::ErrorCode::secureConnectionRequired);
        EXPECT_EQ(outcome.result.error->localizedDescription(),
                  "The resource could not be loaded because a secure connection is required.");
        // The error names the redirect's target, not the URL first asked for.
        EXPECT_EQ(outcome.result.error->failingURL(), target.url("/next" + credentials));
        EXPECT_NE(outcome.result.error->description().find("NSDebugDescription=refused a redirect from https to plain http"),
                  std::string::npos)
            << outcome.result.error->description();
    }
}

// Whatever part of the reply is malformed, the outcome is the same: one error code, no response,
// and nothing of the broken reply passed on as a success.
TEST_F(SessionTest, RepliesThatAreNotHttpAreBadServerResponses) {
    const char* replies[] = {
        "SSH-2.0-OpenSSH_9.2\r\n",                          // no status line: HTTP/0.9 to the transport
        "HTTP/0.9 200 OK\r\n\r\n[]",                        // a version that has no status line
        "HTTP/7.0 200 OK\r\nContent-Length: 2\r\n\r\n[]", // a version nobody speaks
        "HTTP/1.1 2x0 OK\r\nContent-Length: 2\r\n\r\n[]", // a status that is no number
        "HTTP/1.1 200 OK\r\nno colon here\r\n\r\n[]",     // a header line that is no field
    };
    for (const char* reply : replies) {
        nettest::RawReplyServer server(reply);
        auto outcome = fetch(*session, requestFor(server.url("/x")));
        ASSERT_TRUE(outcome.result.error) << reply;
        EXPECT_EQ(outcome.errorCode(), net::ErrorCode::badServerResponse) << outcome.result.error->description();
        EXPECT_EQ(outcome.result.error->localizedDescription(), "bad server response") << reply;
        EXPECT_FALSE(outcome.result.response) << reply;
    }
}

// Three ways to fail before a reply exists: nobody accepts the connection, the server drops it, or
// its certificate is not trusted. Each has its own code, and the failing URL is the one requested.
TEST_F(SessionTest, TransportFailuresAreErrorsWithoutDataOrResponse) {
    // The port and servers are declared outside the table because its cases hold only their URLs
    // and need them alive through the loop.
    nettest::LoopbackPort refusing(nettest::LoopbackPort::refusing);
    FixtureServer dropping;
    dropping.script("/drop", {.dropConnection = true});
    FixtureServer untrusted(support::Scheme::httpsUntrusted);

    struct Case {
        std::string url;
        net::ErrorCode expected;
    };
    const Case cases[] = {
        {"https://127.0.0.1:" + std::to_string(refusing.port()) + "/x", net::ErrorCode::cannotConnectToHost},
        {dropping.url("/drop"), net::ErrorCode::networkConnectionLost},
        {untrusted.url("/x"), net::ErrorCode::serverCertificateUntrusted},
    };
    for (const Case& c : cases) {
        auto outcome = fetch(*session, requestFor(c.url));
        ASSERT_TRUE(outcome.result.error) << c.url;
        EXPECT_EQ(outcome.errorCode(), c.expected) << outcome.result.error->description();
        EXPECT_FALSE(outcome.result.data);
        EXPECT_FALSE(outcome.result.response);
        EXPECT_EQ(outcome.result.error->failingURL(), c.url);
        EXPECT_FALSE(outcome.onMainThread);
    }
    // The certificate is checked in the handshake, before any request is written.
    EXPECT_TRUE(untrusted.requests().empty()) << "nothing may be sent to an unverified peer";
}

TEST_F(SessionTest, TimesOutWhenTheServerStaysSilent) {
    FixtureServer server;
    server.script("/slow", {.body = "late", .delay = std::chrono::seconds(30)});
    auto request = requestFor(server.url("/slow"));
    // A hundred times shorter than the server's delay of 30 seconds, so only the time-out can end
    // the request.
    request.timeout = std::chrono::milliseconds(300);

    auto outcome = fetch(*session, request);

    EXPECT_EQ(outcome.errorCode(), net::ErrorCode::timedOut);
    EXPECT_EQ(outcome.result.error->localizedDescription(), "The request timed out.");
}

TEST_F(SessionTest, BodiesOverTheCapEndInAnError) {
    FixtureServer server;
    const std::size_t cap = net::maximumBodySize;
    // The limit is inclusive: a body of exactly the maximum size is delivered whole.
    server.script("/exact", {.contentType = "application/octet-stream", .generatedBodySize = cap});
    // 17 << 20 is 17,825,792 bytes, which must stay above the maximum for this case to mean
    // anything.
    server.script("/announced", {.contentType = "application/octet-stream", .generatedBodySize = 17 << 20});
    // Chunked replies announce no length, so one byte too many can be noticed only by counting
    // what arrives.
    server.script("/unannounced",
                  {.contentType = "application/octet-stream", .generatedBodySize = cap + 1, .chunked = true});

    auto exact = fetch(*session, requestFor(server.url("/exact")));
    ASSERT_FALSE(exact.result.error) << exact.result.error->description();
    EXPECT_EQ(exact.result.data->size(), cap);
    for (const char* path : {"/announced", "/unannounced"}) {
        auto outcome = fetch(*session, requestFor(server.url(path)));
        EXPECT_EQ(outcome.errorCode(), net::ErrorCode::dataLengthExceedsMaximum) << path;
        EXPECT_FALSE(outcome.result.data);
    }
}

// Each of the 20 paths has its own number as body, so a reply handed to the wrong caller would be
// noticed, not just a lost one.
TEST_F(SessionTest, UsableFromManyThreadsAtOnce) {
    FixtureServer server;
    constexpr int threads = 4;
    constexpr int perThread = 5;
    for (int i = 0; i < threads * perThread; ++i) {
        server.script("/r" + std::to_string(i), {.body = std::to_string(i)});
    }
    std::vector<std::thread> workers;
    std::atomic<int> correct = 0;
    for (int t = 0; t < threads; ++t) {
        // The thread number is captured by value because the loop goes on changing it. Thread 2
        // fetches 10 to 14, and no two threads share a path.
        workers.emplace_back([&, t] {
            for (int i = t * perThread; i < (t + 1) * perThread; ++i) {
                auto outcome = fetch(*session, requestFor(server.url("/r" + std::to_string(i))));
                if (outcome.body() == std::to_string(i)) ++correct;
            }
        });
    }
    for (auto& worker : workers) worker.join();
    EXPECT_EQ(correct, threads * perThread);
}

TEST_F(SessionTest, ResumeStartsTheTaskOnceAndOnlyThen) {
    FixtureServer server;
    std::promise<void> ran;
    std::atomic<int> calls = 0;
    auto task = session->dataTask(requestFor(server.url("/once")), [&](auto, auto, auto) {
        ++calls;
        // A promise can be set only once; a second handler call would throw here.
        ran.set_value();
    });
    // An unresumed task sends nothing; the next request proves the server would have seen it.
    fetch(*session, requestFor(server.url("/probe")));
    ASSERT_EQ(server.requests().size(), 1u);

    task.resume();
    // The second resume must have no effect: the server sees two requests in all, the probe and
    // this one.
    task.resume();
    ASSERT_EQ(ran.get_future().wait_for(std::chrono::seconds(30)), std::future_status::ready);
    session.reset(); // waits for any further handler call
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(server.requests().size(), 2u);
}

TEST_F(SessionTest, DestroyingTheSessionCancelsWhatIsRunning) {
    FixtureServer server;
    server.script("/hang", {.delay = std::chrono::seconds(60)});
    std::optional<net::Error> error;
    // The task handle is a temporary that is gone after this line, so a running request must not
    // depend on it.
    session->dataTask(requestFor(server.url("/hang")), [&](auto, auto, auto e) { error = e; }).resume();
    // Waits until the request has reached the server, so that the session is destroyed with an
    // exchange truly under way.
    ASSERT_TRUE(server.waitForRequests(1));

    session.reset();

    // Read without a lock: destroying the session returns only after the handler has run with the
    // cancellation.
    ASSERT_TRUE(error);
    EXPECT_EQ(error->code(), net::ErrorCode::cancelled);
}

// Builds a new session after each change of the setting. The server's certificate comes from the
// test CA, so without that CA it is untrusted.
TEST_F(SessionTest, TrustsOnlyTheSystemStoreAndTheConfiguredCa) {
    FixtureServer server;
    settings::overrideForTests({.extraCaFile = ""});
    net::Session systemOnly;
    EXPECT_EQ(fetch(systemOnly, requestFor(server.url("/x"))).errorCode(), net::ErrorCode::serverCertificateUntrusted);

    settings::overrideForTests({.extraCaFile = "/nonexistent/ca.pem"});
    net::Session unreadable;
    auto outcome = fetch(unreadable, requestFor(server.url("/x")));
    // A CA file that cannot be read fails the connection with a different code and names the file,
    // instead of quietly falling back to the system store.
    EXPECT_EQ(outcome.errorCode(), net::ErrorCode::secureConnectionFailed);
    EXPECT_NE(outcome.result.error->description().find("/nonexistent/ca.pem"), std::string::npos);
    EXPECT_TRUE(server.requests().empty());
}

// The shared session must shut down cleanly at exit with a request still waiting for its reply:
// the process ending without a crash or hang is what this checks.
TEST(SharedSession, ExitsWithARequestInFlight) {
    // Made before the shared session, so it is closed only after the session has shut down.
    static nettest::LoopbackPort silent(nettest::LoopbackPort::silent);
    auto request = nettest::requestFor("http://127.0.0.1:" + std::to_string(silent.port()) + "/never");
    // Far beyond ctest's limit: only the shutdown's cancellation can end this request in time.
    request.timeout = std::chrono::minutes(10);
    // The handler captures nothing, since it may run during process exit when the locals of this
    // test are long gone.
    net::Session::shared().dataTask(request, [](auto, auto, auto) {}).resume();
}

} // namespace
