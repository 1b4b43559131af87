#pragma once

#include "Query.hpp"
#include "Reply.hpp"
#include "devservice/Outbox.hpp"
#include "devservice/Store.hpp"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace devservice {

// What the request handlers share.
struct Context {
    Store& store;
    Outbox& outbox;
    std::function<std::int64_t()> now; // Unix seconds
    int passwordIterations;
    std::string unknownUserRecord; // verified against when the address is unknown, so both cases cost the same

    std::string today() const;
};

inline const std::string servicePath = "/nimbora/v1/";
inline const std::string historyPath = "/data/2.5/air_pollution/history";

struct Route {
    std::string path;
    std::function<Reply(Context&, const Query&)> handle;
    // The reply to a request whose values cannot be used, in the shape the path's clients read.
    Reply (*refuse)(const std::string& message) = badRequest;
};

std::vector<Route> accountRoutes();
std::vector<Route> profileRoutes();
std::vector<Route> readingRoutes();

} // namespace devservice
