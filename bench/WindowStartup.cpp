// Whole-process start-up of the window: a login card in the real window. With --first-frame it
// exits as soon as the first frame is on the window and prints when that was (CLOCK_REALTIME, ns)
// and the peak resident memory; without it, it stays up (for the idle measurement).
// window-startup.sh runs it under Xvfb and reports the figures.
#include <ui/AppMain.hpp>
#include <ui/TreeScene.hpp>
#include <ui/View.hpp>
#include <ui/WindowHost.hpp>

#include <cstdio>
#include <cstring>
#include <ctime>
#include <fstream>
#include <runloop/Queues.hpp>
#include <string>

namespace {

struct LoginCard {
    ui::State<std::string> email{""};
    ui::State<std::string> password{""};

    ui::Node link(const std::string& text, ui::Alignment alignment) const {
        return ui::Button(text, [] {})
            .font(ui::Font::system(14, ui::FontWeight::bold))
            .frame({.maxWidth = ui::infinity, .alignment = alignment});
    }

    ui::Node body() const {
        auto border = ui::RoundedRectangle(10, ui::CornerStyle::continuous).strokeBorder(ui::Color::gray(), 1);
        return ui::VStack({
                   ui::Text("Welcome Back!").font(ui::Font::system(20, ui::FontWeight::bold)).padding(ui::Edge::top, 10),
                   ui::Text("LOGIN").font(ui::Font::system(18)).frame({.maxWidth = ui::infinity, .alignment = ui::Alignment::leading}),
                   ui::TextField("Enter Username; ada@example.com", email.binding()).padding().background(border),
                   ui::SecureField("Enter Password", password.binding()).padding().background(border),
                   ui::HStack({link("Home", ui::Alignment::leading), ui::Spacer(), link("Forget Password?", ui::Alignment::trailing)}),
                   ui::Button([] {}, ui::Text("Login").font(ui::Font::system(18, ui::FontWeight::bold))
                                         .foregroundColor(ui::Color::white()).padding()
                                         .frame({.maxWidth = ui::infinity}).background(ui::Color::blue()).cornerRadius(10)),
                   ui::HStack({ui::Text("Don't have an account?").foregroundColor(ui::Color::blue()),
                               ui::Text("Register Now").foregroundColor(ui::Color::purple())})
                       .font(ui::Font::system(14, ui::FontWeight::bold)),
               })
            .padding()
            .shadow({ui::Color::black().opacity(0.33), 6, 0, 0})
            .background(ui::Color::white())
            .cornerRadius(10)
            .padding(ui::Edge::horizontal, 30)
            .frame({.maxWidth = ui::infinity, .maxHeight = ui::infinity})
            .background(ui::Color::systemGroupedBackground(), ui::Edge::all);
    }
};

long peakResidentKiB() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmHWM:", 0) == 0) return std::stol(line.substr(6));
    return -1;
}

} // namespace

int main(int argc, char** argv) {
    bool firstFrameOnly = argc > 1 && std::strcmp(argv[1], "--first-frame") == 0;
    if (!firstFrameOnly) return ui::runApp(ui::view<LoginCard>(), {.title = "Nimbora"});
    runloop::main().bindToCurrentThread();
    auto window = ui::openAppWindow(ui::view<LoginCard>());
    ui::TreeScene tree(*window);
    ui::WindowHost host(tree, {.title = "Nimbora"});
    while (host.framesPresented() == 0 && !host.closed()) host.runPending();
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    std::printf("first-frame %lld\npeak-rss-kib %ld\n", now.tv_sec * 1000000000LL + now.tv_nsec, peakResidentKiB());
    return 0;
}
