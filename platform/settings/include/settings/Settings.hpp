#pragma once

#include <optional>
#include <string>

// Build-time settings of the app and the platform.
//
//   std::string host = settings::serviceHost();   // "nimbora.example.com" or "127.0.0.1:8443"
//
// Tests may replace any of them with settings::overrideForTests() before their first use.
namespace settings {

// The web service host, possibly with a port.
const std::string& serviceHost();
// Scheme and host of the air-pollution history service, e.g. "https://api.openweathermap.org".
const std::string& historyBase();
// The history service's API key; empty when none was configured.
const std::string& historyAppId();
// A CA bundle the URL session trusts besides the system store; empty for none.
const std::string& extraCaFile();

struct Overrides {
    std::optional<std::string> serviceHost;
    std::optional<std::string> historyBase;
    std::optional<std::string> historyAppId;
    std::optional<std::string> extraCaFile;
};

// Test-only: replaces the given settings. Call before any reader runs (values read once are kept).
void overrideForTests(const Overrides& overrides);

} // namespace settings
