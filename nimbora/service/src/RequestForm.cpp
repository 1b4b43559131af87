#include "service/RequestForm.hpp"

#include <chrono>
#include <utility>

#include "foundation/PercentEncoding.hpp"
#include "net/Session.hpp"
#include "net/URL.hpp"
#include "runloop/Queues.hpp"

namespace nimbora {

std::string encodeQueryValue(std::string_view value) {
    static const foundation::AllowedCharacters allowed = foundation::AllowedCharacters::urlQuery().removing("&=+");
    return foundation::percentEncode(value, allowed).value_or(std::string());
}

std::string requestURLText(const std::string& endpoint, const std::vector<QueryPair>& query) {
    std::string text = endpoint;
    for (std::size_t i = 0; i < query.size(); ++i) {
        text += i == 0 ? "?" : "&";
        text += query[i].key;
        text += "=";
        text += query[i].encoded ? encodeQueryValue(query[i].value) : query[i].value;
    }
    return text;
}

void sendRequest(const std::string& endpoint, const std::vector<QueryPair>& query, ReplyHandler handler) {
    std::string text = requestURLText(endpoint, query);
    std::optional<net::URL> url = net::URL::parse(text);
    if (!url) {
        // The screen already shows its busy overlay; only a completed request takes it away.
        runloop::main().post([handler = std::move(handler), text = std::move(text)] {
            handler({std::nullopt, net::Error(net::ErrorCode::unsupportedURL, text)});
        });
        return;
    }
    net::Request request(std::move(*url));
    request.timeout = std::chrono::seconds(60);
    net::Session::shared()
        .dataTask(std::move(request),
                  [handler = std::move(handler)](std::optional<net::Data> data, std::optional<net::Response>,
                                                 std::optional<net::Error> error) {
                      runloop::main().post([handler, outcome = ReplyOutcome{std::move(data), std::move(error)}] {
                          handler(outcome);
                      });
                  })
        .resume();
}

} // namespace nimbora
