#pragma once

#include "ChildProcess.hpp"

#include <memory>
#include <string>

// An Xvfb server of the test's own, on a display number the server picks itself, so tests can run
// in parallel.
class VirtualDisplay {
public:
    // Nothing when Xvfb is not installed or does not come up.
    static std::unique_ptr<VirtualDisplay> start();

    // ":N", for DISPLAY.
    const std::string& name() const { return display; }
    std::string env() const { return "DISPLAY=" + display; }

private:
    VirtualDisplay(std::unique_ptr<ChildProcess> server, std::string display);
    std::unique_ptr<ChildProcess> server;
    std::string display;
};
