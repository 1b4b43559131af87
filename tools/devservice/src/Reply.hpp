#pragma once

#include <nlohmann/json.hpp>
#include <string>

namespace devservice {

// A reply body and its HTTP status. The app reads only the body; the status serves other clients.
struct Reply {
    int status = 200;
    nlohmann::json body;
};

// The body as JSON text; text that is not UTF-8 is replaced, never refused.
std::string bodyText(const Reply& reply);

// An array of one AlertModel record. An empty id tells the app that nothing happened.
Reply alertReply(const std::string& id, const std::string& message, int status = 200);
Reply badRequest(const std::string& message);
// An array of one LoginModel record with no user and scode "0".
Reply loginFailure(const std::string& message, int status = 200);

} // namespace devservice
