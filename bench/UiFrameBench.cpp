// A full frame of a 393 x 852 screen of about 300 nodes: layout of the whole tree, then drawing it
// at 2x with its texts, shadows and gradients. The layout alone of that screen with its cards
// repeated 1, 4 and 16 times, which should grow in step with the nodes. And the redraw of a login
// card at 1x with nothing changed, the frame a window paints again when it is exposed; the frame
// after a letter is typed into its email field, drawn whole or only where it changed; and finding
// where a frame with nothing changed differs from the last, which is all a window does for it now.
#include <ui/Runtime.hpp>
#include <ui/View.hpp>
#include <ui/draw/Canvas.hpp>
#include <ui/draw/Surface.hpp>
#include <ui/layout/Renderer.hpp>

#include "EmailTyping.hpp"
#include "LoginCard.hpp"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace {

ui::Node gauge(double size, const std::string& text) {
    return ui::ZStack({
        ui::Circle()
            .stroke(ui::AngularGradient{{{ui::Color::green(), ui::Color::yellow(), ui::Color::red()}}}, 10)
            .frame({.width = size, .height = size}),
        ui::Circle().fill(ui::Color::white()).frame({.width = 10, .height = 10}).offset(0, -size / 2).rotationEffect(ui::Angle::degrees(90)),
        ui::Text(text).bold().foregroundColor(ui::Color::white()),
    });
}

ui::Node card(ui::Node content) {
    return ui::VStack({content})
        .padding()
        .background(ui::Color::named("Kprimary"))
        .cornerRadius(16)
        .shadow({ui::Color::black().opacity(0.33), 6, 0, 0});
}

ui::Node row(int i) {
    return ui::HStack({
               ui::SystemImage("leaf.fill").font(ui::Font::system(20)).foregroundColor(ui::Color::white()),
               ui::VStack({.alignment = ui::HorizontalAlignment::leading},
                          {ui::Text("Reading " + std::to_string(i)).font(ui::Font::headline()).foregroundColor(ui::Color::white()),
                           ui::Text("Particles below the daily limit").font(ui::Font::caption()).foregroundColor(ui::Color::named("kOthers"))}),
               ui::Spacer(),
               ui::Text(std::to_string(40 + i) + " mg/m3").bold().foregroundColor(ui::Color::white()),
           })
        .padding(ui::Edge::vertical, 4);
}

struct Screen {
    explicit Screen(int cardCopies = 1) : copies(cardCopies) {}
    int copies; // how many times the column holds the three cards

    ui::Node body() const {
        std::vector<ui::Node> gauges;
        for (const char* name : {"CO", "NO", "NO2", "O3", "SO2", "PM2.5", "PM10", "NH3"})
            gauges.push_back(ui::VStack({gauge(80, "12.5"), ui::Text(name).bold().foregroundColor(ui::Color::white())}));
        std::vector<ui::Node> rows;
        for (int i = 0; i < 30; ++i)
            rows.push_back(row(i));
        std::vector<ui::Node> cards;
        for (int copy = 0; copy < copies; ++copy) {
            cards.push_back(card(ui::HStack({ui::Text("Moderate").bold(), ui::Spacer(), gauge(100, "AQI\n100")})));
            cards.push_back(card(ui::ScrollView({.axes = ui::Axis::horizontal}, ui::HStack({.spacing = 10}, gauges))));
            cards.push_back(card(ui::VStack(rows)));
        }
        return ui::ScrollView(ui::VStack({.spacing = 10}, cards).padding(15))
            .background(ui::Image("clouds_logo").resizable().scaledToFill().ignoresSafeArea());
    }
};

std::size_t count(const ui::Element& e) {
    std::size_t n = 1;
    for (const auto& child : e.children)
        n += count(*child);
    for (const auto& attachment : e.attachments)
        if (attachment.element)
            n += count(*attachment.element);
    return n;
}

void BM_FullFrameAt2x(benchmark::State& state) {
    ui::Runtime runtime;
    runtime.setRoot(ui::view<Screen>());
    runtime.update();
    ui::Renderer renderer(runtime);
    ui::draw::Surface surface({393, 852}, 2);
    for (auto _ : state) {
        renderer.layout();
        ui::draw::Canvas canvas(surface);
        renderer.draw(canvas);
        benchmark::DoNotOptimize(surface.pixel(10, 10));
    }
    state.counters["nodes"] = double(count(*runtime.root()));
}
BENCHMARK(BM_FullFrameAt2x)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

// Layout only, of a tree already built: every pass measures and places all of it anew.
void BM_LayoutOfCards(benchmark::State& state) {
    ui::Runtime runtime;
    runtime.setRoot(ui::view<Screen>(int(state.range(0))));
    runtime.update();
    ui::Renderer renderer(runtime);
    for (auto _ : state)
        renderer.layout();
    state.counters["nodes"] = double(count(*runtime.root()));
}
BENCHMARK(BM_LayoutOfCards)->ArgName("copies")->Arg(1)->Arg(4)->Arg(16)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_LoginCardRedrawAt1x(benchmark::State& state) {
    ui::Runtime runtime;
    runtime.setRoot(ui::view<bench::LoginCard>(bench::LoginCard::Backdrop::picture));
    runtime.update();
    ui::Renderer renderer(runtime);
    ui::draw::Surface surface({393, 852}, 1);
    for (auto _ : state) {
        ui::draw::Canvas canvas(surface);
        renderer.draw(canvas);
        benchmark::DoNotOptimize(surface.pixel(10, 10));
    }
}
BENCHMARK(BM_LoginCardRedrawAt1x)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

// Argument 0: the whole window drawn again; 1: only the areas that changed.
void BM_LoginCardTypingAt1x(benchmark::State& state) {
    bench::timeTyping(state, ui::view<bench::LoginCard>(bench::LoginCard::Backdrop::picture), state.range(0) == 1);
}
BENCHMARK(BM_LoginCardTypingAt1x)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_LoginCardUnchangedDamageAt1x(benchmark::State& state) {
    ui::Runtime runtime;
    runtime.setRoot(ui::view<bench::LoginCard>(bench::LoginCard::Backdrop::picture));
    runtime.update();
    ui::Renderer renderer(runtime);
    renderer.takeDamage();
    for (auto _ : state)
        benchmark::DoNotOptimize(renderer.takeDamage());
}
BENCHMARK(BM_LoginCardUnchangedDamageAt1x)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

} // namespace

BENCHMARK_MAIN();
