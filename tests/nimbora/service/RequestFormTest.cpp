/*
 * Checks how query text is built and how a request travels from sendRequest to its handler. The
 * encoding tests need no server; the SendRequest tests share one fixture server, made on first use
 * and kept until the environment's TearDown. The test thread plays the main thread: SetUp binds
 * the main queue to it, and each test that sends pumps that queue under a deadline until the
 * handler has run. The server's request log outlives a test, so request counts are compared with a
 * size taken beforehand.
 */
#include "service/RequestForm.hpp"

#include <atomic>
#include <chrono>
#include <memory>
#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "runloop/Queues.hpp"
#include "support/FixtureServer.hpp"

namespace nimbora {
namespace {

struct EncodingCase {
    std::string value;
    std::string encoded;
};

TEST(RequestForm, encodesValuesSoTheyStayOneQueryValue) {
    // A space becomes %20 and a literal plus %2B, so neither can be mistaken for the other, while
    // @, /, ? and : pass through unchanged. The ë turns into its two UTF-8 bytes, %C3%AB.
    const EncodingCase cases[] = {
        {"ann@example-mail.co.uk", "ann@example-mail.co.uk"},
        {"a b", "a%20b"},
        {"a&b=c", "a%26b%3Dc"},
        {"ann+news@example.com", "ann%2Bnews@example.com"},
        {"Zoë", "Zo%C3%AB"},
        {"#%/?:", "%23%25/?:"},
        {"", ""},
        {"\xff", ""}, // not UTF-8: the empty text takes its place
    };
    for (const auto& c : cases) {
        EXPECT_EQ(encodeQueryValue(c.value), c.encoded) << c.value;
    }
}

TEST(RequestForm, joinsPairsInOrderAndLeavesUnencodedValuesAsTheyAre) {
    // The false in the second pair switches encoding off, so "x y" keeps its space while "1 2"
    // becomes "1%202". An empty value still yields its name and equals sign.
    EXPECT_EQ(requestURLText("https://h/p.php", {{"a", "1 2"}, {"b", "x y", false}, {"c", ""}}),
              "https://h/p.php?a=1%202&b=x y&c=");
    EXPECT_EQ(requestURLText("https://h/p.php", {}), "https://h/p.php");
}

std::unique_ptr<support::FixtureServer> fixture;

// The server stops after the last test, while the process is still whole.
class ServerEnvironment : public ::testing::Environment {
public:
    void TearDown() override { fixture.reset(); }
};
// Runs during static initialization, so the environment is registered before the tests start.
// googletest takes ownership of the pointer, which is why nothing here deletes it.
[[maybe_unused]] const ::testing::Environment* const environment =
    ::testing::AddGlobalTestEnvironment(new ServerEnvironment);

// Requests through the shared session against a fixture server of this process.
class SendRequest : public ::testing::Test {
protected:
    // The service settings are applied once, together with the server's creation, so a test that
    // depends on them must call this before it sends.
    static support::FixtureServer& server() {
        if (!fixture) {
            fixture = std::make_unique<support::FixtureServer>();
            support::useFixtureForService(*fixture);
        }
        return *fixture;
    }

    void SetUp() override { runloop::main().bindToCurrentThread(); }

    // Sends and runs the main queue until the handler has run.
    ReplyOutcome send(const std::string& endpoint, const std::vector<QueryPair>& query) {
        std::optional<ReplyOutcome> outcome;
        sendRequest(endpoint, query, [&](ReplyOutcome o) {
            EXPECT_TRUE(runloop::isMainThread());
            outcome = std::move(o);
        });
        auto deadline = runloop::Clock::now() + std::chrono::seconds(20);
        // A false return from waitForWork ends the loop, so a reply that does not come fails the
        // test instead of hanging it.
        while (!outcome && runloop::main().waitForWork(deadline)) {
            runloop::main().runOne();
        }
        EXPECT_TRUE(outcome.has_value());
        // Without a reply the caller gets an empty outcome, so its own assertions fail rather than
        // an empty optional being read.
        return outcome.value_or(ReplyOutcome{});
    }
};

TEST_F(SendRequest, sendsAGetWithTheQueryAsBuiltAndDeliversTheBody) {
    // A 500 status is still a reply: the outcome carries the body and no error.
    server().script("/nimbora/v1/form.php", {.status = 500, .body = "[]"});
    std::size_t before = server().requests().size();
    ReplyOutcome outcome = send(server().url("/nimbora/v1/form.php"), {{"username", "a b"}, {"passcode", "p&q=r"}});
    ASSERT_FALSE(outcome.error.has_value());
    ASSERT_TRUE(outcome.data.has_value());
    EXPECT_EQ(std::string(outcome.data->begin(), outcome.data->end()), "[]");
    auto requests = server().requests();
    ASSERT_EQ(requests.size(), before + 1);
    EXPECT_EQ(requests.back().method, "GET");
    // The & and = inside the passcode arrive as %26 and %3D, so they cannot split it into further
    // pairs.
    EXPECT_EQ(requests.back().query, "username=a%20b&passcode=p%26q%3Dr");
    EXPECT_FALSE(requests.back().hasHeader("Content-Type"));
    EXPECT_FALSE(requests.back().hasHeader("Cookie"));
}

TEST_F(SendRequest, aTextThatIsNoURLEndsAsATransportFailureWithoutSending) {
    std::size_t before = server().requests().size();
    ReplyOutcome outcome = send(server().url("/nimbora/v1/form.php"), {{"raw", "a b", false}});
    ASSERT_TRUE(outcome.error.has_value());
    EXPECT_EQ(outcome.error->code(), net::ErrorCode::unsupportedURL);
    EXPECT_EQ(outcome.error->localizedDescription(), "unsupported URL");
    // The unchanged count shows that the failure arose before anything reached the server.
    EXPECT_EQ(server().requests().size(), before);
}

// Counts the copies of a handler's captured state that are alive, and those that ended off the main
// thread (view state held by a handler must only ever be released on the main thread).
struct Ends {
    std::atomic<int> alive{0};
    std::atomic<int> offMain{0};
};

// The declared copy constructor and destructor leave no implicit move, so moving a handler copies
// this and each copy counts itself. Only when the last one ends does alive return to 0.
struct Tracked {
    std::shared_ptr<Ends> ends;
    explicit Tracked(std::shared_ptr<Ends> counts) : ends(std::move(counts)) { ++ends->alive; }
    Tracked(const Tracked& other) : ends(other.ends) { ++ends->alive; }
    ~Tracked() {
        // offMain rises before alive drops, so a test that sees alive at 0 has also seen each
        // release off the main thread.
        if (!runloop::isMainThread()) {
            ++ends->offMain;
        }
        --ends->alive;
    }
};

TEST_F(SendRequest, theHandlerAndWhatItHoldsAreReleasedOnTheMainThread) {
    server().script("/nimbora/v1/form.php", {.body = "[]"});
    for (const char* raw : {"x", "a b"}) { // a reply, and an address that is no URL
        SCOPED_TRACE(raw);
        auto ends = std::make_shared<Ends>();
        bool ran = false;
        sendRequest(server().url("/nimbora/v1/form.php"), {{"raw", raw, false}},
                    [tracked = Tracked(ends), &ran](ReplyOutcome) { ran = true; });
        auto deadline = runloop::Clock::now() + std::chrono::seconds(20);
        // Copies of the handler may outlive its run, so the loop goes on until alive is 0. The 10
        // ms waits let it look at alive again even when no work arrives.
        while ((!ran || ends->alive > 0) && runloop::Clock::now() < deadline) {
            if (runloop::main().waitForWork(runloop::Clock::now() + std::chrono::milliseconds(10))) {
                runloop::main().runOne();
            }
        }
        EXPECT_TRUE(ran);
        EXPECT_EQ(ends->alive, 0);
        EXPECT_EQ(ends->offMain, 0);
    }
}

TEST_F(SendRequest, aRequestCountsAsInFlightUntilItsHandlerHasRun) {
    server().script("/nimbora/v1/form.php", {.body = "[]"});
    ASSERT_EQ(requestsInFlight(), 0u);
    std::optional<std::size_t> duringHandler;
    sendRequest(server().url("/nimbora/v1/form.php"), {}, [&](ReplyOutcome) { duringHandler = requestsInFlight(); });
    // The count rises within sendRequest itself, before the main queue has run anything.
    EXPECT_EQ(requestsInFlight(), 1u);
    auto deadline = runloop::Clock::now() + std::chrono::seconds(20);
    while (!duringHandler && runloop::main().waitForWork(deadline)) {
        runloop::main().runOne();
    }
    EXPECT_EQ(duringHandler, 1u);
    EXPECT_EQ(requestsInFlight(), 0u);
}

TEST_F(SendRequest, noServerIsATransportFailure) {
    // Called for its side effect, so that the settings are also in place when this test runs
    // alone.
    server(); // settings first
    // Relies on nothing listening on port 9 of the loopback address.
    ReplyOutcome outcome = send("https://127.0.0.1:9/nimbora/v1/login.php", {{"username", "a"}});
    ASSERT_TRUE(outcome.error.has_value());
    EXPECT_EQ(outcome.error->code(), net::ErrorCode::cannotConnectToHost);
}

} // namespace
} // namespace nimbora
