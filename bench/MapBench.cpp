// One frame of the map view on a 393 x 852 screen at 2x: water, land, its overlays and labels, at
// the zooms the app shows (the world, a country, the city of a found place).
#include <benchmark/benchmark.h>
#include <ui/Node.hpp>
#include <ui/draw/Canvas.hpp>
#include <ui/draw/Surface.hpp>
#include <ui/map/MapView.hpp>

namespace {

void drawFrames(benchmark::State& state, ui::MapRegion region) {
    ui::MapProps map{.region = ui::Binding<ui::MapRegion>::constant(region),
                     .annotations = {{"pin", region.center, ui::Color::red()}}};
    ui::draw::Surface surface({393, 852}, 2);
    {
        ui::draw::Canvas canvas(surface);
        ui::map::drawMap(canvas, map, {{0, 0}, {393, 852}}); // data loaded at first use is not a frame's cost
    }
    for (auto _ : state) {
        ui::draw::Canvas canvas(surface);
        ui::map::drawMap(canvas, map, {{0, 0}, {393, 852}});
        benchmark::DoNotOptimize(surface.pixel(10, 10));
    }
}

void BM_MapWorld(benchmark::State& state) {
    drawFrames(state, {{20, 0}, {140, 360}});
}
void BM_MapCountry(benchmark::State& state) {
    drawFrames(state, {{0.5, 37.5}, {8, 8}}); // Kenya
}
void BM_MapCityKisumu(benchmark::State& state) {
    drawFrames(state, {{-0.0917, 34.768}, {0.05, 0.05}});
}
void BM_MapCityMombasa(benchmark::State& state) {
    drawFrames(state, {{-4.05, 39.66}, {0.05, 0.05}}); // on the coast: the sea's shore, islands and creeks
}
BENCHMARK(BM_MapWorld)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_MapCountry)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_MapCityKisumu)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_MapCityMombasa)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

} // namespace

BENCHMARK_MAIN();
