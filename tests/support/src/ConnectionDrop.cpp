/*
 * Finds a TCP socket among the process's open descriptors by comparing both of its end points with
 * the wanted ones, and shuts down the first match. When no descriptor matches, nothing happens.
 */
#include "ConnectionDrop.hpp"

#include <arpa/inet.h>
#include <filesystem>
#include <netinet/in.h>
#include <sys/socket.h>

namespace support {
namespace {

bool hasAddresses(int fd, int localPort, const std::string& peerAddress, int peerPort) {
    sockaddr_in local{};
    sockaddr_in peer{};
    socklen_t localSize = sizeof local;
    socklen_t peerSize = sizeof peer;
    // Descriptors of files and pipes fail here, and the family check turns away sockets that are
    // not IPv4.
    if (getsockname(fd, reinterpret_cast<sockaddr*>(&local), &localSize) != 0 || local.sin_family != AF_INET) return false;
    // A listening socket shares the local port but has no peer, so it is passed over here.
    if (getpeername(fd, reinterpret_cast<sockaddr*>(&peer), &peerSize) != 0) return false;
    char text[INET_ADDRSTRLEN] = {};
    inet_ntop(AF_INET, &peer.sin_addr, text, sizeof text);
    return ntohs(local.sin_port) == localPort && ntohs(peer.sin_port) == peerPort && peerAddress == text;
}

} // namespace

void dropConnection(int localPort, const std::string& peerAddress, int peerPort) {
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd", error)) {
        int fd = std::stoi(entry.path().filename().string());
        if (hasAddresses(fd, localPort, peerAddress, peerPort)) {
            // The descriptor stays open, so its owner can still close it as usual.
            shutdown(fd, SHUT_RDWR);
            return;
        }
    }
}

} // namespace support
