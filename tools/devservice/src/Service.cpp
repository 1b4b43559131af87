#include "devservice/Service.hpp"

#include "Reply.hpp"
#include "devservice/RequestHandler.hpp"
#include "devservice/RequestLog.hpp"

#include <httplib.h>
#include <stdexcept>
#include <sys/socket.h>

namespace devservice {

namespace {

constexpr std::size_t maxBodyBytes = 16 * 1024;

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

struct Service::Impl {
    explicit Impl(ServiceConfig c)
        : config(completed(std::move(c))), server(config.certificate, config.privateKey), handler(config) {
        server.Get(".*", [this](const httplib::Request& request, httplib::Response& response) {
            auto answer = handler.handle(request.path, request.params);
            response.status = answer.status;
            response.set_content(answer.body, "application/json");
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
    return bound;
}

bool Service::run() { return impl->server.listen_after_bind(); }

void Service::stop() { impl->server.stopAnyTime(); }

const std::filesystem::path& Service::outboxDirectory() const { return impl->handler.outboxDirectory(); }

} // namespace devservice
