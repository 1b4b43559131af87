// One state change in a screen of about 200 nodes: the write, then re-evaluation and
// reconciliation of the tree (no layout).
#include <ui/Runtime.hpp>
#include <ui/View.hpp>

#include <benchmark/benchmark.h>
#include <runloop/Queues.hpp>

#include <string>
#include <vector>

namespace {

struct ReadingRow {
    int index;
    int value;
    ui::Node body() const {
        return ui::HStack({
                   ui::SystemImage("aqi.medium").font(ui::Font::system(20)).foregroundColor(ui::Color::blue()),
                   ui::Text("Reading " + std::to_string(index)).font(ui::Font::headline()),
                   ui::Spacer(),
                   ui::Text(std::to_string(value)).foregroundColor(ui::Color::gray()).padding(ui::Edge::trailing, 10),
               })
            .padding(ui::Edge::vertical, 6);
    }
};

// 1 + 2 + 40 rows x (view + HStack + 4 leaves) = 243 nodes.
struct Dashboard {
    ui::State<int> counter{0};
    ui::Node body() const {
        std::vector<int> rows(40);
        for (int i = 0; i < 40; ++i) {
            rows[i] = i;
        }
        int c = *counter;
        return ui::ScrollView(ui::VStack({
            ui::Text("Count " + std::to_string(c)).font(ui::Font::title()),
            ui::ForEach(rows, [](int i) { return i; }, [c](int i) { return ui::view<ReadingRow>(i, i + c); }),
        }));
    }
};

void stateChangeIn200Nodes(benchmark::State& state) {
    runloop::main().bindToCurrentThread();
    ui::Runtime runtime;
    runtime.setRoot(ui::view<Dashboard>());
    runtime.update();
    // The screen's own state: found as the first slot of the root view.
    auto& slot = static_cast<ui::detail::Slot<int>&>(*runtime.root()->slots.front());
    for (auto _ : state) {
        slot.value += 1;
        slot.changed();
        runtime.update();
    }
    state.counters["evaluations"] = double(runtime.evaluations());
}
BENCHMARK(stateChangeIn200Nodes)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
