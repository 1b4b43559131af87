/*
 * Builds request addresses from an endpoint and query pairs, sends them through the shared session
 * and hands the result to the main queue. onReply turns the outcome into a job wherever the reply
 * arrives; only that job is posted to main. An address that does not parse takes the same route
 * with an unsupportedURL error, so handlers see one path.
 */
#include "service/RequestForm.hpp"

#include <atomic>
#include <memory>
#include <utility>

#include "foundation/PercentEncoding.hpp"
#include "net/Session.hpp"
#include "net/URL.hpp"
#include "runloop/Queues.hpp"

namespace nimbora {

std::string encodeQueryValue(std::string_view value) {
    // A query may hold these three unescaped, but inside a value they would read as a separator or
    // a space: "a&b" must go out as "a%26b".
    static const foundation::AllowedCharacters allowed = foundation::AllowedCharacters::urlQuery().removing("&=+");
    return foundation::percentEncode(value, allowed).value_or(std::string());
}

std::string requestURLText(const std::string& endpoint, const std::vector<QueryPair>& query) {
    std::string text = endpoint;
    for (std::size_t i = 0; i < query.size(); ++i) {
        text += i == 0 ? "?" : "&";
        text += query[i].key;
        text += "=";
        // The flag asks for encoding here: "a b" becomes "a%20b" when it is set and is appended
        // unchanged when it is not.
        text += query[i].encoded ? encodeQueryValue(query[i].value) : query[i].value;
    }
    return text;
}

std::string_view bodyText(const net::Data& body) {
    return {reinterpret_cast<const char*>(body.data()), body.size()};
}

namespace {
std::atomic<std::size_t> inFlight{0};
} // namespace

std::size_t requestsInFlight() { return inFlight.load(); }

RequestInFlight::RequestInFlight() { ++inFlight; }
RequestInFlight::~RequestInFlight() { --inFlight; }

namespace detail {

void sendGet(const std::string& address, std::function<MainJob(ReplyOutcome)> onReply) {
    auto pending = std::make_shared<RequestInFlight>();
    // The posted closure takes over pending, so the request counts as in flight until its job has
    // run and been destroyed. Moving both out makes toMain good for one call.
    auto toMain = [pending](MainJob job) mutable {
        runloop::main().post([job = std::move(job), pending = std::move(pending)] { job(); });
    };
    std::optional<net::URL> url = net::URL::parse(address);
    if (!url) {
        toMain(onReply({std::nullopt, net::Error(net::ErrorCode::unsupportedURL, address), false}));
        return;
    }
    net::Session::shared()
        .dataTask(*url,
                  [onReply = std::move(onReply), toMain = std::move(toMain)](
                      std::optional<net::Data> data, std::optional<net::Response>, std::optional<net::Error> error) mutable {
                      toMain(onReply({std::move(data), std::move(error)}));
                  })
        .resume();
}

} // namespace detail

void sendRequest(const std::string& endpoint, const std::vector<QueryPair>& query, ReplyHandler handler) {
    sendRequest<ReplyOutcome>(
        requestURLText(endpoint, query), [](ReplyOutcome outcome) { return std::optional(std::move(outcome)); },
        std::move(handler));
}

} // namespace nimbora
