/*
 * Runs an httplib server on a thread of its own and answers requests from a table of scripted
 * replies keyed by decoded path. The test's thread and the server's workers share one State: its
 * mutex guards the scripts, the recorded requests and the stopping flag, and one condition
 * variable announces both arrivals and the stop. A request is recorded first, then its script is
 * looked up, its delay waited out, and the reply sent or the connection dropped. Construction
 * returns once the server is running; destruction wakes delayed replies before it stops the server
 * and joins the thread.
 */
#include "support/FixtureServer.hpp"

#include "ConnectionDrop.hpp"

#include <httplib.h>

#include <algorithm>
#include <condition_variable>
#include <limits>
#include <csignal>
#include <map>
#include <mutex>
#include <stdexcept>
#include <strings.h>
#include <thread>

namespace support {
namespace {

// Members initialise in the order they are declared, so the directory must stay first: the paths
// below are built from it.
struct CertificatePaths {
    std::string directory = NIMBORA_TEST_CERT_DIR;
    std::string ca = directory + "/ca.pem";
    std::string server = directory + "/server.pem";
    std::string serverKey = directory + "/server.key";
    std::string untrusted = directory + "/untrusted.pem";
    std::string untrustedKey = directory + "/untrusted.key";
};

const CertificatePaths& certificates() {
    static const CertificatePaths paths;
    return paths;
}

bool equalsIgnoringCase(std::string_view a, std::string_view b) {
    // The sizes are compared first because strncasecmp gets one length for both texts, and a
    // string_view need not end in a null character.
    return a.size() == b.size() && strncasecmp(a.data(), b.data(), a.size()) == 0;
}

// cpp-httplib adds the peer's and its own address to the header fields; they were never sent.
bool isAddedByServer(const std::string& name) {
    return name == "REMOTE_ADDR" || name == "REMOTE_PORT" || name == "LOCAL_ADDR" || name == "LOCAL_PORT";
}

RecordedRequest record(const httplib::Request& request) {
    RecordedRequest recorded{.method = request.method, .path = request.path, .target = request.target};
    // The first question mark splits the target, so "/a?x=1?y" gives the query "x=1?y". Without
    // one the query stays empty.
    if (auto mark = request.target.find('?'); mark != std::string::npos) {
        recorded.query = request.target.substr(mark + 1);
    }
    for (const auto& [name, value] : request.headers) {
        if (!isAddedByServer(name)) recorded.headers.emplace_back(name, value);
    }
    return recorded;
}

std::unique_ptr<httplib::Server> makeServer(Scheme scheme) {
    switch (scheme) {
    case Scheme::http: return std::make_unique<httplib::Server>();
    case Scheme::https:
        return std::make_unique<httplib::SSLServer>(serverCertificateFile().c_str(), serverKeyFile().c_str());
    case Scheme::httpsUntrusted:
        return std::make_unique<httplib::SSLServer>(untrustedCertificateFile().c_str(), untrustedKeyFile().c_str());
    }
    return nullptr;
}

// Sends a body of 'x' bytes in pieces of at most 64 KiB from one shared buffer, so a huge body
// costs no memory of its own size. The providers run after the handler has returned, when the
// reply is gone, so they must not refer to it; the size is captured by value.
void streamGeneratedBody(httplib::Response& response, const Reply& reply) {
    static const std::string chunk(64 * 1024, 'x');
    std::size_t size = reply.generatedBodySize;
    if (reply.chunked) {
        response.set_chunked_content_provider(reply.contentType, [size](std::size_t offset, httplib::DataSink& sink) {
            // A chunked body has no announced length, so the provider must end it itself. With a
            // size of 100000 it writes 65536 bytes at offset 0, 34464 at offset 65536 and calls
            // done() at offset 100000.
            if (offset >= size) {
                sink.done();
                return true;
            }
            return sink.write(chunk.data(), std::min(size - offset, chunk.size()));
        });
        return;
    }
    // Here httplib knows the size and asks again with the remaining length until all of it is
    // sent.
    response.set_content_provider(size, reply.contentType,
                                  [](std::size_t, std::size_t length, httplib::DataSink& sink) {
                                      return sink.write(chunk.data(), std::min(length, chunk.size()));
                                  });
}

} // namespace

const std::string& testCaFile() { return certificates().ca; }
const std::string& serverCertificateFile() { return certificates().server; }
const std::string& serverKeyFile() { return certificates().serverKey; }
const std::string& untrustedCertificateFile() { return certificates().untrusted; }
const std::string& untrustedKeyFile() { return certificates().untrustedKey; }

std::string RecordedRequest::header(std::string_view name) const {
    for (const auto& [key, value] : headers) {
        if (equalsIgnoringCase(key, name)) return value;
    }
    return {};
}

bool RecordedRequest::hasHeader(std::string_view name) const {
    return std::any_of(headers.begin(), headers.end(),
                       [name](const auto& field) { return equalsIgnoringCase(field.first, name); });
}

// The handler and the server thread hold a plain pointer to this object, so it must outlive both;
// the destructor joins the thread before releasing it.
struct FixtureServer::State {
    Scheme scheme;
    std::unique_ptr<httplib::Server> server;
    int port = 0;
    std::thread thread;

    mutable std::mutex mutex;
    mutable std::condition_variable changed;
    std::map<std::string, Reply> scripts;
    std::vector<RecordedRequest> recorded;
    bool stopping = false;

    // Recording comes before the lookup, so requests for unscripted paths and those about to be
    // dropped count too. The reply is returned as a copy because script() may replace the entry
    // while this answer is still being sent.
    Reply replyFor(const httplib::Request& request) {
        std::lock_guard lock(mutex);
        recorded.push_back(record(request));
        changed.notify_all();
        if (auto found = scripts.find(request.path); found != scripts.end()) return found->second;
        return Reply{.status = 404, .body = "Not Found", .contentType = "text/plain"};
    }

    // False when the server began to stop during the wait.
    bool waitOut(std::chrono::milliseconds delay) {
        std::unique_lock lock(mutex);
        // wait_for returns the predicate's value, hence the negation. Arriving requests signal the
        // same variable; the predicate keeps them from cutting the delay short.
        return !changed.wait_for(lock, delay, [this] { return stopping; });
    }

    void answer(const httplib::Request& request, httplib::Response& response) {
        Reply reply = replyFor(request);
        // The delay is waited out before a deliberate drop as well: a delay of 200 ms with
        // dropConnection closes the connection after 200 ms. A stop during the wait drops the
        // connection whatever the script says.
        if ((reply.delay.count() > 0 && !waitOut(reply.delay)) || reply.dropConnection) {
            dropConnection(request.local_port, request.remote_addr, request.remote_port);
            return;
        }
        response.status = reply.status;
        for (const auto& [name, value] : reply.headers) response.set_header(name, value);
        if (reply.generatedBodySize > 0) {
            streamGeneratedBody(response, reply);
        } else {
            response.set_content(reply.body, reply.contentType);
        }
    }
};

FixtureServer::FixtureServer(Scheme scheme) : FixtureServer(FixtureOptions{.scheme = scheme}) {}

FixtureServer::FixtureServer(FixtureOptions options) : state(std::make_unique<State>()) {
    // A dropped connection makes the server's pending TLS write fail; that must not end the test.
    std::signal(SIGPIPE, SIG_IGN);
    state->scheme = options.scheme;
    state->server = makeServer(options.scheme);
    if (!state->server->is_valid()) throw std::runtime_error("fixture server: cannot load " + serverCertificateFile());
    if (options.keepAlive) {
        state->server->set_keep_alive_timeout(1);
        state->server->set_keep_alive_max_count(std::numeric_limits<std::size_t>::max());
    } else {
        // One request per connection makes the server close it after the reply.
        state->server->set_keep_alive_max_count(1);
    }
    // Headers and body go out in separate writes; Nagle's algorithm would hold the second back
    // until the client's delayed acknowledgement.
    state->server->set_tcp_nodelay(true);
    // A delayed reply occupies its worker for the whole wait, so several workers are needed to
    // answer other requests meanwhile. The server takes ownership of the queue.
    state->server->new_task_queue = [] { return new httplib::ThreadPool(8); };
    state->server->set_pre_routing_handler([s = state.get()](const httplib::Request& request, httplib::Response& response) {
        s->answer(request, response);
        return httplib::Server::HandlerResponse::Handled;
    });
    // Binding also listens, so clients may connect before the accept loop has started.
    state->port = state->server->bind_to_any_port("127.0.0.1");
    if (state->port <= 0) throw std::runtime_error("fixture server: cannot bind to 127.0.0.1");
    state->thread = std::thread([s = state.get()] { s->server->listen_after_bind(); });
    // stop() does nothing to a server that has not started running, so wait until it has.
    while (!state->server->is_running()) std::this_thread::yield();
}

FixtureServer::~FixtureServer() {
    {
        std::lock_guard lock(state->mutex);
        // The flag is set under the lock so that a reply which has just tested it, but is not yet
        // asleep, cannot miss the notification that follows.
        state->stopping = true;
    }
    state->changed.notify_all();
    state->server->stop();
    state->thread.join();
}

int FixtureServer::port() const { return state->port; }

std::string FixtureServer::hostAndPort() const { return "127.0.0.1:" + std::to_string(state->port); }

std::string FixtureServer::origin() const {
    return (state->scheme == Scheme::http ? "http://" : "https://") + hostAndPort();
}

std::string FixtureServer::url(std::string_view target) const { return origin() + std::string(target); }

void FixtureServer::script(std::string path, Reply reply) {
    std::lock_guard lock(state->mutex);
    // An emplace would keep an earlier reply for the path; this replaces it.
    state->scripts.insert_or_assign(std::move(path), std::move(reply));
}

std::vector<RecordedRequest> FixtureServer::requests() const {
    std::lock_guard lock(state->mutex);
    return state->recorded;
}

bool FixtureServer::waitForRequests(std::size_t count, std::chrono::milliseconds timeout) const {
    std::unique_lock lock(state->mutex);
    // The predicate is tested before sleeping, so requests that have already arrived count and the
    // call returns at once. The count runs from the server's start.
    return state->changed.wait_for(lock, timeout, [&] { return state->recorded.size() >= count; });
}

} // namespace support
