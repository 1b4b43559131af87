#include "ServiceFixture.hpp"

#include <chrono>
#include <condition_variable>
#include <dirent.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>

namespace devservice::test {

namespace {

const httplib::Params somewhere{{"lat", "51.5"}, {"lon", "-0.12"}};

struct ServiceSocket {
    int fd;
    bool listening;
};

// This process's TCP sockets whose own end is the service's port: its listener and the ends it accepted.
std::vector<ServiceSocket> serviceSockets(int port) {
    std::vector<ServiceSocket> sockets;
    DIR* fds = ::opendir("/proc/self/fd");
    while (dirent* entry = fds ? ::readdir(fds) : nullptr) {
        int fd = std::atoi(entry->d_name);
        sockaddr_in address{};
        socklen_t length = sizeof address;
        if (entry->d_name[0] == '.' || ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0 ||
            address.sin_family != AF_INET || ntohs(address.sin_port) != port)
            continue;
        int listening = 0;
        length = sizeof listening;
        ::getsockopt(fd, SOL_SOCKET, SO_ACCEPTCONN, &listening, &length);
        sockets.push_back({fd, listening != 0});
    }
    if (fds)
        ::closedir(fds);
    return sockets;
}

int intOption(int fd, int level, int name) {
    int value = -1;
    socklen_t length = sizeof value;
    EXPECT_EQ(::getsockopt(fd, level, name, &value, &length), 0);
    return value;
}

} // namespace

// A reply goes out in several writes, and a burst of clients connects at once: neither may wait on the
// sockets' defaults (the delayed acknowledgement of every write after the first, a queue of five).
TEST_F(ServiceTest, SocketsSendRepliesAtOnceAndQueueABurstOfConnections) {
    auto connection = client();
    connection->set_keep_alive(true);
    ASSERT_TRUE(connection->Get("/nimbora/v1/airquality.php", somewhere, {}));
    int listeners = 0, accepted = 0;
    for (auto [fd, listening] : serviceSockets(servicePort())) {
        if (listening) {
            ++listeners;
            tcp_info info{};
            socklen_t length = sizeof info;
            ASSERT_EQ(::getsockopt(fd, IPPROTO_TCP, TCP_INFO, &info, &length), 0);
            EXPECT_GE(info.tcpi_sacked, 128u) << "the listen queue's length";
        } else {
            ++accepted;
            EXPECT_EQ(intOption(fd, IPPROTO_TCP, TCP_NODELAY), 1);
        }
    }
    EXPECT_EQ(listeners, 1);
    EXPECT_EQ(accepted, 1);
}

// Another handshake every few requests would cost the client time and its turn for a thread.
TEST_F(ServiceTest, AConnectionStaysOpenForAsManyRequestsAsTheClientSends) {
    auto connection = client();
    connection->set_keep_alive(true);
    for (int i = 0; i < 50; ++i) {
        auto result = connection->Get("/nimbora/v1/airquality.php", somewhere, {});
        ASSERT_TRUE(result) << i;
        EXPECT_EQ(result->status, 200);
        ASSERT_NE(result->get_header_value("Connection"), "close") << "after request " << i + 1;
    }
}

// An open connection keeps its thread, so the service must have one for each of many clients at once:
// every request here waits in the log until all of them are in it.
TEST_F(ServiceTest, ManyClientsAreServedAtTheSameTime) {
    constexpr int clients = 32;
    struct Gathering { // shared with the request threads, which may still be leaving it when the test ends
        std::mutex mutex;
        std::condition_variable arrived;
        int inside = 0, gaveUp = 0;
    };
    auto gathering = std::make_shared<Gathering>();
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    afterLogLine = [gathering, deadline] {
        std::unique_lock lock(gathering->mutex);
        ++gathering->inside;
        gathering->arrived.notify_all();
        if (!gathering->arrived.wait_until(lock, deadline, [&] { return gathering->inside >= clients; }))
            ++gathering->gaveUp;
    };
    std::vector<std::thread> threads;
    std::atomic<int> answered = 0;
    for (int i = 0; i < clients; ++i) {
        threads.emplace_back([&] {
            auto connection = client();
            connection->set_keep_alive(true);
            auto result = connection->Get("/nimbora/v1/airquality.php", somewhere, {});
            answered += result && result->status == 200;
        });
    }
    for (auto& thread : threads)
        thread.join();
    std::lock_guard lock(gathering->mutex);
    EXPECT_EQ(answered, clients);
    EXPECT_EQ(gathering->inside, clients);
    EXPECT_EQ(gathering->gaveUp, 0) << "requests that waited for a thread";
}

} // namespace devservice::test
