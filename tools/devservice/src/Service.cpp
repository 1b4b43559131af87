#include "devservice/Service.hpp"

#include "Reply.hpp"
#include "devservice/RequestHandler.hpp"
#include "devservice/RequestLog.hpp"

#include <condition_variable>
#include <deque>
#include <httplib.h>
#include <limits>
#include <mutex>
#include <stdexcept>
#include <sys/socket.h>
#include <thread>
#include <vector>

namespace devservice {

namespace {

constexpr std::size_t maxBodyBytes = 16 * 1024;
// A connection keeps its thread while it stays open, so this many clients are served at once; more wait
// until one closes or idles past the keep-alive timeout.
constexpr std::size_t maxConnectionThreads = 256;
// Clients keep their connection for as many requests as they like: closing it would cost them a new
// TLS handshake and a new wait for a thread.
constexpr std::size_t maxRequestsPerConnection = std::numeric_limits<std::size_t>::max();

// No endpoint takes a body. Whatever a client sends is read to its end and dropped, so neither its
// length nor its framing nor its compression can fill memory, and the connection stays in step.
// A declared length over the limit is skipped by the library, which answers 413 itself.
void dropBody(const httplib::Request&, httplib::Response& response, const httplib::ContentReader& read) {
    std::size_t received = 0;
    bool whole = read([&](const char*, std::size_t length) {
        received += length;
        return true;
    });
    if (received > maxBodyBytes)
        response.status = 413;
    else if (whole)
        response.status = 404; // only GET requests are answered
    // otherwise the library has set the status of the body it could not read
}

// The library reads a PRI request's body whole, with no handler to drop it; HTTP/2 is not spoken here.
httplib::Server::HandlerResponse refusePri(const httplib::Request& request, httplib::Response& response) {
    if (request.method != "PRI")
        return httplib::Server::HandlerResponse::Unhandled;
    response.status = 405;
    return httplib::Server::HandlerResponse::Handled;
}

// The library's own pool has a fixed number of threads, which as many open connections hold for good.
// This one starts a thread whenever a connection comes and none is free, up to a limit, and keeps it.
class ConnectionThreads : public httplib::TaskQueue {
public:
    explicit ConnectionThreads(std::size_t limit) : maxThreads(limit) {}

    void enqueue(std::function<void()> connection) override {
        std::lock_guard lock(mutex);
        waiting.push_back(std::move(connection));
        if (waiting.size() > idle && threads.size() < maxThreads)
            threads.emplace_back([this] { work(); });
        else
            wake.notify_one();
    }

    void shutdown() override {
        {
            std::lock_guard lock(mutex);
            stopping = true;
        }
        wake.notify_all();
        for (auto& thread : threads)
            thread.join();
    }

private:
    void work() {
        std::unique_lock lock(mutex);
        for (;;) {
            ++idle;
            wake.wait(lock, [this] { return stopping || !waiting.empty(); });
            --idle;
            if (waiting.empty())
                return;
            auto connection = std::move(waiting.front());
            waiting.pop_front();
            lock.unlock();
            connection();
            lock.lock();
        }
    }

    const std::size_t maxThreads;
    std::mutex mutex;
    std::condition_variable wake;
    std::deque<std::function<void()>> waiting;
    std::vector<std::thread> threads;
    std::size_t idle = 0;
    bool stopping = false;
};

// Stopping must also work before the serving thread has started listening, which the library's own
// stop() ignores: shutting the listening socket down makes the accept loop end at once either way.
class Server : public httplib::SSLServer {
public:
    Server(const std::filesystem::path& certificate, const std::filesystem::path& privateKey)
        : httplib::SSLServer(certificate.c_str(), privateKey.c_str()) {
        if (!is_valid())
            throw std::runtime_error("cannot use the certificate " + certificate.string() + " with the key " +
                                     privateKey.string());
    }

    // The library listens with room for only a few unaccepted connections, which a burst of clients
    // overflows into retries a second later; listening again on Linux only sets the queue's length.
    void lengthenListenQueue() {
        if (::listen(svr_sock_, SOMAXCONN) != 0)
            throw std::runtime_error("cannot lengthen the listen queue");
    }

    void stopAnyTime() {
        socket_t listener = svr_sock_;
        if (listener != INVALID_SOCKET)
            ::shutdown(listener, SHUT_RDWR);
        stop();
    }
};

} // namespace

struct Service::Impl {
    explicit Impl(ServiceConfig c)
        : config(completed(std::move(c))), server(config.certificate, config.privateKey), handler(config) {
        server.Get(".*", [this](const httplib::Request& request, httplib::Response& response) {
            auto answer = handler.handle(request.path, request.params);
            response.status = answer.status;
            response.set_content(answer.body, "application/json");
        });
        // Replies go out in several writes; without this each after the first waits for the client's
        // delayed acknowledgement.
        server.set_tcp_nodelay(true);
        server.new_task_queue = [] { return new ConnectionThreads(maxConnectionThreads); };
        server.set_keep_alive_max_count(maxRequestsPerConnection);
        server.set_payload_max_length(maxBodyBytes);
        server.Post(".*", dropBody);
        server.Put(".*", dropBody);
        server.Patch(".*", dropBody);
        server.Delete(".*", dropBody);
        server.set_pre_routing_handler(refusePri);
        // Whatever the server itself rejects (other methods, malformed requests) still gets a reply body.
        server.set_error_handler(httplib::Server::HandlerWithResponse([](const httplib::Request&,
                                                                          httplib::Response& response) {
            if (!response.body.empty())
                return httplib::Server::HandlerResponse::Unhandled;
            response.set_content(bodyText(alertReply("", "The service cannot answer this request")),
                                 "application/json");
            return httplib::Server::HandlerResponse::Handled;
        }));
        server.set_logger([this](const httplib::Request& request, const httplib::Response& response) {
            config.log(requestLogLine(request.method, request.path, response.status, request.params));
        });
    }

    ServiceConfig config;
    Server server;
    RequestHandler handler;
};

Service::Service(ServiceConfig config) : impl(std::make_unique<Impl>(std::move(config))) {}

Service::~Service() { stop(); }

int Service::bind(int port) {
    int bound = port == 0 ? impl->server.bind_to_any_port("127.0.0.1")
                          : (impl->server.bind_to_port("127.0.0.1", port) ? port : -1);
    if (bound <= 0)
        throw std::runtime_error("cannot listen on 127.0.0.1:" + std::to_string(port));
    impl->server.lengthenListenQueue();
    return bound;
}

bool Service::run() { return impl->server.listen_after_bind(); }

void Service::stop() { impl->server.stopAnyTime(); }

const std::filesystem::path& Service::outboxDirectory() const { return impl->handler.outboxDirectory(); }

} // namespace devservice
