#include "VirtualDisplay.hpp"

std::unique_ptr<VirtualDisplay> VirtualDisplay::start(const std::string& resources) {
    if (!haveProgram("Xvfb")) return nullptr;
    // -displayfd writes the chosen display number to our pipe once the server accepts clients.
    auto server = std::make_unique<ChildProcess>(std::vector<std::string>{
        "Xvfb", "-displayfd", "1", "-screen", "0", "1000x1800x24", "-nolisten", "tcp", "-noreset"});
    auto number = server->readLine(std::chrono::steady_clock::now() + std::chrono::seconds(30));
    if (!number || number->empty()) return nullptr;
    auto display = std::unique_ptr<VirtualDisplay>(new VirtualDisplay(std::move(server), ":" + *number));
    // -noreset keeps the resources on the root window after xrdb's connection ends.
    if (!resources.empty() &&
        !runTool({"sh", "-c", "printf '%s\\n' \"$1\" | xrdb -nocpp -merge", "sh", resources}, {display->env()}))
        return nullptr;
    return display;
}

VirtualDisplay::VirtualDisplay(std::unique_ptr<ChildProcess> s, std::string d)
    : server(std::move(s)), display(std::move(d)) {}
