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
    auto done = std::make_shared<std::promise<Outcome>>();
    auto outcome = done->get_future();
    session
        .dataTask(std::move(request),
                  [done, &session](std::optional<net::Data> data, std::optional<net::Response> response,
                                   std::optional<net::Error> error) {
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

LoopbackPort::LoopbackPort(Behaviour behaviour) : fd(socket(AF_INET, SOCK_STREAM, 0)), number(0) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof address;
    if (bind(fd, reinterpret_cast<sockaddr*>(&address), size) != 0 ||
        getsockname(fd, reinterpret_cast<sockaddr*>(&address), &size) != 0) {
        throw std::runtime_error("cannot bind a loopback port");
    }
    if (behaviour == silent && listen(fd, 8) != 0) throw std::runtime_error("cannot listen on a loopback port");
    number = ntohs(address.sin_port);
}

LoopbackPort::~LoopbackPort() { close(fd); }

} // namespace nettest
