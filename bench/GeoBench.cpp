// Gazetteer look-ups as the geocoder makes them: forward by name, reverse by position.
#include "geo/Gazetteer.hpp"
#include "geo/Geocoder.hpp"
#include "runloop/Queues.hpp"

#include <array>
#include <benchmark/benchmark.h>
#include <cstdint>
#include <string>

namespace {

constexpr std::array forwardTexts{"London", "Nairobi",         "Zurich", "san fran", "Rio de Janeiro",
                                  "York",   "London, Ontario", "nai",    "lon"};
constexpr std::array<geo::Coordinate, 5> reversePoints{{
    {51.5, -0.12}, {-1.29, 36.82}, {47.37, 8.55}, {40.71, -74.0}, {-24.5, 133.5} // the last: outback
}};

// The built gazetteer, or (scale 4) the one holding every place four times over.
geo::Gazetteer& gazetteer(std::int64_t scale = 1) {
    static geo::Gazetteer builtFile;
    static geo::Gazetteer fourTimes(GEO_BENCH_GAZETTEER_4X);
    return scale == 4 ? fourTimes : builtFile;
}

// Arguments: the gazetteer's scale, the text's index.
void forward(benchmark::State& state) {
    const char* text = forwardTexts[state.range(1)];
    geo::Gazetteer& places = gazetteer(state.range(0));
    for (auto _ : state)
        benchmark::DoNotOptimize(places.forward(text, "en_US"));
    state.SetLabel(std::to_string(state.range(0)) + "x " + text);
}
BENCHMARK(forward)
    ->ArgsProduct({{1, 4}, benchmark::CreateDenseRange(0, forwardTexts.size() - 1, 1)})
    ->Unit(benchmark::kMicrosecond);

void reverse(benchmark::State& state) {
    const geo::Coordinate at = reversePoints[state.range(0)];
    for (auto _ : state)
        benchmark::DoNotOptimize(gazetteer().reverse(at, "en_US"));
}
BENCHMARK(reverse)->DenseRange(0, reversePoints.size() - 1)->Unit(benchmark::kMicrosecond);

// A whole request: to the pool, the look-up, back to the main queue.
void geocoderRoundTrip(benchmark::State& state) {
    runloop::main().bindToCurrentThread();
    geo::Geocoder geocoder;
    for (auto _ : state) {
        bool done = false;
        geocoder.reverseGeocodeLocation(geo::Location{51.5, -0.12}, "en_US",
                                        [&](auto, auto) { done = true; });
        while (!done) {
            runloop::main().waitForWork(runloop::Clock::now() + std::chrono::seconds(5));
            runloop::main().runUntilIdle(runloop::Clock::now() + std::chrono::seconds(5));
        }
    }
}
BENCHMARK(geocoderRoundTrip)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
