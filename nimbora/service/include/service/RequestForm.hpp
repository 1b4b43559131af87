#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "net/Error.hpp"
#include "net/Request.hpp"

// The one way the app talks to its web services: a GET of an address, whose outcome is prepared on
// the session's queue and applied on the main thread. The account and profile screens send an
// endpoint with query pairs:
//
//   sendRequest(loginURL(), {{"username", emailAddress}, {"passcode", passwordtxt}}, handler);
namespace nimbora {

struct QueryPair {
    std::string key;
    std::string value;
    bool encoded = true; // false: inserted as it is
};

// What the data task delivered; exactly one of `data` and `error` is present.
struct ReplyOutcome {
    std::optional<net::Data> data;
    std::optional<net::Error> error;
    bool sent = true; // false: the address formed no URL, nothing was sent and `error` is unsupportedURL
};

using ReplyHandler = std::function<void(ReplyOutcome)>;

// A query value with every character a URL query may not hold percent-escaped (UTF-8 bytes as %XX),
// and "&", "=" and "+" as well, so a value can never split into another pair or turn into a space
// on the server. Text that is not valid UTF-8 gives the empty text.
std::string encodeQueryValue(std::string_view value);

// endpoint + "?" + key + "=" + value, then "&" + key + "=" + value for each further pair.
std::string requestURLText(const std::string& endpoint, const std::vector<QueryPair>& query);

// A reply body as text, byte for byte.
std::string_view bodyText(const net::Data& body);

// Requests sent (and work holding a RequestInFlight) whose result has not yet been applied on the
// main queue; tests, previews and benchmarks wait for it to reach 0.
std::size_t requestsInFlight();

// Counts towards requestsInFlight() while it lives: for work that leads up to a request, so that
// waiting for the count also waits for the request it is about to send.
class RequestInFlight {
public:
    RequestInFlight();
    ~RequestInFlight();
    RequestInFlight(const RequestInFlight&) = delete;
    RequestInFlight& operator=(const RequestInFlight&) = delete;
};

namespace detail {
using MainJob = std::function<void()>;
// Sends the GET; `onReply` turns the outcome into the job that then runs on the main queue.
void sendGet(const std::string& address, std::function<MainJob(ReplyOutcome)> onReply);
} // namespace detail

// Starts one GET of `address` on the shared session with its default settings (60-second time-out,
// no header fields) and returns at once. `prepare` runs once with the outcome on the session's
// queue, where decoding keeps the main thread free; a result it gives reaches `apply` on the main
// queue. `apply` is moved into that main-queue job and released there, since it may hold view
// state. An address that is no URL sends nothing: `prepare` then gets an unsupportedURL error on
// the calling thread.
template <class Result>
void sendRequest(const std::string& address, std::function<std::optional<Result>(ReplyOutcome)> prepare,
                 std::function<void(Result)> apply) {
    detail::sendGet(address, [prepare = std::move(prepare),
                              apply = std::move(apply)](ReplyOutcome outcome) mutable -> detail::MainJob {
        return [apply = std::move(apply), result = prepare(std::move(outcome))]() mutable {
            if (result) {
                apply(std::move(*result));
            }
        };
    });
}

// endpoint with the query pairs; the handler runs once, on the main thread, with the outcome as
// delivered (a transport failure included).
void sendRequest(const std::string& endpoint, const std::vector<QueryPair>& query, ReplyHandler handler);

} // namespace nimbora
