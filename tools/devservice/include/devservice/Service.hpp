#pragma once

#include "devservice/ServiceConfig.hpp"

#include <filesystem>
#include <memory>

namespace devservice {

// The development web service: the app's endpoints under "/nimbora/v1/" and the air-pollution
// history path, over HTTPS on 127.0.0.1.
//
//   devservice::Service service(config);
//   int port = service.bind(0);   // any free port
//   service.run();                // until stop() is called from another thread
class Service {
public:
    // Throws std::runtime_error when the database, certificate or key cannot be used.
    explicit Service(ServiceConfig config);
    ~Service();
    Service(const Service&) = delete;
    Service& operator=(const Service&) = delete;

    // Binds 127.0.0.1:port (0 picks a free port) and returns the port; connections queue from here on.
    int bind(int port);
    // Serves until stop(); returns false when serving could not start.
    bool run();
    void stop();

    const std::filesystem::path& outboxDirectory() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl;
};

} // namespace devservice
