// Round trips of a data task over loopback, from resume() to the handler's run, and the same
// through co_await from a coroutine task.
#include "net/Session.hpp"
#include "runloop/Task.hpp"
#include "settings/Settings.hpp"
#include "support/FixtureServer.hpp"

#include <benchmark/benchmark.h>

#include <future>

namespace {

// One fixture server with a single scripted reply, and the URL that reaches it. The URL is of use
// only while this object, and with it the server, is alive.
struct Loopback {
    explicit Loopback(support::Scheme scheme, bool keepAlive)
        : server(support::FixtureOptions{.scheme = scheme, .keepAlive = keepAlive}) {
        // Not a compressible type: the fixture would otherwise spend milliseconds on brotli, which
        // is the server's cost, not the session's.
        server.script("/nimbora/v1/airquality.php",
                      {.body = R"([{"id":"1","aqi":"2"}])", .contentType = "application/octet-stream"});
        url = *net::URL::parse(server.url("/nimbora/v1/airquality.php?lat=51.5&lon=-0.12"));
    }
    support::FixtureServer server;
    // Holds a placeholder until the constructor's body asks the running server for the real
    // address.
    net::URL url = *net::URL::parse("http://127.0.0.1/");
};

// SkipWithError turns the run's result into an error message instead of a time, but it returns
// normally, so the loop in measure() goes on.
void check(benchmark::State& state, const net::DataResult& result) {
    // The order of the tests matters: the status is read only once a response is known to be
    // there.
    if (result.error || !result.response || result.response->statusCode != 200) {
        state.SkipWithError(result.error ? result.error->description().c_str() : "unexpected reply");
    }
}

// Makes a blocking call of the callback form. The handler refers to a promise on this stack frame,
// so the wait must stay: returning earlier would leave the handler writing to a dead object. As
// this thread is blocked, the handler has to run on another one.
net::DataResult viaHandler(net::Session& session, const net::URL& url) {
    std::promise<net::DataResult> done;
    session
        .dataTask(url,
                  [&done](auto data, auto response, auto error) {
                      done.set_value({std::move(data), std::move(response), std::move(error)});
                  })
        .resume();
    return done.get_future().get();
}

// The parameters are references, and a coroutine's frame keeps only the references, so the caller
// must keep all three objects alive until the promise is set. viaAwait() does so by waiting on the
// future.
runloop::Task<void> awaitOnce(net::Session& session, const net::URL& url, std::promise<net::DataResult>& done) {
    done.set_value(co_await session.data(url));
}

net::DataResult viaAwait(net::Session& session, const net::URL& url) {
    std::promise<net::DataResult> done;
    runloop::spawn(awaitOnce(session, url, done));
    return done.get_future().get();
}

// The round trip is a template argument, so both forms are timed with the same set-up and loop.
// Server and session are built outside the loop: their cost is not timed, and one session serves
// all the iterations, without which no connection could be reused.
template <net::DataResult (*roundTrip)(net::Session&, const net::URL&)>
void measure(benchmark::State& state, support::Scheme scheme, bool keepAlive) {
    settings::overrideForTests({.extraCaFile = support::testCaFile()});
    Loopback loopback(scheme, keepAlive);
    net::Session session;
    for (auto _ : state) check(state, roundTrip(session, loopback.url));
}

void dataTaskRoundTrip(benchmark::State& state, support::Scheme scheme, bool keepAlive) {
    measure<viaHandler>(state, scheme, keepAlive);
}

void awaitRoundTrip(benchmark::State& state, support::Scheme scheme, bool keepAlive) {
    measure<viaAwait>(state, scheme, keepAlive);
}

// Real time is used because the measuring thread spends much of a round trip blocked in get(),
// which its CPU time would not show.
BENCHMARK_CAPTURE(dataTaskRoundTrip, https_reused_connection, support::Scheme::https, true)
    ->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK_CAPTURE(dataTaskRoundTrip, https_new_connection, support::Scheme::https, false)
    ->Unit(benchmark::kMicrosecond)->UseRealTime();
// Differs from https_new_connection in the scheme alone, so the gap between the two is the cost of
// TLS.
BENCHMARK_CAPTURE(dataTaskRoundTrip, http_new_connection, support::Scheme::http, false)
    ->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK_CAPTURE(awaitRoundTrip, https_reused_connection, support::Scheme::https, true)
    ->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK_CAPTURE(awaitRoundTrip, https_new_connection, support::Scheme::https, false)
    ->Unit(benchmark::kMicrosecond)->UseRealTime();

} // namespace

BENCHMARK_MAIN();
