#pragma once

#include "ChildProcess.hpp"
#include "Report.hpp"
#include "VirtualDisplay.hpp"
#include "XWindowSession.hpp"

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

// The whole system of one end-to-end test, each part its own: a temporary directory, a
// development certificate, the development service on a free port with a fresh database, an Xvfb
// server and the app's window at a simulated position. The app is driven with xdotool and watched
// through its layout reports; screenshots come from ImageMagick's import.
class E2eSession {
public:
    struct Options {
        std::string position = "-1.2921,36.8219"; // Nairobi
    };

    // Why the session cannot run here (a missing program), or empty when it can.
    static std::string unavailable();

    explicit E2eSession(Options options);
    ~E2eSession();
    E2eSession(const E2eSession&) = delete;
    E2eSession& operator=(const E2eSession&) = delete;

    // Empty when everything came up; else what did not.
    const std::string& problem() const { return failure; }

    // Reads reports until one satisfies `ready` (the latest one is looked at first) and returns it;
    // nothing at the time limit. `lastReport()` is then the report that was waited on.
    std::optional<Report> waitFor(const std::function<bool(const Report&)>& ready,
                                  std::chrono::seconds limit = std::chrono::seconds(60));
    const Report& lastReport() const { return last; }

    // Input as a user gives it: a click at a point (in points), typed text, a key pressed `times` times.
    bool click(double x, double y);
    bool click(const Frame& frame) { return click(frame.centerX(), frame.centerY()); }
    bool type(const std::string& text);
    bool key(const std::string& name, int times = 1);

    // The window as it is on the screen now (the window tests' PNG reader).
    using Screenshot = XWindowSession::Screenshot;
    // Also kept as `name`.png in the directory of $NIMBORA_E2E_SHOTS when that is set.
    std::unique_ptr<Screenshot> screenshot(const std::string& name);

    // A GET to the development service (path and query after the host); the reply body, or nothing.
    std::optional<std::string> serviceGet(const std::string& pathAndQuery) const;
    const std::filesystem::path& outbox() const { return outboxDir; }

private:
    std::filesystem::path dir;
    std::string failure;
    std::string ca;
    int port = 0;
    std::filesystem::path outboxDir;
    std::unique_ptr<ChildProcess> service;
    std::unique_ptr<VirtualDisplay> display;
    std::unique_ptr<ChildProcess> app;
    std::string window;
    ReportReader reader;
    Report last;

    void startService();
    void startApp(const Options& options);
    bool xdotool(std::vector<std::string> args);
};
