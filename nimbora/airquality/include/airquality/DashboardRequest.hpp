#pragma once

#include "net/Session.hpp"
#include "runloop/Queues.hpp"

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

// The dashboard's GET requests (readings, weather, history): sent on the shared session with its
// default settings, decoded on the session's queue, applied on the main queue.
//
//   sendDashboardRequest<Reply>(address, decode, [state](Reply reply) { /* main thread */ });
namespace nimbora {

// Requests sent and not yet finished on the main queue; tests and benchmarks wait for it to reach 0.
std::size_t dashboardRequestsInFlight();

namespace detail {
void dashboardRequestStarted();
void dashboardRequestFinished();
std::string_view bodyText(const net::Data& data);
} // namespace detail

// Sends a GET for `address`; an address that is no URL sends nothing. A reply with a body goes
// through `decode` on the session's queue (which prints its own failures); a decoded result then
// reaches `apply` on the main queue. Transport failures and missing bodies pass silently; the
// status code is not looked at. `apply` is always released on the main queue, since it holds
// view state.
template <class Result>
void sendDashboardRequest(const std::string& address,
                          std::function<std::optional<Result>(std::string_view body)> decode,
                          std::function<void(Result)> apply) {
    auto url = net::URL::parse(address);
    if (!url) {
        return;
    }
    detail::dashboardRequestStarted();
    auto handler = [decode = std::move(decode), apply = std::move(apply)](std::optional<net::Data> data,
                                                                        std::optional<net::Response>,
                                                                        std::optional<net::Error>) mutable {
        std::optional<Result> result;
        if (data) {
            result = decode(detail::bodyText(*data));
        }
        runloop::main().post([apply = std::move(apply), result = std::move(result)]() mutable {
            if (result) {
                apply(std::move(*result));
            }
            detail::dashboardRequestFinished();
        });
    };
    net::Session::shared().dataTask(*url, std::move(handler)).resume();
}

} // namespace nimbora
