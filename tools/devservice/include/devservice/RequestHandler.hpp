#pragma once

#include "devservice/ServiceConfig.hpp"

#include <filesystem>
#include <map>
#include <memory>
#include <string>

namespace devservice {

// The service's answers without the transport: the decoded path and query values of one GET request
// in, the HTTP status and the JSON body out. Safe to use from several threads at once.
//
//   devservice::RequestHandler handler(config);
//   auto answer = handler.handle("/nimbora/v1/airquality.php", {{"lat", "51.5"}, {"lon", "-0.12"}});
class RequestHandler {
public:
    using Params = std::multimap<std::string, std::string>;
    struct Answer {
        int status = 200;
        std::string body;
    };

    // Opens the database; throws std::runtime_error when it cannot be used. Only the database,
    // outbox, password, clock and log fields of the configuration count.
    explicit RequestHandler(const ServiceConfig& config);
    ~RequestHandler();
    RequestHandler(const RequestHandler&) = delete;
    RequestHandler& operator=(const RequestHandler&) = delete;

    Answer handle(const std::string& path, const Params& query);
    const std::filesystem::path& outboxDirectory() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl;
};

} // namespace devservice
