/*
 * Builds the one-record arrays that serve as reply bodies and turns a finished body into compact
 * JSON text.
 */
#include "Reply.hpp"

namespace devservice {

std::string bodyText(const Reply& reply) {
    // With the default error handler, dump would throw on a string that is not UTF-8.
    return reply.body.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

Reply alertReply(const std::string& id, const std::string& message, int status) {
    return {status, nlohmann::json::array({{{"id", id}, {"message", message}}})};
}

Reply badRequest(const std::string& message) { return alertReply("", message, 400); }

Reply loginFailure(const std::string& message, int status) {
    nlohmann::json record;
    // The user fields are sent empty instead of being left out.
    for (const char* key : {"userid", "fullname", "phonenumber", "emailaddress", "dateofbirth", "gender", "registerdate"})
        record[key] = "";
    record["scode"] = "0";
    record["messageresponse"] = message;
    return {status, nlohmann::json::array({record})};
}

} // namespace devservice
