#include "VirtualDisplay.hpp"

std::unique_ptr<VirtualDisplay> VirtualDisplay::start() {
    if (!haveProgram("Xvfb")) return nullptr;
    // -displayfd writes the chosen display number to our pipe once the server accepts clients.
    auto server = std::make_unique<ChildProcess>(std::vector<std::string>{
        "Xvfb", "-displayfd", "1", "-screen", "0", "800x1000x24", "-nolisten", "tcp", "-noreset"});
    auto number = server->readLine(std::chrono::steady_clock::now() + std::chrono::seconds(30));
    if (!number || number->empty()) return nullptr;
    return std::unique_ptr<VirtualDisplay>(new VirtualDisplay(std::move(server), ":" + *number));
}

VirtualDisplay::VirtualDisplay(std::unique_ptr<ChildProcess> s, std::string d)
    : server(std::move(s)), display(std::move(d)) {}
