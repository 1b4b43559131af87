// The app as the end-to-end test runs it: the program's own start-up, with two differences for the
// test. The service addresses come from the environment, so the test can run the development
// service on a free port; and after every frame that changes what the window shows, a layout report
// goes to standard output, so the test clicks where the layout put things (see LayoutReport.hpp).
//
//   NIMBORA_E2E_SERVICE_HOST=127.0.0.1:PORT NIMBORA_E2E_HISTORY_BASE=https://127.0.0.1:PORT
//   NIMBORA_E2E_HISTORY_APPID=<32 hex digits> NIMBORA_E2E_CA_FILE=<ca.pem>
#include "LayoutReport.hpp"
#include "app/NimboraApp.hpp"
#include "runloop/Queues.hpp"
#include "settings/Settings.hpp"
#include "ui/TreeScene.hpp"

#include <cstdlib>
#include <iostream>
#include <memory>
#include <vector>

namespace {

std::optional<std::string> fromEnvironment(const char* name) {
    const char* value = std::getenv(name);
    if (!value || !*value)
        return std::nullopt;
    return std::string(value);
}

// Reports from a main-queue job: it runs in the host's next step, after the frame just drawn has
// been presented, so whatever the test sees in a report is on the screen when it reads it.
class ReportingScene : public ui::TreeScene {
public:
    explicit ReportingScene(ui::Window& w) : ui::TreeScene(w), window(w) {}

    void draw(cairo_t* cr, double width, double height, double scale) override {
        ui::TreeScene::draw(cr, width, height, scale);
        announce();
    }
    std::vector<ui::Rect> redraw(cairo_t* cr, double width, double height, double scale) override {
        auto areas = ui::TreeScene::redraw(cr, width, height, scale);
        announce();
        return areas;
    }

private:
    void announce() {
        std::string report = layoutReport(window) + (animating() ? "e2e: animating\n" : "");
        if (report == queued)
            return;
        queued = report;
        runloop::main().post([report, number = ++frames] {
            std::cout << "e2e: frame " << number << "\n" << report << "e2e: end" << std::endl;
        });
    }

    ui::Window& window;
    std::string queued;
    int frames = 0;
};

} // namespace

int main() {
    settings::overrideForTests(
        {fromEnvironment("NIMBORA_E2E_SERVICE_HOST"), fromEnvironment("NIMBORA_E2E_HISTORY_BASE"),
         fromEnvironment("NIMBORA_E2E_HISTORY_APPID"), fromEnvironment("NIMBORA_E2E_CA_FILE")});
    return nimbora::NimboraApp::run([](ui::Window& window) { return std::make_unique<ReportingScene>(window); });
}
