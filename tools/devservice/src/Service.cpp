#include "devservice/Service.hpp"

#include "Endpoints.hpp"
#include "TextRules.hpp"
#include "devservice/RequestLog.hpp"

#include <chrono>
#include <httplib.h>
#include <iostream>
#include <map>
#include <mutex>
#include <stdexcept>
#include <sys/socket.h>

namespace devservice {

namespace {

constexpr std::size_t maxValueLength = 4096;
constexpr std::size_t maxBodyBytes = 16 * 1024;

std::int64_t systemClock() {
    return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

// Request threads log at the same time; one lock keeps their lines whole.
void writeToStandardError(const std::string& line) {
    static std::mutex mutex;
    std::lock_guard lock(mutex);
    std::cerr << line << std::endl;
}

std::string jsonText(const nlohmann::json& body) {
    return body.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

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

    void stopAnyTime() {
        socket_t listener = svr_sock_;
        if (listener != INVALID_SOCKET)
            ::shutdown(listener, SHUT_RDWR);
        stop();
    }
};

} // namespace

std::string Context::today() const { return dateText(now()); }

struct Service::Impl {
    explicit Impl(ServiceConfig c)
        : config(std::move(c)), server(config.certificate, config.privateKey),
          store(config.database.string()),
          outbox(config.outbox.empty() ? std::filesystem::path(config.database.string() + ".outbox") : config.outbox),
          context{store, outbox, config.clock ? config.clock : systemClock, config.passwordIterations,
                  hashPassword("", config.passwordIterations)} {
        if (!config.log)
            config.log = writeToStandardError;
        for (auto routes : {accountRoutes(), profileRoutes(), readingRoutes()}) {
            for (auto& route : routes)
                handlers.emplace(route.path, route.handle);
        }
        server.Get(".*", [this](const httplib::Request& request, httplib::Response& response) {
            Reply reply = dispatch(request);
            response.status = reply.status;
            response.set_content(jsonText(reply.body), "application/json");
        });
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
            response.set_content(jsonText(alertReply("", "The service cannot answer this request").body),
                                 "application/json");
            return httplib::Server::HandlerResponse::Handled;
        }));
        server.set_logger([this](const httplib::Request& request, const httplib::Response& response) {
            config.log(requestLogLine(request.method, request.path, response.status, request.params));
        });
    }

    Reply dispatch(const httplib::Request& request) {
        auto handler = handlers.find(request.path);
        if (handler == handlers.end())
            return alertReply("", "Unknown request", 404);
        Query query(request.params);
        if (auto key = query.invalidValue(maxValueLength))
            return badRequest("The value of " + *key + " is too long or not UTF-8 text");
        try {
            return handler->second(context, query);
        } catch (const std::exception& error) {
            config.log("error in " + request.path + ": " + error.what());
            return alertReply("", "The service could not complete the request. Please try again.", 500);
        }
    }

    ServiceConfig config;
    Server server;
    Store store;
    Outbox outbox;
    Context context;
    std::map<std::string, std::function<Reply(Context&, const Query&)>> handlers;
};

Service::Service(ServiceConfig config) : impl(std::make_unique<Impl>(std::move(config))) {}

Service::~Service() { stop(); }

int Service::bind(int port) {
    int bound = port == 0 ? impl->server.bind_to_any_port("127.0.0.1")
                          : (impl->server.bind_to_port("127.0.0.1", port) ? port : -1);
    if (bound <= 0)
        throw std::runtime_error("cannot listen on 127.0.0.1:" + std::to_string(port));
    return bound;
}

bool Service::run() { return impl->server.listen_after_bind(); }

void Service::stop() { impl->server.stopAnyTime(); }

const std::filesystem::path& Service::outboxDirectory() const { return impl->outbox.directory(); }

} // namespace devservice
