#include "devservice/ServiceConfig.hpp"

#include <cerrno>
#include <chrono>
#include <unistd.h>

namespace devservice {

namespace {

std::int64_t systemClock() {
    return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

// Request threads log at the same time. One write call per line keeps their lines whole (on a pipe up
// to its atomic size) without a lock that each request would hold across the system call.
void writeToStandardError(const std::string& line) {
    std::string text = line + '\n';
    std::size_t written = 0;
    while (written < text.size()) {
        ssize_t n = ::write(STDERR_FILENO, text.data() + written, text.size() - written);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return; // nowhere to log to
        written += static_cast<std::size_t>(n);
    }
}

} // namespace

ServiceConfig completed(ServiceConfig config) {
    if (config.outbox.empty())
        config.outbox = config.database.string() + ".outbox";
    if (!config.clock)
        config.clock = systemClock;
    if (!config.log)
        config.log = writeToStandardError;
    return config;
}

} // namespace devservice
