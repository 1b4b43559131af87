#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "net/Error.hpp"
#include "net/Request.hpp"

// The one way the account and profile screens talk to the web service: a GET of an endpoint with
// query pairs, whose outcome reaches the screen on the main thread.
//
//   sendRequest(loginURL(), {{"username", emailAddress}, {"passcode", passwordtxt}}, handler);
namespace nimbora {

struct QueryPair {
    std::string key;
    std::string value;
    bool encoded = true; // false: inserted as it is
};

// What the data task delivered; exactly one of the two is present.
struct ReplyOutcome {
    std::optional<net::Data> data;
    std::optional<net::Error> error;
};

using ReplyHandler = std::function<void(ReplyOutcome)>;

// A query value with every character a URL query may not hold percent-escaped (UTF-8 bytes as %XX),
// and "&", "=" and "+" as well, so a value can never split into another pair or turn into a space
// on the server. Text that is not valid UTF-8 gives the empty text.
std::string encodeQueryValue(std::string_view value);

// endpoint + "?" + key + "=" + value, then "&" + key + "=" + value for each further pair.
std::string requestURLText(const std::string& endpoint, const std::vector<QueryPair>& query);

// Starts one GET (60-second time-out, no header fields) on the shared session and returns at once.
// The handler runs once, on the main thread. A text that does not form a URL ends as a transport
// failure (net::ErrorCode::unsupportedURL) without anything being sent.
void sendRequest(const std::string& endpoint, const std::vector<QueryPair>& query, ReplyHandler handler);

} // namespace nimbora
