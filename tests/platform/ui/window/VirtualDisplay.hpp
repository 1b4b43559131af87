#pragma once

#include "ChildProcess.hpp"

#include <memory>
#include <string>

// An Xvfb server of the test's own, on a display number the server picks itself, so tests can run
// in parallel. Its screen holds a phone-sized window at 2x.
class VirtualDisplay {
public:
    // Nothing when Xvfb is not installed or does not come up, or `resources` (X resource lines, as
    // a desktop publishes them) cannot be set.
    static std::unique_ptr<VirtualDisplay> start(const std::string& resources = "");

    // ":N", for DISPLAY.
    const std::string& name() const { return display; }
    std::string env() const { return "DISPLAY=" + display; }

private:
    VirtualDisplay(std::unique_ptr<ChildProcess> server, std::string display);
    std::unique_ptr<ChildProcess> server;
    std::string display;
};
