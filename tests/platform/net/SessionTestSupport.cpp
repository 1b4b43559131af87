/*
 * Gives network tests a blocking way to run a data task, and loopback peers to run it against.
 * fetch() turns the session's completion callback into a return value by passing it through a
 * promise. Both peers take a port from bindLoopback(), which lets the system choose it; one leaves
 * connections refused or unanswered, the other runs a thread that sends back fixed bytes until its
 * destructor stops it.
 */
#include "SessionTestSupport.hpp"

#include "runloop/Queues.hpp"

#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace nettest {

net::URL parsed(const std::string& text) {
    auto url = net::URL::parse(text);
    if (!url) throw std::invalid_argument("not a URL: " + text);
    return *url;
}

net::Request requestFor(const std::string& text) { return net::Request(parsed(text)); }

Outcome fetch(net::Session& session, net::Request request) {
    // The handler holds its own reference, so the promise still exists if it runs after fetch()
    // has given up waiting.
    auto done = std::make_shared<std::promise<Outcome>>();
    auto outcome = done->get_future();
    session
        .dataTask(std::move(request),
                  [done, &session](std::optional<net::Data> data, std::optional<net::Response> response,
                                   std::optional<net::Error> error) {
                      // Both thread checks must happen here, inside the handler; made after the
                      // wait, they would describe the thread that called fetch().
                      done->set_value(Outcome{{std::move(data), std::move(response), std::move(error)},
                                              runloop::isMainThread(), session.isCallbackThread()});
                  })
        .resume();
    if (outcome.wait_for(std::chrono::seconds(30)) != std::future_status::ready) {
        ADD_FAILURE() << "the completion handler did not run";
        return {};
    }
    return outcome.get();
}

namespace {

// Binds `fd` to an ephemeral port on 127.0.0.1 and returns the port.
int bindLoopback(int fd) {
    // Zero initialisation leaves sin_port at 0, which asks the system for a free port;
    // getsockname() below then reads back the one it chose.
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof address;
    if (bind(fd, reinterpret_cast<sockaddr*>(&address), size) != 0 ||
        getsockname(fd, reinterpret_cast<sockaddr*>(&address), &size) != 0) {
        throw std::runtime_error("cannot bind a loopback port");
    }
    return ntohs(address.sin_port);
}

void listenOn(int fd) {
    if (listen(fd, 8) != 0) throw std::runtime_error("cannot listen on a loopback port");
}

// Reads the request head, up to its empty line (or the client closing).
void readRequestHead(int connection) {
    std::string head;
    char buffer[1024];
    // Searches all bytes so far, since the empty line can be split between two reads.
    while (head.find("\r\n\r\n") == std::string::npos) {
        ssize_t got = read(connection, buffer, sizeof buffer);
        if (got <= 0) return;
        head.append(buffer, static_cast<std::size_t>(got));
    }
}

} // namespace

LoopbackPort::LoopbackPort(Behaviour behaviour) : fd(socket(AF_INET, SOCK_STREAM, 0)), number(bindLoopback(fd)) {
    if (behaviour == silent) listenOn(fd);
}

LoopbackPort::~LoopbackPort() { close(fd); }

RawReplyServer::RawReplyServer(std::string reply)
    : bytes(std::move(reply)), fd(socket(AF_INET, SOCK_STREAM, 0)), number(bindLoopback(fd)) {
    listenOn(fd);
    // Started last, because serve() uses bytes and the listening socket.
    thread = std::thread([this] { serve(); });
}

// Shutting the listening socket down ends the accept() the thread waits in.
RawReplyServer::~RawReplyServer() {
    shutdown(fd, SHUT_RDWR);
    thread.join();
    // Closed after the join, so serve() cannot call accept() on a descriptor that is already
    // closed or reused.
    close(fd);
}

std::string RawReplyServer::url(std::string_view target) const {
    return "http://127.0.0.1:" + std::to_string(number) + std::string(target);
}

void RawReplyServer::serve() {
    while (true) {
        int connection = accept(fd, nullptr, nullptr);
        if (connection < 0) return;
        readRequestHead(connection);
        // write() may take just part of the reply, so each pass continues from what was already
        // sent.
        for (std::size_t sent = 0; sent < bytes.size();) {
            ssize_t wrote = write(connection, bytes.data() + sent, bytes.size() - sent);
            if (wrote <= 0) break;
            sent += static_cast<std::size_t>(wrote);
        }
        close(connection);
    }
}

} // namespace nettest
