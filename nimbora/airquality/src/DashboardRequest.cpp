/*
 * Keeps an atomic count of started but unfinished requests, so each start needs exactly one
 * finish, and views reply bytes as text without copying.
 */
#include "airquality/DashboardRequest.hpp"

#include <atomic>

namespace nimbora {
namespace {
std::atomic<std::size_t> inFlight{0};
}

std::size_t dashboardRequestsInFlight() { return inFlight.load(); }

namespace detail {

void dashboardRequestStarted() { ++inFlight; }
void dashboardRequestFinished() { --inFlight; }

std::string_view bodyText(const net::Data& data) {
    return {reinterpret_cast<const char*>(data.data()), data.size()};
}

} // namespace detail
} // namespace nimbora
