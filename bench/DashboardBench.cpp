// The dashboard's answer to one position: the device reports it, the header card, the history
// strip and the weather card each send their request to the fixture server over loopback, and the
// three replies are decoded and applied on the main queue.
#include "service/RequestForm.hpp"
#include "airquality/MainView.hpp"
#include "geo/SimulatedDevice.hpp"
#include "settings/Settings.hpp"
#include "support/FixtureServer.hpp"
#include "ui/TestHost.hpp"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <unistd.h>

namespace {

// Not a compressible type, so the fixture spends no time on compression.
constexpr const char* binary = "application/octet-stream";

void scriptReplies(support::FixtureServer& server) {
    server.script("/nimbora/v1/airquality.php",
                  {.body = R"([{"id":"1","aqi":"2","co":"201.94","no":"0.02","no2":"0.77","o3":"68.66",)"
                           R"("so2":"0.64","pm25":"0.5","pm10":"0.54","nh3":"0.12"}])",
                   .contentType = binary});
    server.script("/nimbora/v1/weatherapi.php",
                  {.body = R"([{"id":"1","temp":"295.65","humid":"64","wind":"9","uv":"High","pollen":"Low"}])",
                   .contentType = binary});
    std::string list;
    for (int day = 0; day < 7 * 24; ++day) {
        list += std::string(list.empty() ? "" : ",") + R"({"main":{"aqi":)" + std::to_string(1 + day % 5) +
                R"(},"dt":)" + std::to_string(1766145600 - 604800 + day * 3600) + "}";
    }
    server.script("/data/2.5/air_pollution/history", {.body = R"({"list":[)" + list + "]}", .contentType = binary});
}

// One server, one device and one dashboard for the process: the service settings are read once.
struct Dashboard {
    Dashboard() {
        ::setenv("NIMBORA_DOCUMENTS_DIR", documents.c_str(), 1);
        std::filesystem::create_directories(documents);
        support::useFixtureForService(server);
        settings::overrideForTests({.historyAppId = std::string("0123456789abcdef0123456789abcdef")});
        scriptReplies(server);
        geo::device::resetForTests();
        geo::device::setAuthorization(geo::AuthorizationStatus::authorizedWhenInUse);
        host = std::make_unique<ui::TestHost>(ui::view<nimbora::MainView>(std::make_shared<nimbora::SQliteLogin>()));
        host->addBusyProbe([] { return nimbora::requestsInFlight() > 0; });
        host->setQuietPeriod(std::chrono::milliseconds(0));
        host->settle();
    }
    ~Dashboard() {
        host.reset();
        std::filesystem::remove_all(documents);
    }

    std::filesystem::path documents =
        std::filesystem::temp_directory_path() / ("nimbora-dashboard-bench-" + std::to_string(::getpid()));
    support::FixtureServer server{support::FixtureOptions{.keepAlive = true}};
    std::unique_ptr<ui::TestHost> host;
};

void positionToDashboard(benchmark::State& state) {
    static Dashboard dashboard;
    ui::TestHost& host = *dashboard.host;
    std::size_t sent = dashboard.server.requests().size();
    double latitude = 51.5;
    for (auto _ : state) {
        latitude += 0.0001; // a new place each time, as a walking user would report
        geo::device::deliver({geo::Location{latitude, -0.12}});
        host.settle();
    }
    std::size_t answered = dashboard.server.requests().size() - sent;
    if (answered != 3 * std::size_t(state.iterations()) || !host.exists({.text = "Moderate"}) ||
        !host.exists({.text = "23.0°C"})) {
        state.SkipWithError("not every position was answered and applied");
    }
}
BENCHMARK(positionToDashboard)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(5)->DisplayAggregatesOnly(true);

} // namespace

BENCHMARK_MAIN();
