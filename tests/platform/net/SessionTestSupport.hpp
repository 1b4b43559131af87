#pragma once

#include "net/Session.hpp"
#include "support/FixtureServer.hpp"

#include <future>
#include <string>
#include <string_view>
#include <thread>

// Runs data tasks on a session of the test's own and waits for their outcome.
namespace nettest {

struct Outcome {
    net::DataResult result;
    bool onMainThread = true;
    bool onCallbackThread = false;

    std::string body() const { return result.data ? std::string(result.data->begin(), result.data->end()) : ""; }
    int status() const { return result.response ? result.response->statusCode : 0; }
    net::ErrorCode errorCode() const { return result.error ? result.error->code() : net::ErrorCode::unknown; }
};

net::URL parsed(const std::string& text);
net::Request requestFor(const std::string& text);

// Resumes a task and returns its outcome; fails the test when the handler has not run within 30 s.
Outcome fetch(net::Session& session, net::Request request);

// A TCP port on 127.0.0.1 with no server behind it, while this lives.
class LoopbackPort {
public:
    enum Behaviour {
        refusing, // bound, not listening: connections are refused
        silent,   // listening, never accepting: connections are made, nothing is ever answered
    };
    explicit LoopbackPort(Behaviour behaviour);
    ~LoopbackPort();
    int port() const { return number; }

private:
    int fd;
    int number;
};

// A plain TCP server on 127.0.0.1 that answers every request with the same bytes, whatever they
// are, and then closes the connection: for replies an HTTP server library would never send.
class RawReplyServer {
public:
    explicit RawReplyServer(std::string reply);
    ~RawReplyServer();
    std::string url(std::string_view target) const;

private:
    void serve();

    std::string bytes;
    int fd;
    int number = 0;
    std::thread thread;
};

} // namespace nettest
