// A redraw of the app's login screen at 1x against the same picture drawn by the bare program's
// Cairo + Pango code (BareLoginScreen), both into a 393 x 852 image. Ours: the whole window drawn
// again with its layout kept (what an expose or a resize pays), with layout as well, and after a
// letter is typed into the email field, drawn only where the frame changed (what typing pays). The
// bare code has no layout kept and no damage: it draws everything each time.
#include "BareLoginScreen.hpp"
#include "EmailTyping.hpp"

#include <accounts/LoginView.hpp>
#include <ui/Runtime.hpp>
#include <ui/View.hpp>
#include <ui/draw/Canvas.hpp>
#include <ui/draw/Surface.hpp>
#include <ui/layout/Renderer.hpp>

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

constexpr ui::Size window{bare::windowWidth, bare::windowHeight};

void BM_BareLoginScreenAt1x(benchmark::State& state) {
    cairo_surface_t* image = cairo_image_surface_create(CAIRO_FORMAT_RGB24, bare::windowWidth, bare::windowHeight);
    for (auto _ : state) {
        cairo_t* cr = cairo_create(image);
        bare::drawLoginScreen(cr);
        cairo_destroy(cr);
        cairo_surface_flush(image);
        benchmark::DoNotOptimize(cairo_image_surface_get_data(image)[0]);
    }
    cairo_surface_destroy(image);
}
BENCHMARK(BM_BareLoginScreenAt1x)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

// Argument 0: drawing only; 1: layout and drawing.
void BM_LoginScreenRedrawAt1x(benchmark::State& state) {
    bool withLayout = state.range(0) == 1;
    ui::Runtime runtime;
    runtime.setRoot(ui::view<nimbora::LoginView>());
    runtime.update();
    ui::Renderer renderer(runtime);
    ui::draw::Surface surface(window, 1);
    for (auto _ : state) {
        if (withLayout)
            renderer.layout();
        ui::draw::Canvas canvas(surface);
        renderer.draw(canvas);
        benchmark::DoNotOptimize(surface.pixel(10, 10));
    }
}
BENCHMARK(BM_LoginScreenRedrawAt1x)->ArgName("layout")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_LoginScreenTypingAt1x(benchmark::State& state) {
    bench::timeTyping(state, ui::view<nimbora::LoginView>(), true);
}
BENCHMARK(BM_LoginScreenTypingAt1x)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

} // namespace

// The login screen opens the app's database: it goes into a scratch folder, not the user's.
int main(int argc, char** argv) {
    std::filesystem::path scratch = std::filesystem::temp_directory_path() / "nimbora-login-redraw-bench";
    std::filesystem::create_directories(scratch);
    setenv("XDG_DATA_HOME", scratch.c_str(), 1);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::filesystem::remove_all(scratch);
    return 0;
}
