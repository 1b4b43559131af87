/*
 * Awaits two requests one after the other in a coroutine and checks what each await gives and
 * where it resumes. The test thread spawns the coroutine and blocks on a future; the coroutine
 * runs on as replies arrive and fulfils the promise at its end.
 */
#include "SessionTestSupport.hpp"

#include "runloop/Task.hpp"
#include "settings/Settings.hpp"

#include <gtest/gtest.h>

namespace {

struct Steps {
    net::DataResult first;
    net::DataResult second;
    bool resumedOnCallbackThread = false;
};

// The URL and request are taken by value so they live in the coroutine's frame across suspensions;
// the session is only referenced and must outlive the task.
runloop::Task<Steps> loadTwice(net::Session& session, net::URL first, net::Request second) {
    Steps steps;
    steps.first = co_await session.data(first);
    // Read before the next co_await, so it shows the thread on which the first one resumed.
    steps.resumedOnCallbackThread = session.isCallbackThread();
    steps.second = co_await session.data(std::move(second));
    co_return steps;
}

// Bridges the coroutine to blocking code. The promise is a reference and has to stay alive until
// the task finishes.
runloop::Task<void> run(runloop::Task<Steps> task, std::promise<Steps>& done) {
    done.set_value(co_await std::move(task));
}

TEST(DataAwait, TaskAwaitsResultsAndResumesOnTheCallbackQueue) {
    // Set before the session is made, so that it accepts the fixture server's certificate.
    settings::overrideForTests({.extraCaFile = support::testCaFile()});
    support::FixtureServer server;
    server.script("/a", {.body = "first"});
    nettest::LoopbackPort refusing(nettest::LoopbackPort::refusing);
    net::Session session;

    std::promise<Steps> done;
    auto finished = done.get_future();
    auto refused = nettest::requestFor("https://127.0.0.1:" + std::to_string(refusing.port()) + "/b");
    runloop::spawn(run(loadTwice(session, nettest::parsed(server.url("/a")), refused), done));
    ASSERT_EQ(finished.wait_for(std::chrono::seconds(30)), std::future_status::ready);
    Steps steps = finished.get();

    ASSERT_TRUE(steps.first.data);
    EXPECT_EQ(std::string(steps.first.data->begin(), steps.first.data->end()), "first");
    EXPECT_EQ(steps.first.response->statusCode, 200);
    EXPECT_FALSE(steps.first.error);
    EXPECT_TRUE(steps.resumedOnCallbackThread);
    // A refused connection comes back as a value in the result, so the coroutine runs to its end
    // without an exception.
    ASSERT_TRUE(steps.second.error);
    EXPECT_EQ(steps.second.error->code(), net::ErrorCode::cannotConnectToHost);
    EXPECT_FALSE(steps.second.data);
}

} // namespace
