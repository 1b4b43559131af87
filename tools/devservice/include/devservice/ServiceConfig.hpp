#pragma once

#include "devservice/PasswordHash.hpp"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>

namespace devservice {

struct ServiceConfig {
    std::filesystem::path database;    // the service's SQLite file, created when missing
    std::filesystem::path certificate; // PEM server certificate (chain)
    std::filesystem::path privateKey;  // PEM key of the certificate
    std::filesystem::path outbox;      // where reset mails go; empty: "<database>.outbox"
    int passwordIterations = defaultPasswordIterations;
    std::function<std::int64_t()> clock;            // Unix seconds; empty: the system clock
    std::function<void(const std::string&)> log;    // one line per call; empty: standard error
};

// The configuration with its empty fields given their defaults.
ServiceConfig completed(ServiceConfig config);

} // namespace devservice
