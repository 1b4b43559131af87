// Whole-process start-up of the window: a login card in the real window. With --first-frame it
// exits as soon as the first frame is on the window and prints when that was (CLOCK_REALTIME, ns)
// and the peak resident memory; without it, it stays up (for the idle measurement).
// window-startup.sh runs it under Xvfb and reports the figures.
#include <ui/AppMain.hpp>
#include <ui/TreeScene.hpp>
#include <ui/View.hpp>
#include <ui/WindowHost.hpp>

#include "LoginCard.hpp"

#include <cstdio>
#include <cstring>
#include <ctime>
#include <fstream>
#include <runloop/Queues.hpp>
#include <string>

namespace {

long peakResidentKiB() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmHWM:", 0) == 0) return std::stol(line.substr(6));
    return -1;
}

} // namespace

int main(int argc, char** argv) {
    bool firstFrameOnly = argc > 1 && std::strcmp(argv[1], "--first-frame") == 0;
    if (!firstFrameOnly) return ui::runApp(ui::view<bench::LoginCard>(bench::LoginCard::Backdrop::grouped), {.title = "Nimbora"});
    runloop::main().bindToCurrentThread();
    auto window = ui::openAppWindow(ui::view<bench::LoginCard>(bench::LoginCard::Backdrop::grouped));
    ui::TreeScene tree(*window);
    ui::WindowHost host(tree, {.title = "Nimbora"});
    while (host.framesPresented() == 0 && !host.closed()) host.runPending();
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    std::printf("first-frame %lld\npeak-rss-kib %ld\n", now.tv_sec * 1000000000LL + now.tv_nsec, peakResidentKiB());
    return 0;
}
