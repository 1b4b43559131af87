#pragma once

#include <string>

namespace support {

// Shuts down, in both directions, this process's socket of the TCP connection between our
// `localPort` and the peer at `peerAddress`:`peerPort`, so the peer sees the connection close
// without a reply. The server library does not hand out its sockets, so the socket is found by
// its addresses.
void dropConnection(int localPort, const std::string& peerAddress, int peerPort);

} // namespace support
