/*
 * Runs screens against a scripted web service and a simulated location device. SetUp scripts empty
 * replies and notes how many requests the shared server has recorded; show then builds the host,
 * moveTo feeds it positions, and requestsTo and texts read the outcome. Call show before moveTo,
 * settleUntil or texts, since those three use host without a null check.
 */
#include "ScreenTestSupport.hpp"

#include "service/RequestForm.hpp"
#include "geo/SimulatedDevice.hpp"
#include "settings/Settings.hpp"

namespace nimbora::testing {

support::FixtureServer& fixture() {
    // Nothing here deletes the server, so its scripts and recorded requests carry over from test
    // to test.
    static support::FixtureServer* server = [] {
        auto* s = new support::FixtureServer();
        support::useFixtureForService(*s);
        settings::overrideForTests({.historyAppId = std::string(historyKey)});
        return s;
    }();
    return *server;
}

void ScreenTest::SetUp() {
    support::FixtureServer& server = fixture();
    server.script(airQualityPath, {.body = "[]"});
    server.script(weatherPath, {.body = "[]"});
    server.script(historyPath, {.body = R"({"list":[]})"});
    // If earlier tests made 7 requests, requestsTo starts at index 7 and leaves those out.
    firstRequest = server.requests().size();
    geo::device::resetForTests();
    geo::device::setAuthorization(geo::AuthorizationStatus::authorizedWhenInUse);
}

void ScreenTest::TearDown() {
    // A test that never called show has no host to settle.
    if (host) {
        host->settle();
    }
    host.reset();
}

void ScreenTest::show(ui::Node screen) {
    host = std::make_unique<ui::TestHost>(std::move(screen));
    // waitingFor is read at each probe, so settleUntil can add a condition later.
    host->addBusyProbe([this] { return requestsInFlight() > 0 || (waitingFor && !waitingFor()); });
    host->settle();
}

void ScreenTest::moveTo(double latitude, double longitude) {
    geo::device::deliver({geo::Location{latitude, longitude}});
    host->settle();
}

void ScreenTest::settleUntil(std::function<bool()> done) {
    waitingFor = std::move(done);
    host->settle();
    // The condition may refer to the caller's locals, so it must not outlast this call.
    waitingFor = nullptr;
}

std::vector<support::RecordedRequest> ScreenTest::requestsTo(const std::string& path) const {
    auto all = fixture().requests();
    std::vector<support::RecordedRequest> found;
    for (std::size_t i = firstRequest; i < all.size(); ++i) {
        if (all[i].path == path) {
            found.push_back(all[i]);
        }
    }
    return found;
}

std::vector<std::string> ScreenTest::texts() const {
    std::vector<std::string> all;
    for (const ui::Found& f : host->findAll({.role = ui::Role::text})) {
        all.push_back(f.text());
    }
    return all;
}

} // namespace nimbora::testing
