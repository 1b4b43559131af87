#include "devservice/ServiceConfig.hpp"

#include <chrono>
#include <iostream>
#include <mutex>

namespace devservice {

namespace {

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
